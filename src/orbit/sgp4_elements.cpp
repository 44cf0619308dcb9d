#include "orbit/sgp4_elements.h"

#include <cmath>

namespace kiertola::orbit::sgp4 {

namespace {

constexpr double kJulianDate1950 = 2433281.5;  // 1950 January 0 (31 December 1949) 0h UT

// The Julian date of 0 January 0h UT of a year (the day before 1 January),
// by the calendar formula for 1901 to 2099.
double julianDateOfYearStart(int year) { return 367.0 * year - std::floor(7.0 * year / 4.0) + 30.0 + 1721013.5; }

}  // namespace

MeanElements meanElementsOf(const data::TleElementSet& set) {
    MeanElements elements;
    elements.epochYear = data::fullYear(set.epochYear);
    elements.epochDay = set.epochDay;
    elements.bstar = set.bstar;
    elements.meanMotionHalfChange = set.meanMotionHalfChange;
    elements.meanMotionSixthSecond = set.meanMotionSixthSecond;
    elements.inclinationDeg = set.inclination;
    elements.raanDeg = set.raan;
    elements.eccentricity = set.eccentricity;
    elements.argPerigeeDeg = set.argPerigee;
    elements.meanAnomalyDeg = set.meanAnomaly;
    elements.meanMotion = set.meanMotion;
    return elements;
}

double epochDaysSince1950(const MeanElements& elements) {
    return (julianDateOfYearStart(elements.epochYear) - kJulianDate1950) + elements.epochDay;
}

double epochJulianDate(const MeanElements& elements) {
    return julianDateOfYearStart(elements.epochYear) + elements.epochDay;
}

}  // namespace kiertola::orbit::sgp4
