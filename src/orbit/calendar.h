#pragma once
// The calendar of the instant computed for: its date and hhmm as the tracking
// screen shows them, the month tables, the dates of day-of-year values and of
// the element epoch.
//
// Leap years go by the two-digit year alone: a year divisible by 4 is a leap
// year (so 00 is one).

#include <array>
#include <string>

namespace kiertola {
struct Tracker;
}

namespace kiertola::orbit {

// Common-year tables, indexed from 1 as the months are; index 0 is 0.
inline constexpr std::array<int, 14> kDaysBeforeMonth = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
inline constexpr std::array<int, 13> kMonthLength = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// 1 when the two-digit year is a leap year (Frac(year / 4) below 0.1), else 0.
int leapFlag(double year2);

struct ComputeTime;

// The calendar date (calDay, calMonth, calYear2, calLeap) moves on by one day.
void nextCalendarDay(ComputeTime& time);

// Hours, minutes and date of computeTime, and the texts hhmmText ("0930"),
// dateText ("07.03.") and yearText ("94"). Run in every step after the orbit
// and look angles; moves the date on when the rounded minutes reach midnight
// (from 23:59:30). computeTime is never moved: a time up to those 30 s before
// the date shown reads as its 0000.
void updateCalendar(Tracker& tracker);

// A day-of-year with fraction (1.0 = 1 January 0h) as month, day and hhmm.
// No leap day is counted, and days past 365 fall in month 13.
struct DayDate {
    int month = 1;
    double dayOfMonth = 1;
    double hhmm = 0;
    std::string hhmmText;
};
DayDate dayToDate(double dayOfYear);

// The calendar date of the element epoch for the set-up screen. The epoch day
// is counted from 0 here (epoch day 0.5 shows as 1 January), one day later
// than the clock's convention.
struct EpochDate {
    int month = 1;
    double dayOfMonth = 1;
};
EpochDate epochToDate(const Tracker& tracker);

// "  Ratatiedot dd.mm.yy": written after the satellite name at each set-up.
std::string epochDateLine(const Tracker& tracker);

}  // namespace kiertola::orbit
