// The rising/setting arrow at (4,3) through a whole pass of the ISS, in real
// time (small steps of elevation) and in test mode (jumps of 20 s of time,
// more than half a degree while it is up): up while the satellite rises, and
// down once it has set more than the arrow's half a degree from its highest.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/cycle_fixture.h"

namespace kiertola::core {
namespace {

using testing::Cycle;

struct ArrowAt {
    double elevationDeg;
    std::string arrow;
};

// The tracking steps of the pass while the satellite is up.
std::vector<ArrowAt> arrowsThroughThePass(int testStep) {
    Cycle cycle("2026-11-12T18:40:00");  // 16:40 UTC, before the ISS pass of 16:48
    Tracker& t = cycle.tracker();
    t.testMode.testStep = testStep;
    cycle.follow("ISS");
    cycle.stepUntil([](Tracker& tracker) { return tracker.search.riseShown; });
    std::vector<ArrowAt> steps;
    while (t.look.elevationWhole >= 0 && steps.size() < 100000) {
        if (orbit::phaseOf(t.search) == orbit::CyclePhase::Tracking) steps.push_back({t.look.elevationDeg, cycle.text(4, 3, 1)});
        cycle.step();
    }
    return steps;
}

TEST(TrackingArrow, UpWhileTheSatelliteRisesDownWhileItSets) {
    for (const int testStep : {0, 20}) {
        const std::vector<ArrowAt> steps = arrowsThroughThePass(testStep);
        ASSERT_GT(steps.size(), 10u) << "test step " << testStep;
        const auto highest = std::max_element(steps.begin(), steps.end(), [](const ArrowAt& a, const ArrowAt& b) {
            return a.elevationDeg < b.elevationDeg;
        });
        int rising = 0;
        int setting = 0;
        for (auto step = steps.begin() + 1; step != steps.end(); ++step) {
            const double change = step->elevationDeg - (step - 1)->elevationDeg;
            const std::string where = "test step " + std::to_string(testStep) + ", El " +
                                      std::to_string(step->elevationDeg) + " after " +
                                      std::to_string((step - 1)->elevationDeg);
            if (step < highest && change > 0) {
                EXPECT_EQ(step->arrow, "↑") << where;
                ++rising;
            }
            if (step > highest && change < 0 && step->elevationDeg < highest->elevationDeg - 0.5) {
                EXPECT_EQ(step->arrow, "↓") << where;
                ++setting;
            }
        }
        EXPECT_GT(rising, 5) << "test step " << testStep;
        EXPECT_GT(setting, 5) << "test step " << testStep;
    }
}

// Every cycle of the pass, not only those whose elevation moved: in real time
// the clock gives whole seconds and in test mode the time moves once a PC
// second, so many cycles in a row compute the same elevation. A person may
// look at any of them: from the rise to the highest point the arrow is up,
// and once the satellite has set more than half a degree below its highest,
// down, whatever cycle of a step it is.
TEST(TrackingArrow, EveryCycleOfAStepShowsTheDirectionTheSatelliteMoves) {
    for (const int testStep : {0, 20}) {
        const std::vector<ArrowAt> cycles = arrowsThroughThePass(testStep);
        ASSERT_GT(cycles.size(), 100u) << "test step " << testStep;
        const auto highest = std::max_element(cycles.begin(), cycles.end(), [](const ArrowAt& a, const ArrowAt& b) {
            return a.elevationDeg < b.elevationDeg;
        });
        int repeated = 0;  // cycles that computed the elevation of the cycle before
        int wrong = 0;
        std::string first;
        for (auto cycle = cycles.begin(); cycle != cycles.end(); ++cycle) {
            if (cycle != cycles.begin() && cycle->elevationDeg == (cycle - 1)->elevationDeg) ++repeated;
            const bool setBelowHighest = cycle > highest && cycle->elevationDeg < highest->elevationDeg - 0.5;
            const char* expected = cycle <= highest ? "↑" : setBelowHighest ? "↓" : nullptr;
            if (!expected || cycle->arrow == expected) continue;
            if (wrong++ == 0)
                first = "El " + std::to_string(cycle->elevationDeg) + " shows " + cycle->arrow + ", not " + expected;
        }
        EXPECT_GT(repeated, static_cast<int>(cycles.size()) / 2) << "test step " << testStep;
        EXPECT_EQ(wrong, 0) << "test step " << testStep << ", of " << cycles.size() << " cycles; first: " << first;
    }
}

}  // namespace
}  // namespace kiertola::core
