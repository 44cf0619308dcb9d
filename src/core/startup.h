#pragma once
// Start-up: from the command line to the choice of the first satellite.

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// The whole start-up; returns with the text screen cleared, ready for the
// satellite choice. Ends the program when a required data file is missing or
// the display has no VGA graphics.
void startUp(Tracker& tracker);

// The stored pair asked for on the command line is kept for F7; with the
// search option "x" it is not followed at the start.
void rememberStartPair(Tracker& tracker);

}  // namespace kiertola::core
