#include "orbit/calendar.h"

#include <algorithm>

#include "data/numbers.h"
#include "orbit/time_texts.h"
#include "tracker/tracker.h"

namespace kiertola::orbit {

using data::formatReal;
using data::fractionPart;
using data::integerPart;

// The quotient's fraction is 0, 0.25, 0.5 or 0.75 for whole years from 0 up, so 0.1 separates them
// with room for rounding: 96 gives 1, 97 gives 0.
int leapFlag(double year2) { return fractionPart(year2 / 4) < 0.1 ? 1 : 0; }

void nextCalendarDay(ComputeTime& time) {
    time.calDay += 1;
    if (time.calMonth < 12 && time.calMonth != 2) {
        if (time.calDay > kMonthLength[static_cast<std::size_t>(time.calMonth)]) {
            time.calDay -= kMonthLength[static_cast<std::size_t>(time.calMonth)];
            time.calMonth += 1;
        }
    } else if (time.calMonth == 2) {
        // In a leap year day 29 gives 28 and stays in February, while day 30 gives 29 and becomes
        // 30 - 28 - 1 = 1 March.
        if (time.calDay - time.calLeap > 28) {
            time.calDay = time.calDay - 28 - time.calLeap;
            time.calMonth = 3;
        }
    } else if (time.calMonth == 12 && time.calDay > 31) {
        time.calYear2 += 1;
        time.calMonth = 1;
        time.calDay = 1;
        // February's length is read from calLeap, so it has to change together with the year.
        time.calLeap = leapFlag(time.calYear2);
    }
}

namespace {

void writeCalendarTexts(ComputeTime& time) {
    // The texts are formatted again only when the values they were made from have changed.
    if (time.hhmmTextOf != time.calHhmm) {
        time.hhmmText = padHhmm(time.calHhmm);
        time.hhmmTextOf = time.calHhmm;
    }
    if (time.dateTextDay == time.calDay && time.dateTextMonth == time.calMonth && time.dateTextYear2 == time.calYear2)
        return;
    time.dateText = dateText(time.calDay, time.calMonth);
    time.yearText = formatReal(time.calYear2, 2, 0);
    time.dateTextDay = time.calDay;
    time.dateTextMonth = time.calMonth;
    time.dateTextYear2 = time.calYear2;
}

}  // namespace

void updateCalendar(Tracker& tracker) {
    ComputeTime& time = tracker.time;
    // Minutes round up from 29.4 s: 40 s after 23:59 shows 0000 of the next
    // day, and the date shown (dayStart) moves on then. The computation goes
    // on at the clock's time, so for those last seconds before midnight
    // computeTime lies just before the date shown, and reads as its 0000.
    double hours = std::max((time.computeTime - time.dayStart) * 24, 0.0);
    double minutes = integerPart(fractionPart(hours) * 60 + 0.51);
    if (minutes >= 60) {
        hours += 1;
        minutes = 0;
    }
    if (hours >= 24) {
        nextCalendarDay(time);
        const double wholeDays = integerPart(hours / 24);
        time.dayStart += wholeDays;
        hours -= 24 * wholeDays;
    }
    time.calHhmm = integerPart(hours) * 100 + minutes;
    writeCalendarTexts(time);
}

DayDate dayToDate(double dayOfYear) {
    const double fraction = fractionPart(dayOfYear);
    const double day = integerPart(dayOfYear);
    DayDate date;
    date.month = 1;
    if (day > 31) {
        // The search runs down from the end of the year. A quotient of exactly 1 is the last day
        // of the month before: day 59 is 28 February, day 60 is 1 March.
        for (int month = 13; month >= 2; --month) {
            const double quotient = day / kDaysBeforeMonth[static_cast<std::size_t>(month)];
            if (quotient >= 1) {
                date.month = quotient > 1 ? month : month - 1;
                break;
            }
        }
    }
    date.dayOfMonth = date.month > 1 ? day - kDaysBeforeMonth[static_cast<std::size_t>(date.month)] : day;
    double hour = integerPart(fraction * 24);
    // The added tenth of a minute keeps a whole minute from being cut to the one before when the
    // fraction falls just short of it.
    double minutes = integerPart((fraction * 24 - hour) * 60 + 0.1);
    if (minutes >= 60) {
        minutes = 0;
        hour += 1;
    }
    date.hhmm = 100 * hour + minutes;
    date.hhmmText = padHhmm(date.hhmm);
    return date;
}

EpochDate epochToDate(const Tracker& tracker) {
    const ElementSet& elements = tracker.elements;
    int leap = fractionPart(elements.epochYear / 4) == 0 ? 1 : 0;
    if (elements.epochDay < 60) leap = 0;
    const double day = elements.epochDay - leap;
    // The smallest month boundary at or after the day; past the end of the
    // table (the last day of a leap year) the month stays December and the
    // day counts on.
    int month = 12;
    // As days count from 0, a day equal to a boundary opens the new month, unlike in dayToDate: in
    // a common year 31.0 gives month 2 and 32 - 31 = day 1.
    for (int index = 0; index <= 13; ++index) {
        const int boundary = kDaysBeforeMonth[static_cast<std::size_t>(index)];
        if (boundary >= day) {
            month = boundary == day ? index : index - 1;
            break;
        }
    }
    // A negative day leaves -1 here, which must not reach the table lookup below.
    month = std::max(month, 0);
    EpochDate date;
    date.month = month;
    date.dayOfMonth = integerPart(elements.epochDay + 1 - leap) - kDaysBeforeMonth[static_cast<std::size_t>(month)];
    return date;
}

std::string epochDateLine(const Tracker& tracker) {
    const EpochDate date = epochToDate(tracker);
    return "  Ratatiedot " + twoDigits(date.dayOfMonth) + "." + twoDigits(date.month) + "." +
           formatReal(tracker.elements.epochYear, 2, 0);
}

}  // namespace kiertola::orbit
