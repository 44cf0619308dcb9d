// A pass across midnight, and one across the end of the year, tracked step by
// step in real time and in test mode. The satellite is computed for the
// instant the clock gives at every step, up to midnight and past it; the
// calendar's hhmm still rounds its minutes up from 29.4 s, so from 23:59:30
// on the texts read 0000 of the next date while the computation goes on at
// the clock's time.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "orbit/calendar.h"
#include "orbit/time_texts.h"
#include "support/cycle_fixture.h"

namespace kiertola::core {
namespace {

using testing::Cycle;
using testing::PassStation;

constexpr double kSecondDays = 1.0 / 86400;

struct MidnightPass {
    const char* what;
    const char* localClock;  // two hours ahead of UTC, as the fixture's configuration says
    PassStation station;
    const char* satellite;
    double midnightDay;  // day number of the midnight crossed
    const char* dateBefore;
    const char* dateAfter;
    const char* yearBefore;
    const char* yearAfter;
};

// The texts the calendar gives an instant: minutes rounded up from 29.4 s,
// so that 23:59:30 reads 0000 of the next date.
struct ShownTime {
    std::string hhmm;
    bool nextDate;
};
ShownTime shownTime(double dayNumber, double midnightDay) {
    const double sinceMidnightBefore = dayNumber - (midnightDay - 1);
    const double dayFraction = sinceMidnightBefore - std::floor(sinceMidnightBefore);
    const int minutes = static_cast<int>(std::floor(dayFraction * 1440 + 0.51));
    const bool after = dayNumber >= midnightDay || minutes >= 1440;
    const int ofDay = minutes % 1440;
    return {orbit::padHhmm(ofDay / 60 * 100 + ofDay % 60), after};
}

struct Step {
    double clockDay;     // the day number of the clock reading the step was computed for
    double computedDay;  // the instant the orbit was computed for
    double rangeKm;
    std::string hhmm, date, year;
};

class MidnightPassTest : public ::testing::TestWithParam<std::tuple<MidnightPass, int>> {};

TEST_P(MidnightPassTest, TheSatelliteIsComputedAtTheClocksTimeThroughMidnight) {
    const auto& [pass, testStep] = GetParam();
    SCOPED_TRACE(std::string(pass.what) + ", test step " + std::to_string(testStep));
    Cycle cycle(pass.localClock, "sleep 864000\n", pass.station);
    Tracker& t = cycle.tracker();
    t.testMode.testStep = testStep;
    cycle.follow(pass.satellite);
    // The set-up's search for the pass under way, then tracking from where it began.
    cycle.stepUntil([](Tracker& tracker) { return orbit::phaseOf(tracker.search) == orbit::CyclePhase::Tracking; });
    ASSERT_GE(t.look.elevationWhole, 0) << "the satellite is up before midnight";
    ASSERT_LT(t.time.computeTime, pass.midnightDay - 30 * kSecondDays);

    std::vector<Step> steps;
    std::vector<double> dopplerShifts;  // Hz per MHz, at each Doppler step
    double lastDopplerHours = t.dopplerSample.lastDopplerHours;
    while (t.time.computeTime < pass.midnightDay + 90 * kSecondDays && steps.size() < 200000) {
        const double clockDay = t.time.computeTime;  // as the last step's clock reading left it
        const bool sampled = t.dopplerSample.lastDopplerRange != 0;
        cycle.step();
        ASSERT_EQ(orbit::phaseOf(t.search), orbit::CyclePhase::Tracking) << "El " << t.look.elevationDeg << " at " << t.time.computeTime << " clock " << clockDay;
        steps.push_back({clockDay, t.orbit.sinceEpoch + t.elements.epochDay, t.look.rangeKm, t.time.hhmmText,
                         t.time.dateText, t.time.yearText});
        if (sampled && t.dopplerSample.lastDopplerHours != lastDopplerHours)
            dopplerShifts.push_back(t.frequency.dopplerPerMHz);
        lastDopplerHours = t.dopplerSample.lastDopplerHours;
    }
    ASSERT_GE(t.look.elevationWhole, 0) << "the satellite is still up after midnight";

    int beforeMidnight = 0, afterMidnight = 0, roundedToNextDate = 0;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const std::string at = "clock day " + std::to_string(step.clockDay);
        ASSERT_NEAR(step.computedDay, step.clockDay, 1e-9) << at;
        // The clock's time goes on at every second, so the range does.
        if (step.clockDay - steps[i - 1].clockDay >= kSecondDays / 2) {
            ASSERT_NE(step.rangeKm, steps[i - 1].rangeKm) << at;
        }
        const ShownTime shown = shownTime(step.computedDay, pass.midnightDay);
        EXPECT_EQ(step.hhmm, shown.hhmm) << at;
        EXPECT_EQ(step.date, shown.nextDate ? pass.dateAfter : pass.dateBefore) << at;
        EXPECT_EQ(step.year, shown.nextDate ? pass.yearAfter : pass.yearBefore) << at;
        beforeMidnight += step.computedDay < pass.midnightDay;
        afterMidnight += step.computedDay >= pass.midnightDay;
        roundedToNextDate += step.computedDay < pass.midnightDay && shown.nextDate;
    }
    EXPECT_GT(beforeMidnight, 10);
    EXPECT_GT(afterMidnight, 10);
    EXPECT_GT(roundedToNextDate, 3);

    // The Doppler shift changes smoothly over midnight: no sample of a
    // standing satellite (0) and no jump.
    ASSERT_GT(dopplerShifts.size(), 5u);
    for (std::size_t i = 0; i < dopplerShifts.size(); ++i) {
        EXPECT_GT(std::fabs(dopplerShifts[i]), 0.5) << "Doppler sample " << i;
        if (i > 0) {
            EXPECT_NEAR(dopplerShifts[i], dopplerShifts[i - 1], 3.0) << "Doppler sample " << i;
        }
    }
}

const MidnightPass kMidnightPasses[] = {
    // SO-50 climbs from 15 to 86 degrees over Helsinki as 15 November begins.
    {"a pass across midnight", "2026-11-15T01:58:40", {}, "SO-50", 319, "14.11.", "15.11.", "26", "26"},
    // From Cape Breton (45 N 60 W) SO-50 sets from 35 to 8 degrees as 2027
    // begins (day 366 of the epoch year 2026).
    {"a pass across the end of the year", "2027-01-01T01:58:40", {"Cape Breton", 45, -60, 0}, "SO-50", 366,
     "31.12.", "01.01.", "26", "27"},
};

INSTANTIATE_TEST_SUITE_P(RealTimeAndTestMode, MidnightPassTest,
                         ::testing::Combine(::testing::ValuesIn(kMidnightPasses), ::testing::Values(0, 5)));

}  // namespace
}  // namespace kiertola::core
