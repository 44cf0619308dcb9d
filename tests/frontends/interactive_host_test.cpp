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
            pc_->keyboard.push({'k', 0});
            keyArrives.reset();
            return;
        }
        std::this_thread::sleep_until(until);
    }
    void present(MonotonicTime) override { ++presents; }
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

TEST_F(InteractiveHostTest, KeyChecksLookAtInputAndPresentOnlyWhenAFrameIsDue) {
    const MonotonicTime start = MonotonicClock::now();
    for (int i = 0; i < 200000; ++i) pc.keyboard.keyPressed();
    const double frames = secondsSince(start) / std::chrono::duration<double>(kFramePeriod).count();
    EXPECT_GE(host.presents, 1);
    EXPECT_LE(host.presents, frames + 2) << "presented more often than once a frame";
    EXPECT_EQ(host.inputLooks, host.presents);
}

TEST_F(InteractiveHostTest, ClockReadsArePacedToTheFrameRate) {
    const MonotonicTime start = MonotonicClock::now();
    for (int i = 0; i < 11; ++i) pc.clock.now();
    // Ten frame periods at least lie between the first read and the last.
    EXPECT_GE(MonotonicClock::now() - start, 10 * kFramePeriod);
    EXPECT_GE(host.presents, 5);  // the screen stays live meanwhile
}

TEST_F(InteractiveHostTest, DelaysLastTheirLengthAndKeepTheScreenLive) {
    const MonotonicTime start = MonotonicClock::now();
    pc.clock.delay(120);
    EXPECT_GE(MonotonicClock::now() - start, milliseconds(120));
    EXPECT_GE(host.presents, 3);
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
