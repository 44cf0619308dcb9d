#pragma once
// The program's three positional parameters: [1] the start mode, [2] the
// search option, [3] a stored pair number.

#include <string>
#include <string_view>

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// Each parameter cut to its first two characters, a missing one empty. [2]
// "r" or "R" becomes "r", "x" or "X" becomes "x"; its typed form is kept for
// F5, F6 and F7. [3] is read as a decimal number, 0 when it is none.
void takeParameters(Tracker& tracker);

// The search option as the program compares it: "r" or "R" is "r", "x" or
// "X" is "x", anything else as typed. F5, F6 and F7 restore it from the typed
// form in the same way.
std::string searchOptionFrom(std::string_view typed);

// Only these stored pairs are read at start (the help page says 1..25).
inline bool storedPairReadable(int pairNumber) { return pairNumber >= 1 && pairNumber <= 24; }

}  // namespace kiertola::core
