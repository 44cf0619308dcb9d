#pragma once
// What the tracking screen says about the predicted passes: row 1 with the
// last search's AOS, culmination and LOS, the pass line of each satellite of
// the pair (rows 9 and 10), the name and AOS of the other satellite (rows 11
// and 12), and the minutes left of the pass being heard. The search gives the
// numbers (orbit/search_state.h); the words are these.

#include <string>

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// Row 1 while the satellite is down, each at most 45 characters, empty
// before a search has found it:
//   "AOS: UTC 1648 12.11."  or "Ei ylilentoa 4 vrk:ssa"
//   "El--> 35 UTC 1652 12.11."  or "Uusi haku UTC 1648 16.11."
//   "LOS: UTC 1656 12.11."  or "LOS: yli 4 vrk"
std::string aosText(const Tracker& tracker);
std::string culminationText(const Tracker& tracker);
std::string losText(const Tracker& tracker);

// A pass length in the pass line's field: width 3 in four characters; a
// pass that never ends within the search window shows as the longest the
// field can say, "9999".
std::string passMinutesText(double minutes);

// " 1. " or " 2. ", the time left until the slot's AOS (" 1.07 hh.mm "), and
// while that AOS is still ahead its pass length (" 12 min ") or, without a
// known AOS time, " El < 0 ".
std::string passLine(const Tracker& tracker, int slot);

// "QSO   12 min" while the satellite is up after a search found its LOS,
// otherwise 12 blanks.
std::string qsoText(const Tracker& tracker);

// With a pair: the other satellite's number and name (" 2. FO-29          ")
// and, while its AOS lies ahead, " AOS 1234 El--> 45  " (empty without a known
// AOS time; kept as it was once that AOS has come). Written into the cycle
// state when the fixed texts are rewritten.
void buildOtherSatelliteLines(Tracker& tracker);

}  // namespace kiertola::core
