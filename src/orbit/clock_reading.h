#pragma once
// The PC clock, which keeps local time, turned into UTC: the date and time of
// the last reading, the test-mode offset that makes the clock run fast, and
// computeTime, the instant every step computes for (a day number).

namespace kiertola {
struct Tracker;
}

namespace kiertola::orbit {

// Test mode with this many seconds added per step (0: real time), as the
// start dialogue sets it.
void setTestStep(Tracker& tracker, int seconds);

// The local date: two-digit year, month, day and the day of the year without
// a leap day (readClock adds it); the four-digit year for the sidereal
// constant. Read at program start and by every readClock.
void readDate(Tracker& tracker);

// Reads the clock and updates ClockState: UTC from clockOffsetHours, the test
// offset while test mode is on, the UTC date moved with the hour, the day of
// the year, utHours and clockText (" hh.mm.ss ").
//
// With setUp (a satellite set-up) it also starts the day count: dayAt0h,
// prevUtHours, and returns the day number of the reading. Without it (the end
// of every tracking step) it returns 0; updateComputeTime then moves
// computeTime on.
double readClock(Tracker& tracker, bool setUp);

// Right after readClock(false): a new UTC day is seen when utHours falls below
// the previous reading; computeTime = utHours / 24 + dayAt0h.
void updateComputeTime(Tracker& tracker);

// The set-up of computeTime at a satellite set-up that reads the clock: the
// clock's day number, dayStart, the calendar of the clock date, and the orbit
// number from 0. False, with only the clock reading taken, when the clock
// lies before the element epoch (program control then stops the program).
[[nodiscard]] bool setUpComputeTime(Tracker& tracker);

// The hours from one time of day to another: the plain difference, except
// that a later time more than 12 hours below the earlier one lies past
// midnight (23.99 to 0.01 is 0.02 hours, not -23.98).
double hoursSince(double earlierHours, double laterHours);

// The UTC hour, minute and second of the clock without the test offset, for
// the rotator supervision. Leaves ClockState as the last readClock set it.
struct UtTime {
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;
    double hours() const { return hour + minute / 60.0 + second / 3600.0; }
};
UtTime readUtHour(Tracker& tracker);

}  // namespace kiertola::orbit
