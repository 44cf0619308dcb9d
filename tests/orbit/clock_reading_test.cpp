/*
 * Checks how the computer's local clock becomes UTC, a date and the running day number the tracker
 * computes with. readClock takes the clock offset from the local time, adds the test mode's offset
 * and fills the tracker's clock state; updateComputeTime then turns that state into computeTime,
 * so it has to follow a reading. core::setUpComputeTime makes the first reading and stops the
 * program when the time lies before the epoch. The tests start the harness clock at a fixed local
 * time and move it with passSeconds. readUtHour and hoursSince stand apart from this state.
 */
#include "orbit/clock_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/loaders.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::orbit {
namespace {

using testing::HarnessSettings;
using testing::TempDirectory;
using testing::TrackerHarness;

// Harness settings that differ from the defaults only in the local time at which the clock starts.
HarnessSettings clockAt(const char* local) {
    HarnessSettings settings;
    settings.clock = local;
    return settings;
}

// A local time with its offset, then the clock state expected after one reading. UT is local time
// less the offset: 00:30 with offset 2 is 22:30 of the day before, and 23:30 with offset -3 is
// 02:30 of the day after.
struct ClockCase {
    const char* local;
    int offsetHours;
    int utHour, utMinute, utSecond;
    double year2;
    int month;
    double dayOfMonth, dayOfYear;
    int leapDay;
    const char* clockText;
};

TEST(ClockReading, LocalTimeBecomesUtcAndTheDateMovesWithTheHour) {
    const std::vector<ClockCase> cases = {
        // Back across midnight into the leap day of 2024.
        {"2024-03-01T00:30:00", 2, 22, 30, 0, 24, 2, 29, 60, 1, " 22.30.00 "},
        {"2026-03-01T00:30:00", 2, 22, 30, 0, 26, 2, 28, 59, 0, " 22.30.00 "},
        {"2026-01-01T01:15:30", 2, 23, 15, 30, 25, 12, 31, 365, 0, " 23.15.30 "},
        // West of Greenwich the UTC date is the next one.
        {"2024-12-31T23:30:05", -3, 2, 30, 5, 25, 1, 1, 1, 0, " 02.30.05 "},
        {"2026-04-30T22:00:00", -5, 3, 0, 0, 26, 5, 1, 121, 0, " 03.00.00 "},
        {"2026-11-20T12:00:07", 2, 10, 0, 7, 26, 11, 20, 324, 0, " 10.00.07 "},
        // The two-digit year is not wrapped: the day before 1 January 2000
        // lies in year -1, which the four-rule calls a leap year.
        {"2000-01-01T00:10:00", 3, 21, 10, 0, -1, 12, 31, 366, 1, " 21.10.00 "},
    };
    TempDirectory data;
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.local);
        // The starting time is fixed when the harness is built, so each case needs a new one; the
        // data directory can be shared.
        TrackerHarness harness(data.path(), clockAt(c.local));
        Tracker& t = harness.tracker();
        t.config.clockOffsetHours = static_cast<std::int16_t>(c.offsetHours);
        // With false readClock gives 0 and the results are read from the clock state; with true it
        // gives the day number, as the set-up test checks.
        EXPECT_EQ(readClock(t, false), 0);
        EXPECT_EQ(t.clock.utHour, c.utHour);
        EXPECT_EQ(t.clock.utMinute, c.utMinute);
        EXPECT_EQ(t.clock.utSecond, c.utSecond);
        EXPECT_EQ(t.clock.year2, c.year2);
        EXPECT_EQ(t.clock.month, c.month);
        EXPECT_EQ(t.clock.dayOfMonth, c.dayOfMonth);
        EXPECT_EQ(t.clock.dayOfYear, c.dayOfYear);
        EXPECT_EQ(t.clock.leapDay, c.leapDay);
        EXPECT_EQ(t.clock.clockText, c.clockText);
        // The hours with their fraction have to include the seconds, because the day number is
        // built from them.
        EXPECT_DOUBLE_EQ(t.clock.utHours, c.utHour + c.utMinute / 60.0 + c.utSecond / 3600.0);
    }
}

TEST(ClockReading, ReadDateGivesTheLocalDateWithoutTheLeapDay) {
    TempDirectory data;
    TrackerHarness harness(data.path(), clockAt("2024-12-31T23:59:00"));
    readDate(harness.tracker());
    // A reference, so the last check sees what readClock writes after readDate.
    const ClockState& clock = harness.tracker().clock;
    EXPECT_EQ(clock.fourDigitYear, 2024);
    EXPECT_EQ(clock.year2, 24);
    EXPECT_EQ(clock.month, 12);
    EXPECT_EQ(clock.dayOfMonth, 31);
    EXPECT_EQ(clock.dayOfYear, 365);  // readClock adds the leap day
    readClock(harness.tracker(), false);
    EXPECT_EQ(clock.dayOfYear, 366);
}

TEST(ClockReading, SetUpGivesTheDayNumberOfTheEpochYear) {
    struct Case {
        const char* local;
        double epochYear;
        int daysInEpochYear;
        double dayNumber;
    };
    // The day number is the day of the year, plus the days of the years since the epoch year, plus
    // the UT hours over 24. With epoch year 24, 1 January 2025 at 0h UT is 1 + 366 = 367; 1 March
    // 2024 at 06:00 UT is 61.25.
    const std::vector<Case> cases = {
        {"2026-01-01T02:00:00", 26, 365, 1.0},  // 0h UT on 1 January is exactly 1.0
        {"2026-02-01T14:00:00", 26, 365, 32.5},
        {"2026-01-01T02:00:00", 25, 365, 366.0},  // the count goes on past a common epoch year
        {"2025-01-01T02:00:00", 24, 366, 367.0},
        {"2024-03-01T08:00:00", 24, 366, 61.25},
    };
    TempDirectory data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local);
        TrackerHarness harness(data.path(), clockAt(c.local));
        Tracker& t = harness.tracker();
        t.config.clockOffsetHours = 2;
        t.elements.epochYear = c.epochYear;
        t.elements.daysInEpochYear = c.daysInEpochYear;
        // The earliest day in the table. The first case falls exactly on it and must still be
        // accepted, since only a time before the epoch stops the set-up.
        t.elements.epochDay = 1.0;
        EXPECT_DOUBLE_EQ(readClock(t, true), c.dayNumber);
        EXPECT_DOUBLE_EQ(t.clock.yearOffsetDays, (t.clock.year2 - c.epochYear) * c.daysInEpochYear);
        // nullopt means the set-up returned and the program goes on; a stop gives an exit code
        // instead.
        ASSERT_EQ(harness.run(core::setUpComputeTime), std::nullopt);
        EXPECT_DOUBLE_EQ(t.time.computeTime, c.dayNumber);
        // 0.0003 of a day is about 26 s. It keeps a time that falls a rounding error short of a
        // whole day from being counted to the day before.
        EXPECT_EQ(t.time.dayStart, static_cast<int>(c.dayNumber + 0.0003));
        EXPECT_EQ(t.time.calMonth, t.clock.month);
        EXPECT_EQ(t.time.calDay, t.clock.dayOfMonth);
        EXPECT_EQ(t.time.calYear2, t.clock.year2);
        EXPECT_EQ(t.time.calLeap, t.clock.leapDay);
    }
}

TEST(ClockReading, SetUpBeforeTheEpochStopsWithItsScreen) {
    TempDirectory data;
    for (const double epochYear : {26.0, 27.0}) {  // a later day, or a later year (day number negative)
        SCOPED_TRACE(epochYear);
        TrackerHarness harness(data.path(), clockAt("2026-11-20T12:00:00"));
        Tracker& t = harness.tracker();
        t.elements.epochYear = epochYear;
        // Noon on 20 November 2026 is day 324.5, six days before this epoch.
        t.elements.epochDay = 330.5;
        // Graphics are opened first, so that the text mode found afterwards shows that the stop
        // itself switched back.
        ASSERT_TRUE(harness.pc().video.openGraphics());
        EXPECT_EQ(harness.run(core::setUpComputeTime), 0);
        EXPECT_EQ(harness.pc().video.mode(), platform::VideoMode::Text);
        EXPECT_EQ(harness.text(10, 12), "Aloitusaika on aikaisempi kuin ratatietojen Epoch time !");
        EXPECT_EQ(harness.cell(10, 12).foreground, 12);
        EXPECT_EQ(harness.text(1, 14), "         Virhe joko mikron ajassa (DD.MM.YY ?) tai ratatiedoissa");
        EXPECT_EQ(harness.cell(10, 14).foreground, 14);
        EXPECT_EQ(harness.pc().video.whereX(), 79);
        EXPECT_EQ(harness.pc().video.whereY(), 24);
    }
}

TEST(ClockReading, MidnightIsSeenWhenTheHoursFallAndTheDayCountGoesOnPastTheYear) {
    TempDirectory data;
    TrackerHarness harness(data.path(), clockAt("2025-12-31T23:59:50"));
    Tracker& t = harness.tracker();
    t.elements.epochYear = 25;
    t.elements.epochDay = 300;
    ASSERT_EQ(harness.run(core::setUpComputeTime), std::nullopt);
    const double before = t.time.computeTime;
    // dayAt0h is the day number at 0h UT of the current day; computeTime is this plus the UT hours
    // as a fraction of a day.
    EXPECT_DOUBLE_EQ(t.clock.dayAt0h, 365);

    // Now 23:59:55: the hours have grown, so the day stays.
    harness.passSeconds(5);
    readClock(t, false);
    updateComputeTime(t);
    EXPECT_DOUBLE_EQ(t.clock.dayAt0h, 365);
    EXPECT_NEAR((t.time.computeTime - before) * 86400, 5, 1e-6);

    harness.passSeconds(20);  // 00:00:15 of the new year
    readClock(t, false);
    updateComputeTime(t);
    // The UT hours fell from nearly 24 to almost 0, so the day count went up by one. It becomes
    // 366 and not 1, although the date is now 1 January; otherwise computeTime would jump back a
    // year.
    EXPECT_DOUBLE_EQ(t.clock.dayAt0h, 366);
    // The reading that sees midnight leaves 0 here, not its own hours. The next update stores the
    // current hours again, as checked below.
    EXPECT_EQ(t.clock.prevUtHours, 0);
    EXPECT_NEAR((t.time.computeTime - before) * 86400, 25, 1e-6);
    EXPECT_NEAR(t.time.computeTime, 366 + 15 / 86400.0, 1e-9);

    harness.passSeconds(10);
    readClock(t, false);
    updateComputeTime(t);
    EXPECT_DOUBLE_EQ(t.clock.dayAt0h, 366);
    EXPECT_DOUBLE_EQ(t.clock.prevUtHours, t.clock.utHours);
}

TEST(ClockReading, TestModeGainsTestStepPerClockSecondNearTheHorizonAndFiveTimesThatPerReadingBelow) {
    TempDirectory data;
    TrackerHarness harness(data.path(), clockAt("2026-11-20T12:00:01"));
    Tracker& t = harness.tracker();
    // testStep sets the seconds gained; the elevation decides how often and how many times over.
    t.testMode.testStep = 10;
    t.look.elevationWhole = -5;  // not below -5: once per clock second
    readClock(t, false);
    EXPECT_EQ(t.testMode.testSeconds, 10);
    EXPECT_EQ(t.testMode.lastClockSecond, 1);
    readClock(t, false);  // the same clock second: nothing more
    EXPECT_EQ(t.testMode.testSeconds, 10);
    EXPECT_EQ(t.clock.clockText, " 12.00.11 ");
    // The clock is at 12:00:02 and the test offset at 20 s, so the text jumps from 11 to 22 s: ten
    // from the step and one from the clock.
    harness.passSeconds(1);
    readClock(t, false);
    EXPECT_EQ(t.testMode.testSeconds, 20);
    EXPECT_EQ(t.clock.clockText, " 12.00.22 ");

    // Clears the offset gathered so far, so that the counts below start from zero; the clock
    // itself stays at 12:00:02.
    t.testMode = {};
    t.testMode.testStep = 59;
    t.look.elevationWhole = -6;  // well below: 5 x 59 = 295 s at every reading
    readClock(t, false);
    EXPECT_EQ(t.testMode.testMinutes, 4);
    EXPECT_EQ(t.testMode.testSeconds, 55);
    EXPECT_EQ(t.clock.clockText, " 12.04.57 ");
    // The clock hasn't moved, yet another 295 s are added: below -5 the number of readings counts,
    // not the seconds. 590 s is 9 min 50 s.
    readClock(t, false);
    EXPECT_EQ(t.testMode.testMinutes * 60 + t.testMode.testSeconds, 590);
    EXPECT_EQ(t.clock.clockText, " 12.09.52 ");
}

TEST(ClockReading, TestOffsetCarriesIntoHoursAndCarriesTheDateOverMidnight) {
    TempDirectory data;
    TrackerHarness harness(data.path(), clockAt("2026-12-31T23:58:00"));
    Tracker& t = harness.tracker();
    t.testMode.testStep = 59;
    t.look.elevationWhole = -10;
    readClock(t, false);  // 23:58:00 + 4 min 55 s
    EXPECT_EQ(t.clock.clockText, " 00.02.55 ");
    EXPECT_EQ(t.clock.year2, 27);
    EXPECT_EQ(t.clock.month, 1);
    EXPECT_EQ(t.clock.dayOfMonth, 1);
    EXPECT_EQ(t.clock.dayOfYear, 1);

    // Set by hand just under the hour, so that the next step has to carry from seconds to minutes
    // and from minutes to hours.
    t.testMode.testMinutes = 59;
    t.testMode.testSeconds = 40;
    readClock(t, false);  // 59 min 40 s + 295 s: one hour and 4 min 35 s
    EXPECT_EQ(t.testMode.testHours, 1);
    EXPECT_EQ(t.testMode.testMinutes, 4);
    EXPECT_EQ(t.testMode.testSeconds, 35);
    // 23:58:00 plus 1 h 4 min 35 s is 25:02:35, shown as 01.02.35.
    EXPECT_EQ(t.clock.clockText, " 01.02.35 ");
}

TEST(ClockReading, UtHourLeavesOutTheTestOffsetAndTheClockState) {
    TempDirectory data;
    TrackerHarness harness(data.path(), clockAt("2026-11-20T01:20:30"));
    Tracker& t = harness.tracker();
    t.config.clockOffsetHours = 2;
    t.testMode.testStep = 30;
    readClock(t, false);
    const std::string shown = t.clock.clockText;
    // Read after readClock, so that the clock text saved above can show that this call leaves the
    // state alone.
    const UtTime ut = readUtHour(t);
    EXPECT_EQ(ut.hour, 23);
    EXPECT_EQ(ut.minute, 20);
    EXPECT_EQ(ut.second, 30);
    EXPECT_DOUBLE_EQ(ut.hours(), 23 + 20 / 60.0 + 30 / 3600.0);
    EXPECT_EQ(t.clock.clockText, shown);
    EXPECT_EQ(t.clock.utSecond, 0);  // 30 + the test offset of 30 s

    t.config.clockOffsetHours = -3;
    EXPECT_EQ(readUtHour(t).hour, 4);
    // 01:20 with offset -23 is 24:20, which has to wrap to hour 0.
    t.config.clockOffsetHours = -23;
    EXPECT_EQ(readUtHour(t).hour, 0);
}

TEST(ClockReading, HoursBetweenTwoTimesOfDayGoOnAcrossMidnight) {
    struct Case {
        // 24 h are added only when the difference is below -12: 18 to 5.5 is -12.5 and gives 11.5,
        // while 18 to 6.5 stays -11.5. Nothing is taken off at the other end, so 0.01 to 23.99
        // stays 23.98. A small step back, 10 to 9.5, therefore stays negative and is not taken for
        // a midnight.
        double earlier, later, hours;
    } cases[] = {
        {10, 10.5, 0.5}, {10, 9.5, -0.5}, {23.99, 0.01, 0.02}, {23.9999, 0.0005, 0.0006}, {0.01, 23.99, 23.98},
        {18, 6.5, -11.5}, {18, 5.5, 11.5}, {6, 18, 12},
    };
    for (const Case& c : cases) EXPECT_NEAR(hoursSince(c.earlier, c.later), c.hours, 1e-9) << c.earlier << " " << c.later;
}

}  // namespace
}  // namespace kiertola::orbit
