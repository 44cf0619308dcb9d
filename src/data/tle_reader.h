#pragma once
// Element sets in the standard two-line form, with or without a name line
// before them (a name line may start with "0 "). Every element line is
// checked: its length, its checksum (column 69: the digits of columns 1 to 68
// added up, a minus sign counting 1, modulo 10), the catalogue number shared
// by both lines, and the fields the station uses. A set with a bad line is
// reported with the line's number and left out. The one reader of element
// lines: kiertola-data's import, the tracker and the tests all read them here.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kiertola::data {

struct TleElementSet {
    std::string name;           // the name line, trimmed; empty for a set without one
    std::string catalogNumber;  // columns 3 to 7, trimmed
    std::size_t firstLine = 0;  // line number of the name line, or of line 1 without one
    std::string line1;          // the element lines as read, without trailing blanks
    std::string line2;
    int epochYear = 0;                 // two digits (fullYear gives the year)
    double epochDay = 0;               // day of the year with fraction, 1.0 = 1 January 0h UT
    double meanMotionHalfChange = 0;   // rev/day^2: the first-derivative field, half the change of mean motion
    double meanMotionSixthSecond = 0;  // rev/day^3: the second-derivative field, a sixth of the second derivative
    double bstar = 0;                  // the drag term B*, per Earth radius
    double inclination = 0;            // degrees
    double raan = 0;                   // degrees
    double eccentricity = 0;
    double argPerigee = 0;      // degrees
    double meanAnomaly = 0;     // degrees
    double meanMotion = 0;      // rev/day
    long revolutionNumber = 0;  // at epoch
};

struct TleProblem {
    std::size_t line = 0;
    std::string message;
};

struct TleReading {
    std::vector<TleElementSet> sets;
    std::vector<TleProblem> problems;  // what was left out, and why
};

// The values a set may hold beyond what its fields can be. The station's own
// orbit model needs an orbit size it can work with, a mean motion of at least
// 0.1 rev/day (kStationTleRules, the import's); SGP4 takes any mean motion and
// refuses what it cannot propagate itself (kFieldTleRules).
struct TleRules {
    double slowestMeanMotion = 0;  // rev/day
};
inline constexpr TleRules kStationTleRules{0.1};
inline constexpr TleRules kFieldTleRules{0.0};

TleReading readTle(std::string_view text, const TleRules& rules = kStationTleRules);

// The year of a two-digit epoch year: 57 to 99 are 1957 to 1999, 00 to 56
// are 2000 to 2056 (element sets began in 1957).
int fullYear(int twoDigitYear);

// The checksum digit a line should carry in column 69.
int tleChecksum(std::string_view line);

}  // namespace kiertola::data
