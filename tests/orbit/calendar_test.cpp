/*
 * Checks how day numbers turn into the dates and times shown. The cases on the CalendarTest
 * fixture set fields of its tracker, make one call and compare the fields changed or the text
 * returned, while the others pass plain numbers. The rules differ between the functions:
 * updateCalendar steps on from the date already held, dayToDate counts 1 January as day 1, and
 * epochToDate counts it as day 0. Minutes differ as well: updateCalendar rounds them at the half
 * minute, dayToDate cuts them except just before midnight.
 */
#include "orbit/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbit/time_texts.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::orbit {
namespace {

using testing::TempDirectory;
using testing::TrackerHarness;

// Each test gets its own tracker, so a date moved on in one test can't reach the next. Within a
// test the state stays from call to call, which the year-end readings rely on.
class CalendarTest : public ::testing::Test {
protected:
    // The date shown: its day number and calendar.
    void dateShown(double dayStart, double day, int month, double year2) {
        // Only the date is set here; the caller still has to set computeTime before
        // updateCalendar. The leap flag is taken from the year so that the two agree at the start.
        ComputeTime& time = tracker.time;
        time.dayStart = dayStart;
        time.calDay = day;
        time.calMonth = month;
        time.calYear2 = year2;
        time.calLeap = leapFlag(year2);
    }
    TempDirectory data;
    // Members are built in the order declared: the harness needs the directory's path, and tracker
    // refers into the harness, so this order has to stay.
    TrackerHarness harness{data.path()};
    Tracker& tracker = harness.tracker();
};

TEST_F(CalendarTest, HoursMinutesAndTheDateOfComputeTime) {
    struct Case {
        double secondsIntoDay;
        double calDay;
        int calMonth;
        double calYear2;
        const char* hhmm;
        const char* date;
        const char* year;
        double daysMovedOn;
    };
    // calDay, calMonth and calYear2 are the date before the call, the texts the date after it. The
    // last case lies 25 h 1 min into 31 January, so it gives 0101 on 1 February.
    const std::vector<Case> cases = {
        {12 * 3600 + 34 * 60 + 10, 7, 3, 94, "1234", "07.03.", "94", 0},
        // Minutes are rounded from 29.4 s on.
        {12 * 3600 + 34 * 60 + 29, 7, 3, 94, "1234", "07.03.", "94", 0},
        {12 * 3600 + 34 * 60 + 30, 7, 3, 94, "1235", "07.03.", "94", 0},
        {9 * 3600 + 5 * 60, 17, 11, 4, "0905", "17.11.", " 4", 0},
        // 40 s after 23:59 the minutes reach 60: 0000 of the next date.
        {23 * 3600 + 59 * 60 + 40, 31, 12, 25, "0000", "01.01.", "26", 1},
        {23 * 3600 + 59 * 60 + 40, 28, 2, 24, "0000", "29.02.", "24", 1},
        {23 * 3600 + 59 * 60 + 40, 29, 2, 24, "0000", "01.03.", "24", 1},
        {23 * 3600 + 59 * 60 + 40, 28, 2, 26, "0000", "01.03.", "26", 1},
        {23 * 3600 + 59 * 60 + 40, 30, 4, 26, "0000", "01.05.", "26", 1},
        {23 * 3600 + 59 * 60 + 40, 30, 12, 26, "0000", "31.12.", "26", 1},
        {24 * 3600 + 61 * 60, 31, 1, 26, "0101", "01.02.", "26", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.hhmm);
        ComputeTime& time = tracker.time;
        // Day 100 serves for every date in the table, even 31 December: the time of day comes from
        // computeTime less dayStart, and the date is stepped from the calendar fields, not worked
        // out from the day number.
        time.dayStart = 100;
        time.computeTime = 100 + c.secondsIntoDay / 86400;
        time.calDay = c.calDay;
        time.calMonth = c.calMonth;
        time.calYear2 = c.calYear2;
        // The flag decides what follows 28 February: 29 February for year 24, 1 March for year 26.
        time.calLeap = leapFlag(c.calYear2);
        updateCalendar(tracker);
        EXPECT_EQ(time.hhmmText, c.hhmm);
        EXPECT_EQ(time.dateText, c.date);
        EXPECT_EQ(time.yearText, c.year);
        EXPECT_EQ(time.dayStart, 100 + c.daysMovedOn);
        // The number and the text must agree; "0905" reads back as 905.
        EXPECT_EQ(time.calHhmm, std::stod(c.hhmm));
    }
}

// The steps of the last minute of a year, one reading after another: the
// date moves on once, when the minutes round up to midnight at 23:59:30, and
// computeTime is never moved, though for those 30 s it lies before the date
// shown.
TEST_F(CalendarTest, TheDateMovesOnOnceAtTheRoundedMidnightAndTheTimeIsNotHeld) {
    ComputeTime& time = tracker.time;
    // Set once, before the loop: each reading goes on from the date the one before it left.
    // Setting it again inside would hide a date that moves twice.
    dateShown(365, 31, 12, 26);
    struct Reading {
        double secondsFromMidnight;
        const char* hhmm;
        const char* date;
        const char* year;
        double dayStart;
    };
    // Once the date has moved, dayStart is 366 and the reading at -20 s lies 20 s before it, yet
    // it must still show 0000 and not step back. After midnight the half minute counts again: 31 s
    // gives 0001 and 90 s gives 0002.
    const std::vector<Reading> readings = {
        {-60, "2359", "31.12.", "26", 365}, {-31, "2359", "31.12.", "26", 365}, {-30, "0000", "01.01.", "27", 366},
        {-20, "0000", "01.01.", "27", 366}, {-1, "0000", "01.01.", "27", 366},  {0, "0000", "01.01.", "27", 366},
        {29, "0000", "01.01.", "27", 366},  {31, "0001", "01.01.", "27", 366},  {90, "0002", "01.01.", "27", 366},
    };
    for (const Reading& reading : readings) {
        SCOPED_TRACE(reading.secondsFromMidnight);
        // Day 365 is 31 December, so the midnight that ends it is 366.
        const double instant = 366 + reading.secondsFromMidnight / 86400;
        time.computeTime = instant;
        updateCalendar(tracker);
        EXPECT_EQ(time.computeTime, instant);
        EXPECT_EQ(time.hhmmText, reading.hhmm);
        EXPECT_EQ(time.dateText, reading.date);
        EXPECT_EQ(time.yearText, reading.year);
        EXPECT_EQ(time.dayStart, reading.dayStart);
    }
}

TEST_F(CalendarTest, ANewYearTakesItsOwnLeapFlag) {
    ComputeTime& time = tracker.time;
    dateShown(365, 31, 12, 23);
    // A day and a half after dayStart: one date on, at 12:00. Year 23 starts with flag 0, so the 1
    // expected below can only come from the update.
    time.computeTime = 366.5;
    updateCalendar(tracker);
    EXPECT_EQ(time.calYear2, 24);
    EXPECT_EQ(time.calLeap, 1);
    EXPECT_EQ(time.dateText, "01.01.");
    EXPECT_EQ(time.hhmmText, "1200");
}

// Four is the whole rule for these years; year 0 counts as a leap year too.
TEST(Calendar, LeapYearsByTheTwoDigitYear) {
    EXPECT_EQ(leapFlag(24), 1);
    EXPECT_EQ(leapFlag(0), 1);
    EXPECT_EQ(leapFlag(96), 1);
    EXPECT_EQ(leapFlag(26), 0);
    EXPECT_EQ(leapFlag(99), 0);
}

TEST(Calendar, DayOfYearToMonthDayAndHhmm) {
    struct Case {
        double dayOfYear;
        int month;
        double dayOfMonth;
        const char* hhmm;
    };
    // The whole part is the day of the year and the fraction the time: 32.25 is 1 February, 06:00.
    // The fraction .999 is 23 h 58.56 min and gives 2358, so the minutes are not rounded to the
    // nearest. Past day 365 the month runs on to 13, which a caller has to expect.
    const std::vector<Case> cases = {
        {1.0, 1, 1, "0000"},        {31.5, 1, 31, "1200"},    {32.25, 2, 1, "0600"},
        {59.0, 2, 28, "0000"},      {60.0, 3, 1, "0000"},     {334.0, 11, 30, "0000"},
        {335.75, 12, 1, "1800"},    {365.999, 12, 31, "2358"},
        // Within about 6 s of midnight the minutes reach 60: 2400.
        {365.99995, 12, 31, "2400"},
        {366.5, 13, 1, "1200"},     // no leap day is counted
        {100 + 7.5 / 1440, 4, 10, "0007"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayOfYear);
        const DayDate date = dayToDate(c.dayOfYear);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.dayOfMonth, c.dayOfMonth);
        EXPECT_EQ(date.hhmmText, c.hhmm);
        EXPECT_EQ(date.hhmm, std::stod(c.hhmm));
    }
}

TEST_F(CalendarTest, EpochDateCountsTheEpochDayFromZero) {
    struct Case {
        double epochYear;
        double epochDay;
        int month;
        double dayOfMonth;
        const char* line;
    };
    // The whole part plus one is the day of the year: 31.5 gives day 32, 1 February, and 65.0
    // gives day 66, 7 March. For year 24, 60.5 gives 61 less the leap day, 60, which is 1 March.
    const std::vector<Case> cases = {
        {26, 0.5, 1, 1, "  Ratatiedot 01.01.26"},
        {26, 31.5, 2, 1, "  Ratatiedot 01.02.26"},
        {26, 315.85209533, 11, 12, "  Ratatiedot 12.11.26"},  // 11 November 20:27 UT
        // In a leap year the leap day is taken off from day 60 on, so 29
        // February never shows and days 59.5 and 60.5 both show 1 March.
        {24, 58.5, 2, 28, "  Ratatiedot 28.02.24"},
        {24, 59.5, 3, 1, "  Ratatiedot 01.03.24"},
        {24, 60.5, 3, 1, "  Ratatiedot 01.03.24"},
        {94, 65.0, 3, 7, "  Ratatiedot 07.03.94"},
        {0, 365.5, 12, 31, "  Ratatiedot 31.12. 0"},
        // Past the month table (the last day of a leap year) December goes on.
        {24, 366.5, 12, 32, "  Ratatiedot 32.12.24"},
        // Day 0 and below: month 0, never outside the table.
        {26, 0.0, 0, 1, "  Ratatiedot 01.00.26"},
        {26, -5.0, 0, -4, "  Ratatiedot -4.00.26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        tracker.elements.epochYear = c.epochYear;
        tracker.elements.epochDay = c.epochDay;
        const EpochDate date = epochToDate(tracker);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.dayOfMonth, c.dayOfMonth);
        EXPECT_EQ(epochDateLine(tracker), c.line);
    }
}

TEST(TimeTexts, FourDigitHhmmAndTwoDigitFields) {
    EXPECT_EQ(padHhmm(5), "0005");
    EXPECT_EQ(padHhmm(0), "0000");
    // A fraction doesn't reach the text, and 2400, which dayToDate can give, passes unchanged.
    EXPECT_EQ(padHhmm(59.4), "0059");
    EXPECT_EQ(padHhmm(1234), "1234");
    EXPECT_EQ(padHhmm(2400), "2400");
    EXPECT_EQ(twoDigits(7), "07");
    EXPECT_EQ(twoDigits(0), "00");
    EXPECT_EQ(twoDigits(12), "12");
    EXPECT_EQ(twoDigits(-3), "-3");
}

TEST_F(CalendarTest, TimeUntilAnEventInHoursAndMinutes) {
    struct Case {
        double secondsAhead;
        const char* text;
    };
    // Rounding carries into the hours: 10 h 59 min 45 s becomes 11.00. Hours are not wrapped at
    // 24, so an event 30 h away reads 30.05. A time already past gives dashes.
    const std::vector<Case> cases = {
        {150, " 0.02 hh.mm "},  // half a minute is added and the minutes cut
        {0, " 0.00 hh.mm "},
        {29, " 0.00 hh.mm "},
        {31, " 0.01 hh.mm "},
        {3600 + 7 * 60, " 1.07 hh.mm "},
        {10 * 3600 + 59 * 60 + 45, "11.00 hh.mm "},
        {30 * 3600 + 5 * 60, "30.05 hh.mm "},
        {-1, " -- --              "},
    };
    tracker.time.computeTime = 200.25;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsAhead);
        const std::string text = formatTimeUntil(tracker, 200.25 + c.secondsAhead / 86400);
        EXPECT_EQ(text, c.text);
    }
    // The dashed text is filled with blanks to 20 characters, longer than the 12 of a time, so its
    // length is checked apart.
    EXPECT_EQ(formatTimeUntil(tracker, 100).size(), 20u);
}

}  // namespace
}  // namespace kiertola::orbit
