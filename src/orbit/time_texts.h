#pragma once
// The small time texts the screens print: four-digit hhmm, the time left until
// an event, and two-digit fields with a leading zero.

#include <string>

namespace kiertola {
struct Tracker;
}

namespace kiertola::orbit {

// The value written 4 wide without decimals, every blank turned into "0":
// 5 gives "0005", 1234 stays "1234".
std::string padHhmm(double value);

// The whole number written 2 wide, with "0" in place of the leading blank
// below 10: 7 gives "07", 12 stays "12".
std::string twoDigits(double value);

// "07.03.": a day and month, two digits each.
std::string dateText(double day, int month);

// The time left from computeTime until an event (day numbers), as hours and
// minutes in one number: 1 h 7 min shows as " 1.07 hh.mm ". An event already
// past gives " -- --" and blanks, 20 characters.
std::string formatTimeUntil(const Tracker& tracker, double eventTime);

}  // namespace kiertola::orbit
