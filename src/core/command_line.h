#pragma once
// The program's three positional parameters: [1] the start mode, [2] the
// search option, [3] a stored pair number.

#include <string>
#include <string_view>

#include "core/startup_state.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// Each parameter cut to its first two characters, a missing one empty. [1]
// gives the start mode and with it the map's direction-line style; [2] is
// kept as typed for F5, F6 and F7 and its "r" reaches the pass search; [3] is
// read as a decimal number, 0 when it is none.
void takeParameters(Tracker& tracker);

// The search option as the program compares it: "r" or "R", "x" or "X",
// anything else none.
SearchOption searchOptionFrom(std::string_view typed);

// The typed search option again: F5, F6 and F7 give the pass search back the
// "r" it may have dropped.
void restoreSearchOption(Tracker& tracker);

// Only these stored pairs are read at start (the help page says 1..25).
inline bool storedPairReadable(int pairNumber) { return pairNumber >= 1 && pairNumber <= 24; }

}  // namespace kiertola::core
