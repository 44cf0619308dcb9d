#include "frontends/common/interactive_host.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/pc.h"
#include "platform/program_end.h"

namespace kiertola::frontends {
namespace {

using std::chrono::milliseconds;

// An interactive frontend without a person: it counts what the pacing asks of
// it, and input arrives when the test says.
class CountingHost : public InteractiveHost {
public:
    void sound(int) override {}
    void noSound() override { ++silenced; }
    void bell() override {}
    bool vgaPresent() const override { return true; }

    using InteractiveHost::keyArrived;

    int inputLooks = 0;
    int presents = 0;
    int silenced = 0;
    std::optional<MonotonicTime> keyArrives;  // a key comes at this time
    std::optional<int> endCode;               // the person ends the run at the next look

protected:
    void takeInput(MonotonicTime until) override {
        ++inputLooks;
        if (endCode) requestEnd(*endCode);
        if (keyArrives && until >= *keyArrives) {
            std::this_thread::sleep_until(*keyArrives);
            keyArrived({'k', 0});
            keyArrives.reset();
            return;
        }
        std::this_thread::sleep_until(until);
    }
    bool present(MonotonicTime) override {
        ++presents;
        return true;
    }
    MonotonicTime nextSelfChange(MonotonicTime now) const override { return now + milliseconds(200); }
};

class InteractiveHostTest : public ::testing::Test {
protected:
    InteractiveHostTest() : pc(host) { host.attach(pc); }
    static double secondsSince(MonotonicTime start) {
        return std::chrono::duration<double>(MonotonicClock::now() - start).count();
    }
    CountingHost host;
    platform::Pc pc;
};

// F11 and F12 never reach the program: they work the interface unit's
// switches on the device panel.
TEST_F(InteractiveHostTest, F11AndF12WorkTheUnitsSwitchesAndNeverReachTheProgram) {
    struct Panel final : platform::DevicePanel {
        std::vector<std::string> stateLines() const override { return {"manual on", "ready on"}; }
        std::string command(std::string_view line) override {
            commands.emplace_back(line);
            return {};
        }
        std::vector<std::string> commands;
    } panel;
    host.attachDevices(panel);
    host.keyArrived({0, 133});
    host.keyArrived({0, 134});
    host.keyArrived({'k', 37});
    for (int i = 0; i < 3; ++i) pc.keyboard.keyPressed();
    EXPECT_EQ(panel.commands, (std::vector<std::string>{"lpt manual off", "lpt ready off"}));
    ASSERT_TRUE(pc.keyboard.keyPressed());
    EXPECT_EQ(pc.keyboard.readKey(), 'k');
    EXPECT_FALSE(pc.keyboard.keyPressed());
}

TEST_F(InteractiveHostTest, KeyChecksLookAtInputAndPresentOnlyWhenAFrameIsDue) {
    const MonotonicTime start = MonotonicClock::now();
    for (int i = 0; i < 200000; ++i) pc.keyboard.keyPressed();
    const double frames = secondsSince(start) / std::chrono::duration<double>(kFramePeriod).count();
    EXPECT_GE(host.presents, 1);
    EXPECT_LE(host.presents, frames + 2) << "presented more often than once a frame";
    EXPECT_EQ(host.inputLooks, host.presents);
}

// Real-time steps come on the tenths of the real clock's seconds, and the
// screen is shown as each step's wait begins, not between.
TEST_F(InteractiveHostTest, PacedChecksWaitForTheNextTenthOfASecond) {
    pc.keyboard.pacedKeyPressed();  // the first: whenever it comes
    const MonotonicTime start = MonotonicClock::now();
    for (int step = 0; step < 5; ++step) {
        host.presents = 0;
        EXPECT_FALSE(pc.keyboard.pacedKeyPressed());
        const auto intoTenth = std::chrono::system_clock::now().time_since_epoch() % kStepPeriod;
        EXPECT_LT(intoTenth, milliseconds(50)) << "step " << step << " came late in its tenth";
        EXPECT_LE(host.presents, 2) << "step " << step;
    }
    const auto took = MonotonicClock::now() - start;
    EXPECT_GE(took, 4 * kStepPeriod);
    EXPECT_LE(took, 5 * kStepPeriod + milliseconds(100));
    // Reading the clock does not wait any more.
    const MonotonicTime before = MonotonicClock::now();
    for (int read = 0; read < 10; ++read) pc.clock.now();
    EXPECT_LT(MonotonicClock::now() - before, kFramePeriod);
}

// In test mode every step moves the satellite on: one step a frame.
TEST_F(InteractiveHostTest, TestModeStepsComeOneAFrame) {
    pc.keyboard.pacedKeyPressed(platform::StepPace::TestMode);
    const MonotonicTime start = MonotonicClock::now();
    for (int step = 0; step < 12; ++step) pc.keyboard.pacedKeyPressed(platform::StepPace::TestMode);
    const auto took = MonotonicClock::now() - start;
    EXPECT_GE(took, 11 * kFramePeriod);
    EXPECT_LT(took, 12 * kFramePeriod + milliseconds(60));
}

TEST_F(InteractiveHostTest, AKeyDuringAStepsWaitEndsItAndIsReadThere) {
    pc.keyboard.pacedKeyPressed();
    pc.keyboard.pacedKeyPressed();  // just after a tenth: the next step is due in 100 ms
    host.keyArrives = MonotonicClock::now() + milliseconds(30);
    const MonotonicTime start = MonotonicClock::now();
    EXPECT_TRUE(pc.keyboard.pacedKeyPressed());
    EXPECT_LT(MonotonicClock::now() - start, milliseconds(60));
    EXPECT_EQ(pc.keyboard.readKey(), 'k');
}

// Between two paced checks a tracking step checks the keyboard twice and may
// wait; a key that comes meanwhile waits for the next paced check. In a pass
// search (more checks without a paced one) keys are read at once.
TEST_F(InteractiveHostTest, WhileTrackingAKeyWaitsForThePacedCheck) {
    pc.keyboard.pacedKeyPressed();
    host.keyArrives = MonotonicClock::now();
    pc.clock.delay(40);
    std::this_thread::sleep_for(kFramePeriod);  // a frame is due: the checks look at the input
    EXPECT_FALSE(pc.keyboard.keyPressed());
    EXPECT_FALSE(pc.keyboard.keyPressed());
    EXPECT_TRUE(pc.keyboard.pacedKeyPressed());
    EXPECT_EQ(pc.keyboard.readKey(), 'k');

    host.keyArrives = MonotonicClock::now();
    std::this_thread::sleep_for(kFramePeriod);
    bool seen = false;
    for (int check = 0; check < 3 && !seen; ++check) seen = pc.keyboard.keyPressed();
    EXPECT_TRUE(seen) << "a search step never saw the key";
}

TEST_F(InteractiveHostTest, DelaysLastTheirLengthAndSleepWhileNothingChanges) {
    const MonotonicTime start = MonotonicClock::now();
    pc.clock.delay(300);
    EXPECT_GE(MonotonicClock::now() - start, milliseconds(300));
    // The screen shown as the delay began, then again at each wake-up (the
    // host's self changes come every 200 ms), not at every frame.
    EXPECT_GE(host.presents, 1);
    EXPECT_LE(host.presents, 4);
    EXPECT_LE(host.inputLooks, 4);
}

TEST_F(InteractiveHostTest, WaitingForAKeySleepsUntilItComes) {
    host.keyArrives = MonotonicClock::now() + milliseconds(300);
    EXPECT_EQ(pc.keyboard.readKey(), 'k');
    // Slept in long waits (until the next blink), not in a spin of looks.
    EXPECT_LE(host.inputLooks, 6);
}

TEST_F(InteractiveHostTest, WhenThePersonEndsTheRunTheProgramEndsWithCodeZeroAtOnce) {
    host.endCode = 0;
    const MonotonicTime start = MonotonicClock::now();
    try {
        pc.clock.delay(5000);
        FAIL() << "the program did not end";
    } catch (const platform::ProgramEnd& end) {
        EXPECT_EQ(end.code, 0);
        EXPECT_LT(MonotonicClock::now() - start, milliseconds(1000)) << "the delay was sat out";
        EXPECT_GE(host.silenced, 1) << "the speaker was left on";
    }
    EXPECT_THROW(pc.keyboard.keyPressed(), platform::ProgramEnd);
    EXPECT_THROW(pc.keyboard.readKey(), platform::ProgramEnd);
}

}  // namespace
}  // namespace kiertola::frontends
