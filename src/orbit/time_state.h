#pragma once
// The time base: the PC clock turned into UTC, the test-mode offset, and the
// instant computed for with its calendar date.
//
// All orbit computation runs on the day number: days on the UTC scale counted
// from 0h UT on 31 December of the year before the element set's epoch year
// (1.0 is 1 January 0h UT of the epoch year; the count goes on past its end).

#include <optional>
#include <string>

namespace kiertola::orbit {

// The last clock reading, in UTC.
struct ClockState {
    double year2 = 0;       // two-digit year, moved with the UTC date
    int month = 1;          // 1..12
    double dayOfMonth = 1;
    double dayOfYear = 1;   // 1 on 1 January, leap day included
    int leapDay = 0;        // 1 when year2 is a leap year
    int utHour = 0;         // after the test offset
    int utMinute = 0;
    int utSecond = 0;
    double utHours = 0;     // utHour + utMinute / 60 + utSecond / 3600
    double dayAt0h = 0;     // day number of 0h UT of the current date
    double prevUtHours = 0; // of the previous reading, to see midnight pass
    std::string clockText;  // " hh.mm.ss ", at most 10 characters
    double yearOffsetDays = 0;
    int fourDigitYear = 2000;  // of the local date, for the sidereal constant
};

// Test mode: the clock runs fast by testStep seconds per step.
struct TestMode {
    int testStep = 0;  // 0 = real time; 0..59
    int testSeconds = 0;
    int testMinutes = 0;
    int testHours = 0;
    int lastClockSecond = 0;
};

// Test mode is on with any step above 0.
inline bool inTestMode(const TestMode& test) { return test.testStep > 0; }

// The instant of the current computation and its calendar date.
struct ComputeTime {
    double computeTime = 0;  // day number
    double dayStart = 0;     // whole day number of the date shown
    double calDay = 1;
    int calMonth = 1;
    double calYear2 = 0;
    int calLeap = 0;
    double calHhmm = 0;      // hours * 100 + minutes
    std::string hhmmText;    // four digits
    std::string dateText;    // "dd.mm."
    std::string yearText;    // two columns
    // What the texts were last written from: they are written again only
    // when it changes (the pass search runs the calendar at every trial).
    std::optional<double> hhmmTextOf;
    std::optional<double> dateTextDay;
    std::optional<int> dateTextMonth;
    std::optional<double> dateTextYear2;
};

}  // namespace kiertola::orbit
