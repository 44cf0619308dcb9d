#include "radio/pulse_tuning.h"

#include "radio/frequency_control.h"

#include <gtest/gtest.h>

#include "support/tracker_harness.h"

namespace kiertola::radio {
namespace {

using testing::logLines;
using testing::TempDirectory;
using testing::TrackerHarness;

TEST(PulseCount, HalvesRoundAwayFromZeroAndNothingBelowOneStep) {
    // A step of 1/1024 MHz, so that the differences are exact.
    constexpr double step = 1.0 / 1024;
    // The last rows guard the division and the conversion to int: a step of zero or less and a
    // target that is not a number give 0, and 289200 steps are held to 100.
    const struct {
        double rx, target, step;
        int pulses;
    } cases[] = {
        {145.0 + 1.4 * step, 145.0, step, 1},   // 1.4 steps: one down pulse
        {145.0 + 1.5 * step, 145.0, step, 2},   // 1.5 steps: two
        {145.0 - 1.5 * step, 145.0, step, -2},  // below: up pulses
        {145.0 - 2.4 * step, 145.0, step, -2},
        {145.0 + 0.99 * step, 145.0, step, 0},  // just below one step
        {145.0 + step, 145.0, step, 1},         // one step
        {145.8000, 145.80243, 0.001, -2},
        {145.9, 145.8, 0.0, 0},            // no step: no pulses, no division by zero
        {145.9, 145.8, -0.001, 0},
        {435.15, 145.95, 0.001, 100},      // a receiver on another band: at most 100 a burst
        {145.95, 435.15, 0.001, -100},
        {145.8, std::nan(""), 0.001, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(pulseCount(c.rx, c.target, c.step), c.pulses) << c.rx << " " << c.target;
}

// One press moves the interval by 10 pauses, here 200 ms, between 1 pause (20 ms) and 101 pauses
// (2020 ms). A press at either end changes nothing.
TEST(PulseInterval, F3AddsTenPausesUpTo101AndF2TakesThemAwayDownToOne) {
    const int pause = 20;
    int interval = pause;
    EXPECT_EQ(quickerPulseInterval(interval, pause), 20);  // already the shortest
    std::vector<int> slower;
    for (int press = 0; press < 12; ++press) slower.push_back(interval = slowerPulseInterval(interval, pause));
    EXPECT_EQ(slower, (std::vector<int>{220, 420, 620, 820, 1020, 1220, 1420, 1620, 1820, 2020, 2020, 2020}));
    std::vector<int> quicker;
    for (int press = 0; press < 11; ++press) quicker.push_back(interval = quickerPulseInterval(interval, pause));
    EXPECT_EQ(quicker, (std::vector<int>{1820, 1620, 1420, 1220, 1020, 820, 620, 420, 220, 20, 20}));
}

// From 400 ms, eight presses of 4000 ms reach 32400. A ninth would give 36400, above the 32767
// that 16 bits hold, so it is not taken.
TEST(PulseInterval, TheSixteenBitIntervalNeverWraps) {
    // 101 pauses of 400 ms would not fit in 16 bits: F3 stops at 81.
    int interval = 400;
    for (int press = 0; press < 20; ++press) interval = slowerPulseInterval(interval, 400);
    EXPECT_EQ(interval, 32400);
    // 10 x 3276 still fits; 100 x 3276 does not, but is only compared.
    EXPECT_EQ(slowerPulseInterval(3276, 3276), 3276);
    // With no pause the step is zero as well, so the interval stays where it is.
    EXPECT_EQ(slowerPulseInterval(0, 0), 0);
    EXPECT_EQ(quickerPulseInterval(0, 0), 0);
    // A negative pause (the configuration is used as it stands) grows the
    // interval with F2 only as far as 16 bits reach.
    interval = -5000;
    for (int press = 0; press < 20; ++press) interval = quickerPulseInterval(interval, -5000);
    // Just the upper limit is checked here, not the value the presses end at.
    EXPECT_LE(interval, 32767);
}

// A pulse takes 70 ms here, 30 on the line and 40 of pause, and the expected times below are built
// from that. The tracker belongs to the harness, which is built from the directory, so data must
// be declared before run.
struct BurstTest : ::testing::Test {
    BurstTest() {
        Tracker& t = tracker();
        t.config.printerPort = 1;
        t.config.tuningStepMHz = 0.001;
        t.config.pulseLength = 30;
        t.config.pulsePause = 40;
        t.frequency.rxFrequency = 435.15;
        t.frequency.audiblePulseInterval = 40;
        t.choice.currentSatellite = "RS-44";
        // Comes after the printer port is configured, and adds no control-register write to the
        // log, so the events of a test start with its own first pulse.
        antenna::openPort(t);
    }
    Tracker& tracker() { return run.tracker(); }
    // Control-register writes and tones, with their virtual times.
    std::vector<std::string> events() {
        std::vector<std::string> lines;
        // The space before "sound" matters: without it the pattern would also match inside
        // "nosound". Writes to other registers are left out.
        for (const std::string& line : logLines(run.log(), ""))
            if (line.find(" out 0x37a") != std::string::npos || line.find(" sound") != std::string::npos ||
                line.find(" nosound") != std::string::npos || line.find(" bell") != std::string::npos)
                lines.push_back(line);
        return lines;
    }
    TempDirectory data;
    TrackerHarness run{data};
};

// Down pulses lower the frequency and the sum alike: three steps of 0.001 take 435.15 to 435.147.
// The pause after the last pulse is waited out too, hence 210 ms and not 170.
TEST_F(BurstTest, ThreeDownPulsesHoldTheDownLineForThePulseLengthEach) {
    pulseBurst(tracker(), 3, "RS-44");
    EXPECT_NEAR(tracker().frequency.rxFrequency, 435.147, 1e-9);
    EXPECT_EQ(tracker().frequency.pulseSum, -3);
    EXPECT_EQ(events(), (std::vector<std::string>{"0.000 out 0x37a 0x06", "0.030 out 0x37a 0x04",
                                                  "0.070 out 0x37a 0x06", "0.100 out 0x37a 0x04",
                                                  "0.140 out 0x37a 0x06", "0.170 out 0x37a 0x04"}));
    EXPECT_EQ(run.elapsedMilliseconds(), 3 * 70);
}

// Up pulses add to a sum that is already there, 5 + 2 = 7. The saved byte is written once, after
// the last pause, so that antenna control finds its lines as it left them.
TEST_F(BurstTest, TwoUpPulsesAndWithAntennaControlTheSavedControlByteComesBack) {
    tracker().antenna.antennaControl = true;
    tracker().port.savedControlByte = 0x0C;
    tracker().frequency.pulseSum = 5;
    pulseBurst(tracker(), -2, "RS-44");
    EXPECT_NEAR(tracker().frequency.rxFrequency, 435.152, 1e-9);
    EXPECT_EQ(tracker().frequency.pulseSum, 7);
    EXPECT_EQ(events(), (std::vector<std::string>{"0.000 out 0x37a 0x00", "0.030 out 0x37a 0x04",
                                                  "0.070 out 0x37a 0x00", "0.100 out 0x37a 0x04",
                                                  "0.140 out 0x37a 0x0c"}));
}

// One up pulse and then two down ones give 1 - 2 = -1, so the sum shown runs on across bursts.
TEST_F(BurstTest, InTestModeEachPulseSoundsAndShowsTheSum) {
    tracker().testMode.testStep = 20;
    pulseBurst(tracker(), -1, "RS-44");
    pulseBurst(tracker(), 2, "RS-44");
    EXPECT_EQ(run.text(27, 22, 12), " Down-Pulses");  // for up pulses as for down ones
    EXPECT_EQ(run.text(1, 22, 17), "Summa=   -1 RS-44");
    // Each pulse: 70 ms on the lines, 500 Hz for 100 ms, then the audible interval.
    const std::vector<std::string> log = events();
    // Without four events the range copied below would run past the end of the log.
    ASSERT_GE(log.size(), 4u);
    const std::vector<std::string> first(log.begin(), log.begin() + 4);
    EXPECT_EQ(first, (std::vector<std::string>{"0.000 out 0x37a 0x00", "0.030 out 0x37a 0x04", "0.070 sound 500",
                                               "0.170 nosound"}));
    EXPECT_EQ(run.elapsedMilliseconds(), 3 * (70 + 100 + 40));
}

// The first burst is outside test mode: its bells add no time, 2 x 70 ms. The test pulse keeps the
// 100 ms of the tone it does not sound and the 40 ms interval, which makes 350 ms in all.
TEST_F(BurstTest, WithPulseBeepsTheBellMarksEveryPulseInsteadOfTheTone) {
    tracker().config.pulseBeep = true;
    pulseBurst(tracker(), 2, "RS-44");
    tracker().testMode.testStep = 5;
    pulseBurst(tracker(), 1, "RS-44");
    const std::vector<std::string> log = events();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.ends_with(" bell"); }), 3);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.ends_with(" sound 500"); }), 0);
    EXPECT_EQ(run.elapsedMilliseconds(), 3 * 70 + 100 + 40);  // the test pulse still waits
}

// The receiver is ten steps of 0.001 above its target, enough for a burst, so it is the missing
// step, and then the missing down-link, that keeps the lines quiet.
TEST_F(BurstTest, NoPulsesWithoutATuningStepOrADownLink) {
    Tracker& t = tracker();
    t.frequency.downLinkFrequency = 145.8;
    t.frequency.rxTarget = 145.0;
    t.frequency.rxFrequency = 145.01;
    t.config.tuningStepMHz = 0;
    tuneReceiver(t, "RS-44");
    t.config.tuningStepMHz = 0.001;
    t.frequency.downLinkFrequency = 0;
    tuneReceiver(t, "RS-44");
    EXPECT_EQ(t.frequency.pulseSum, 0);
    EXPECT_TRUE(events().empty());
}

// A walk of 20 steps, a slice of it at each call: the pulses that fit in
// half a second (a pulse of 30 + 40 ms; in test mode with 100 ms of tone and
// the audible interval), at least one however long a pulse is, and an
// audible interval that does not fit waited on at the next calls before
// their first pulse. Each slice ends with its time, never more.
TEST(WalkSlices, AWalkIsGivenHalfASecondAtATime) {
    const struct {
        const char* what;
        int testStep, interval, pulseLength;
        std::vector<int> pulsesPerSlice;
        std::vector<int> millisecondsPerSlice;
    } cases[] = {
        {"real time", 0, 40, 30, {7, 7, 6, 0}, {490, 490, 420, 0}},
        // 170 ms and the interval of 40 ms: two pulses and the second's
        // interval (420 ms), the third pulse would not fit.
        {"test mode", 5, 40, 30, {2, 2, 2, 2}, {420, 420, 420, 420}},
        // 170 ms, then 330 of the 2020 ms interval; 500, 500, 500; the last
        // 190 and the next pulse, with 140 of its interval.
        {"test mode, slow pulses", 5, 2020, 30, {1, 0, 0, 0, 1}, {500, 500, 500, 500, 500}},
        {"a pulse longer than a slice", 0, 40, 900, {1, 1}, {940, 940}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory data;
        TrackerHarness run(data);
        Tracker& t = run.tracker();
        t.config.printerPort = 1;
        t.config.tuningStepMHz = 0.001;
        t.config.pulseLength = static_cast<std::int16_t>(c.pulseLength);
        t.config.pulsePause = 40;
        t.testMode.testStep = c.testStep;
        t.frequency.audiblePulseInterval = c.interval;
        t.frequency.rxFrequency = 435.15;
        t.frequency.downLinkFrequency = 435.17;
        t.frequency.rxTarget = 435.17;
        antenna::openPort(t);
        for (std::size_t slice = 0; slice < c.pulsesPerSlice.size(); ++slice) {
            const int sumBefore = t.frequency.pulseSum;
            const std::int64_t before = run.elapsedMilliseconds();
            tuneReceiver(t, "RS-44");
            EXPECT_EQ(t.frequency.pulseSum - sumBefore, c.pulsesPerSlice[slice]) << "slice " << slice;
            EXPECT_EQ(run.elapsedMilliseconds() - before, c.millisecondsPerSlice[slice]) << "slice " << slice;
        }
        EXPECT_NEAR(t.frequency.rxFrequency, 435.15 + 0.001 * t.frequency.pulseSum, 1e-9);
    }
}

// The configured pause is the unit: two presses of F3 take 20 to 220 and 420, and one of F2 goes
// back to 220.
TEST_F(BurstTest, F2AndF3ChangeTheAudibleInterval) {
    tracker().config.pulsePause = 20;
    tracker().frequency.audiblePulseInterval = 20;
    slowerAudiblePulses(tracker());
    slowerAudiblePulses(tracker());
    EXPECT_EQ(tracker().frequency.audiblePulseInterval, 420);
    fasterAudiblePulses(tracker());
    EXPECT_EQ(tracker().frequency.audiblePulseInterval, 220);
}

}  // namespace
}  // namespace kiertola::radio
