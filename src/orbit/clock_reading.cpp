#include "orbit/clock_reading.h"

#include <string>

#include "data/numbers.h"
#include "orbit/calendar.h"
#include "orbit/time_texts.h"
#include "tracker/tracker.h"

namespace kiertola::orbit {

using data::fractionPart;
using data::integerPart;

namespace {

constexpr int kHoursPerDay = 24;

void takeDate(ClockState& clock, const platform::LocalTime& local) {
    clock.fourDigitYear = local.year;
    clock.year2 = integerPart(fractionPart(local.year / 100.0) * 100 + 0.1);
    clock.month = local.month;
    clock.dayOfMonth = local.day;
    clock.dayOfYear = kDaysBeforeMonth[static_cast<std::size_t>(clock.month)] + clock.dayOfMonth;
}

double monthLength(int month, double year2) {
    if (month == 2) return 28 + leapFlag(year2);
    return kMonthLength[static_cast<std::size_t>(month)];
}

// The two-digit year is not wrapped: the day before 1 January 00 lies in year -1.
void previousDay(ClockState& clock) {
    if (clock.dayOfMonth > 1) {
        clock.dayOfMonth -= 1;
        return;
    }
    if (clock.month == 1) {
        clock.month = 12;
        clock.year2 -= 1;
    } else {
        clock.month -= 1;
    }
    clock.dayOfMonth = monthLength(clock.month, clock.year2);
}

void nextDay(ClockState& clock) {
    if (clock.dayOfMonth < monthLength(clock.month, clock.year2)) {
        clock.dayOfMonth += 1;
        return;
    }
    clock.dayOfMonth = 1;
    if (clock.month == 12) {
        clock.month = 1;
        clock.year2 += 1;
    } else {
        clock.month += 1;
    }
}

// Test mode: the clock gains testStep seconds per second of real time while
// the satellite is near or above the horizon, and five times testStep at
// every reading while it is well below (so a pass comes soon).
void advanceTestOffset(Tracker& tracker, int clockSecond) {
    TestMode& test = tracker.testMode;
    if (tracker.look.elevationWhole < -5) {
        test.testSeconds += 5 * test.testStep;
    } else if (clockSecond != test.lastClockSecond) {
        test.testSeconds += test.testStep;
        test.lastClockSecond = clockSecond;
    }
    if (test.testSeconds >= 60) {
        do {
            test.testMinutes += 1;
            test.testSeconds -= 60;
        } while (test.testSeconds > 60);
    }
    if (test.testMinutes >= 60) {
        do {
            test.testHours += 1;
            test.testMinutes -= 60;
        } while (test.testMinutes > 60);
    }
}

void applyTestOffset(ClockState& clock, const TestMode& test) {
    clock.utHour += test.testHours;
    clock.utSecond += test.testSeconds;
    if (clock.utSecond >= 60) {
        clock.utSecond -= 60;
        clock.utMinute += 1;
    }
    clock.utMinute += test.testMinutes;
    if (clock.utMinute >= 60) {
        clock.utMinute -= 60;
        clock.utHour += 1;
    }
}

// The hour into 0..23, the date moved with it.
void bringHourIntoDay(ClockState& clock, TestMode& test) {
    if (clock.utHour < 0) {
        clock.utHour += kHoursPerDay;
        previousDay(clock);
    } else if (clock.utHour >= kHoursPerDay) {
        if (test.testHours >= kHoursPerDay) test.testHours -= kHoursPerDay;
        clock.utHour -= kHoursPerDay;
        nextDay(clock);
    }
}

std::string clockTextOf(const ClockState& clock) {
    const std::string text =
        " " + twoDigits(clock.utHour) + "." + twoDigits(clock.utMinute) + "." + twoDigits(clock.utSecond) + " ";
    return text.substr(0, 10);
}

}  // namespace

void setTestStep(Tracker& tracker, int seconds) { tracker.testMode.testStep = seconds; }

void readDate(Tracker& tracker) { takeDate(tracker.clock, tracker.pc.clock.now()); }

double readClock(Tracker& tracker, bool setUp) {
    ClockState& clock = tracker.clock;
    const ElementSet& elements = tracker.elements;
    // One reading gives both the date and the time, so that a reading at
    // midnight cannot pair the old date with the new day's time.
    const platform::LocalTime local = tracker.pc.clock.now();
    takeDate(clock, local);
    clock.utHour = local.hour - tracker.config.clockOffsetHours;
    clock.utMinute = local.minute;
    clock.utSecond = local.second;
    if (inTestMode(tracker.testMode)) {
        advanceTestOffset(tracker, local.second);
        applyTestOffset(clock, tracker.testMode);
    }
    bringHourIntoDay(clock, tracker.testMode);
    clock.leapDay = leapFlag(clock.year2);
    clock.dayOfYear = kDaysBeforeMonth[static_cast<std::size_t>(clock.month)] + clock.dayOfMonth;
    if (clock.month > 2) clock.dayOfYear += clock.leapDay;
    clock.utHours = clock.utHour + clock.utMinute / 60.0 + clock.utSecond / 3600.0;
    double dayNumber = 0;
    if (setUp) {
        clock.dayAt0h = (clock.year2 - elements.epochYear) * elements.daysInEpochYear + clock.dayOfYear;
        dayNumber = clock.utHours / 24 + clock.dayAt0h;
        clock.prevUtHours = clock.utHours;
    }
    clock.clockText = clockTextOf(clock);
    clock.yearOffsetDays = (clock.year2 - elements.epochYear) * elements.daysInEpochYear;
    return dayNumber;
}

void updateComputeTime(Tracker& tracker) {
    ClockState& clock = tracker.clock;
    if (clock.utHours < clock.prevUtHours) {
        clock.dayAt0h += 1;
        clock.prevUtHours = 0;
    } else {
        clock.prevUtHours = clock.utHours;
    }
    tracker.time.computeTime = clock.utHours / 24 + clock.dayAt0h;
}

bool setUpComputeTime(Tracker& tracker) {
    const double dayNumber = readClock(tracker, true);
    if (dayNumber < tracker.elements.epochDay) return false;
    tracker.orbit.orbitNumber = 0;
    ComputeTime& time = tracker.time;
    const ClockState& clock = tracker.clock;
    time.computeTime = dayNumber;
    time.dayStart = integerPart(dayNumber + 0.0003);
    time.calMonth = clock.month;
    time.calDay = clock.dayOfMonth;
    time.calYear2 = clock.year2;
    time.calLeap = clock.leapDay;
    // Within 26 s of midnight the day start is already the next day's, as
    // the calendar's hhmm rounds up to its 0000: the date goes with it, so
    // the times of the coming day are not labelled with the day before. The
    // computation itself stays at the clock's time.
    if (time.dayStart > integerPart(dayNumber)) nextCalendarDay(time);
    return true;
}

double hoursSince(double earlierHours, double laterHours) {
    double hours = laterHours - earlierHours;
    if (hours < -kHoursPerDay / 2.0) hours += kHoursPerDay;
    return hours;
}

UtTime readUtHour(Tracker& tracker) {
    const platform::LocalTime local = tracker.pc.clock.now();
    UtTime time;
    time.hour = local.hour - tracker.config.clockOffsetHours;
    if (time.hour < 0) time.hour += kHoursPerDay;
    if (time.hour >= kHoursPerDay) time.hour -= kHoursPerDay;
    time.minute = local.minute;
    time.second = local.second;
    return time;
}

}  // namespace kiertola::orbit
