#pragma once
// What the window and the terminal frontends share: real time, and the pacing
// that keeps the screen and the keys live while the program spends as little
// of the machine as its work allows.
//
// The program never waits of its own accord between steps; it polls the
// keyboard three times in every tracking step and once in every step of a
// pass search. So:
//  - a keyboard check costs one read of the monotonic clock unless a frame is
//    due (every 1/60 s); then the frontend takes in the person's input and
//    shows the screen if it has changed. A pass search is never slowed.
//  - the paced check of a tracking step (PollReason::PacedKeyCheck, the point
//    that reads F5, F6 and F7) is where real-time tracking is paced: it
//    sleeps until the next step is due, at the next tenth of a second of the
//    real clock (so the clock text turns with the second), or until a key
//    arrives, which is then read there. In test mode (TestStepKeyCheck), where
//    every step moves the satellite on, a step is due at every frame, 60 a
//    second. A key that arrives at another moment of a tracking step is held
//    for the next paced check, so every key pressed while tracking reaches
//    that point within one step.
//  - waiting for a key and delays sleep until input comes, their end, or the
//    screen changes by itself (a blink).
// The screen is shown only when it has changed or a blink turns, at most 60
// times a second; nothing runs while nothing is due.
// When the person ends the run (closes the window, Ctrl+C), the next keyboard
// poll or delay ends the program the way F10 does: ProgramEnd with code 0.

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "frontends/common/device_switches.h"
#include "frontends/frontend.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace kiertola::frontends {

using MonotonicClock = std::chrono::steady_clock;
using MonotonicTime = MonotonicClock::time_point;

// 1/60 s: at most 60 presented frames a second.
inline constexpr std::chrono::nanoseconds kFramePeriod{16'666'667};
// Real-time tracking: ten steps a second, on the tenths of the real clock
// (test mode: a step a frame).
inline constexpr std::chrono::milliseconds kStepPeriod{100};

// What decides whether the shown screen is still the PC's: its generation
// and the cursor of a typed line.
struct ShownState {
    std::uint64_t generation = ~std::uint64_t{0};
    bool lineInput = false;
    int cursorColumn = 0;
    int cursorRow = 0;
    bool operator==(const ShownState&) const = default;
};
ShownState shownStateOf(const platform::Video& video);

class InteractiveHost : public Frontend {
public:
    void attach(platform::Pc& pc) override;
    void poll(platform::PollReason reason) final;
    void delay(int milliseconds) final;
    platform::LocalTime localTime() final;
    // Shows the final screen until a key comes or the person ends the run.
    bool keepMessageScreen() override;
    // F11 and F12 work the interface unit's switches (device_switches.h).
    void attachDevices(platform::DevicePanel& panel) override { switches_.attach(panel); }

protected:
    // Takes in the person's input (keys through keyArrived, window or
    // terminal events), waiting for it at most until `until`; returns early
    // when some came. `until` in the past: only what is already there.
    virtual void takeInput(MonotonicTime until) = 0;
    // Shows the screen if it differs from what is shown; true when it did.
    virtual bool present(MonotonicTime now) = 0;
    // When the shown screen changes by itself (a blink); waits wake up then.
    virtual MonotonicTime nextSelfChange(MonotonicTime now) const = 0;

    // A key the person pressed. It reaches the keyboard buffer when the
    // program can read it where it counts (see above).
    void keyArrived(const platform::Key& key);

    // The person asked to end the run; the program ends at its next keyboard
    // poll or delay.
    void requestEnd(int code, std::string message = {});
    bool endRequested() const { return endRequest_.has_value(); }

    platform::Pc* pc_ = nullptr;

private:
    DeviceSwitches switches_;
    void keyCheck();
    void pacedKeyCheck(platform::StepPace pace);
    void keyWait();
    // Shows what changed and sleeps until `until`, or until a key when asked,
    // or until the person ends the run.
    void wait(MonotonicTime until, bool untilKey);
    void serviceFrame(MonotonicTime now);
    void presentWhenDue(MonotonicTime now);
    bool holdingKeys() const;
    void releaseKeys();
    void endIfRequested();

    static constexpr int kNotTracking = 1 << 20;

    MonotonicTime nextFrame_{};    // the earliest time the screen may be shown again
    MonotonicTime nextService_{};  // the earliest keyboard check that takes input and shows
    MonotonicTime nextStepDue_{};
    // Keyboard checks since the last paced one; kNotTracking outside tracking.
    int checksSincePaced_ = kNotTracking;
    std::deque<platform::Key> heldKeys_;
    struct EndRequest {
        int code;
        std::string message;
    };
    std::optional<EndRequest> endRequest_;
};

}  // namespace kiertola::frontends
