#pragma once
// The mean elements of one element set, as SGP4/SDP4 takes them: the
// elements are means in SGP4's own sense (Kozai's mean motion, the periodic
// terms of SGP4's theory taken out), so they give positions only through
// SGP4/SDP4 itself.

#include "data/tle_reader.h"

namespace kiertola::orbit::sgp4 {

struct MeanElements {
    int epochYear = 0;    // four digits
    double epochDay = 0;  // day of the year with fraction, 1.0 = 1 January 0h UT
    double bstar = 0;     // the drag term B*, per Earth radius
    // As the set gives them; SGP4 itself does not use them.
    double meanMotionHalfChange = 0;   // rev/day^2, half the first derivative of the mean motion
    double meanMotionSixthSecond = 0;  // rev/day^3, a sixth of the second derivative
    double inclinationDeg = 0;
    double raanDeg = 0;  // right ascension of the ascending node
    double eccentricity = 0;
    double argPerigeeDeg = 0;
    double meanAnomalyDeg = 0;
    double meanMotion = 0;  // rev/day
};

MeanElements meanElementsOf(const data::TleElementSet& set);

// The epoch as a Julian date (UT), from its year and day; 1957 to 2056 and
// beyond, as far as 1901 to 2099.
double epochJulianDate(const MeanElements& elements);

// The epoch in days from 1950 January 0 0h UT (Julian date 2433281.5), the
// time scale of SDP4's lunar and solar arguments.
double epochDaysSince1950(const MeanElements& elements);

}  // namespace kiertola::orbit::sgp4
