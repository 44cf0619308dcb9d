#pragma once
// The three help pages shown for the start mode "?".

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// The pages one after another, each waiting for a key; the last asks
// "Toisto k/e ? " and every answer but E shows them again.
void showHelp(Tracker& tracker);

}  // namespace kiertola::core
