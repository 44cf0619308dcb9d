// A receiver walked to a satellite's down-link by tuning pulses while the
// cycle goes on: RS-44 (down-link 435.640 MHz, 490 steps of 1 kHz from the
// receiver's start at 435.15 MHz) followed ten minutes before its pass of
// 11.23 UTC, in real time and in test mode, on the headless PC's virtual
// clock. No tracking step holds the program for more than half a second of
// pulses, " Frx = " shows where the receiver is after every step, and F10,
// F5, F6 and F7 pressed in the middle of the walk act within a second.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "radio/doppler.h"
#include "support/cycle_fixture.h"
#include "support/frequency_files.h"

namespace kiertola::core {
namespace {

using testing::Cycle;

constexpr const char* kBeforeThePass = "2026-11-12T13:13:30";  // 11.13.30 UTC
constexpr double kStartMHz = 435.15;
constexpr double kDownLinkMHz = 435.64;
constexpr double kStepMHz = 0.001;

// RS-44 in the list, the run's start pair AO-7 for F7, test mode or real time.
struct WalkRun {
    explicit WalkRun(int testStep, const std::string& script = "sleep 864000\n") : cycle(kBeforeThePass, script) {
        testing::writeFrequencyList(cycle.data(), {{"RS-44", false, 145.965, kDownLinkMHz, kDownLinkMHz, 0}});
        Tracker& t = cycle.tracker();
        t.testMode.testStep = testStep;
        t.config.tuningStepMHz = kStepMHz;
        t.frequency.rxFrequency = kStartMHz;
        t.frequency.audiblePulseInterval = t.config.pulsePause;
        t.startup.pairParameter = "5";
        t.startup.startPairFirst = "AO-7";
        cycle.follow("RS-44");
        cycle.stepUntil([](Tracker& tracker) { return orbit::phaseOf(tracker.search) == orbit::CyclePhase::Tracking; });
    }
    Tracker& tracker() { return cycle.tracker(); }
    std::int64_t now() { return cycle.harness().elapsedMilliseconds(); }
    // Steps until the first pulses have moved the receiver; the time then.
    std::int64_t stepUntilTheWalkBegins() {
        cycle.stepUntil([](Tracker& t) { return t.frequency.rxFrequency != kStartMHz; }, 20000);
        return now();
    }
    Cycle cycle;
};

class TuningWalk : public ::testing::TestWithParam<int> {};

TEST_P(TuningWalk, NoStepHoldsTheKeysLongerThanHalfASecondAndTheScreenShowsWhereTheReceiverIs) {
    WalkRun run(GetParam());
    Tracker& t = run.tracker();
    run.stepUntilTheWalkBegins();
    std::int64_t longest = 0;
    int steps = 0;
    while (std::fabs(t.frequency.rxFrequency - kDownLinkMHz) > 0.02 && steps < 20000) {
        const std::int64_t before = run.now();
        run.cycle.step();
        ++steps;
        longest = std::max(longest, run.now() - before);
        const std::string shown = radio::receiveFrequencyLine(t.frequency.rxFrequency);
        ASSERT_EQ(run.cycle.text(53, 12, static_cast<int>(shown.size())), shown) << "step " << steps;
    }
    EXPECT_LT(std::fabs(t.frequency.rxFrequency - kDownLinkMHz), 0.02) << "the walk reached the down-link";
    EXPECT_GT(steps, 10);
    // Half a second of pulses, and the step's own key polls of 20 ms each.
    EXPECT_LE(longest, 500 + 100) << "test step " << GetParam();
}

// The keys, each pressed 2.345 s into the walk (a moment inside a step), and
// the time until it has acted: F10 ends the program, F7 goes back to the
// start pair, F5 and F6 (without a pair file, as F5) have chosen another
// satellite (its number typed as soon as asked). The run is the same as the one that found when the walk
// begins: the virtual clock makes it so.
TEST_P(TuningWalk, F10F5F6AndF7ActWithinASecond) {
    const std::int64_t walkBegins = WalkRun(GetParam()).stepUntilTheWalkBegins();
    const std::int64_t pressed = walkBegins + 2345;
    const std::string sleep = "sleep " + std::to_string(pressed / 1000.0) + "\n";
    // F5 and F6 begin with their own notice, "Ei satelliittien vuorottelua"
    // for 2 s, before they ask.
    const struct {
        const char* key;
        std::string answers;
        bool ends;
        int ownPause;  // ms
    } keys[] = {
        {"F10", "", true, 0},
        {"F7", "", false, 0},
        {"F5", "wait \"Valitaan\"\ntype 3\n", false, 2000},
        {"F6", "wait \"Valitaan\"\ntype 3\n", false, 2000},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.key);
        WalkRun run(GetParam(), sleep + "key " + key.key + "\n" + key.answers + "sleep 864000\n");
        std::optional<int> ended;
        bool changed = false;
        for (int step = 0; step < 20000 && !ended && !changed; ++step)
            ended = run.cycle.run([&](Tracker& t) { changed = runStep(t) == StepOutcome::SatelliteChanged; });
        ASSERT_TRUE(ended || changed);
        EXPECT_EQ(ended.has_value(), key.ends);
        if (ended) {
            EXPECT_EQ(*ended, 0);
        }
        ASSERT_GT(run.tracker().frequency.pulseSum, 0) << "the walk was under way";
        EXPECT_LE(run.now() - pressed, 1000 + key.ownPause);
    }
}

INSTANTIATE_TEST_SUITE_P(RealTimeAndTestMode, TuningWalk, ::testing::Values(0, 5),
                         [](const ::testing::TestParamInfo<int>& step) {
                             return step.param == 0 ? std::string("RealTime") : "TestStep" + std::to_string(step.param);
                         });

}  // namespace
}  // namespace kiertola::core
