/*
 * Formats clock times, dates and the time left until an event as text of fixed width; just
 * formatTimeUntil reads the tracker, for the present.
 */
#include "orbit/time_texts.h"

#include <algorithm>

#include "data/numbers.h"
#include "tracker/tracker.h"

namespace kiertola::orbit {

using data::formatReal;
using data::fractionPart;
using data::integerPart;

std::string padHhmm(double value) {
    // Blanks on the left become zeros: 905 gives 0905 and 7 gives 0007.
    std::string text = formatReal(value, 4, 0);
    std::replace(text.begin(), text.end(), ' ', '0');
    return text;
}

std::string twoDigits(double value) {
    std::string text = formatReal(value, 2, 0);
    if (value < 10 && text.front() == ' ') text.front() = '0';
    return text;
}

std::string dateText(double day, int month) { return twoDigits(day) + "." + twoDigits(month) + "."; }

std::string formatTimeUntil(const Tracker& tracker, double eventTime) {
    const double now = tracker.time.computeTime;
    if (eventTime < now) return " -- --              ";
    // Half a minute (0.0083 h) is added and the minutes are then cut: an
    // event 150 s ahead shows 0.02.
    const double hours = (eventTime - now) * 24 + 0.0083;
    // Minutes stand in the two decimals: 1.5 hours ahead becomes 1.5083, then 1 + 30 / 100, shown
    // as 1.30.
    const double hoursAndMinutes = integerPart(hours) + integerPart(fractionPart(hours) * 60) / 100;
    return formatReal(hoursAndMinutes, 5, 2) + " hh.mm ";
}

}  // namespace kiertola::orbit
