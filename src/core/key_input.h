#pragma once
// Keys as the dialogues read them: one key at a time, without echo.

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// Waits for one key and takes all of it, so that a function key pressed at a
// page or a question counts once: the character upper-cased (a to z only, as
// the answers K and E are compared), or 0 for an extended key.
char readAnswerKey(Tracker& tracker);

}  // namespace kiertola::core
