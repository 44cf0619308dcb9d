#pragma once
// What the tracking screen says about the predicted passes: the pass line of
// each satellite of the pair (rows 9 and 10), the name and AOS of the other
// satellite (rows 11 and 12), and the minutes left of the pass being heard.

#include <string>

namespace kiertola {
struct Tracker;
}

namespace kiertola::orbit {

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

}  // namespace kiertola::orbit
