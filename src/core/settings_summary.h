#pragma once
// The summary of the configuration shown at a start with dialogues; it stays
// on the screen under the start dialogue.

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

void showSettings(Tracker& tracker);

}  // namespace kiertola::core
