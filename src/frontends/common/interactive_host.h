#pragma once
// What the window and the terminal frontends share: real time, and the pacing
// that keeps the screen live while the program spends as little of the
// machine as its work allows.
//
// The program polls the keyboard many times a second (several times in every
// tracking step, once in every step of a pass search) and reads the clock once
// at the end of each real-time tracking step. So:
//  - a keyboard check costs one read of the monotonic clock unless a frame is
//    due (every 1/60 s); then the frontend takes in the person's input and
//    shows the screen if it has changed. A pass search is never slowed.
//  - reading the clock is where real-time tracking is paced: it waits, taking
//    in input and presenting, until a frame period has passed since the
//    previous read, so tracking runs at most 60 steps a second.
//  - waiting for a key sleeps until input comes or the screen must change
//    (a blink); delays sleep to their end, presenting on the way.
// When the person ends the run (closes the window, Ctrl+C), the next keyboard
// poll or delay ends the program the way F10 does: ProgramEnd with code 0.

#include <chrono>
#include <optional>
#include <string>

#include "frontends/frontend.h"

namespace kiertola::frontends {

using MonotonicClock = std::chrono::steady_clock;
using MonotonicTime = MonotonicClock::time_point;

// 1/60 s: at most 60 presented frames, and at most 60 paced clock reads, a second.
inline constexpr std::chrono::nanoseconds kFramePeriod{16'666'667};

class InteractiveHost : public Frontend {
public:
    void attach(platform::Pc& pc) override;
    void poll(platform::PollReason reason) final;
    void delay(int milliseconds) final;
    platform::LocalTime localTime() final;

protected:
    // Takes in the person's input (keys into the keyboard buffer, window or
    // terminal events), waiting for it at most until `until`; returns early
    // when some came. `until` in the past: only what is already there.
    virtual void takeInput(MonotonicTime until) = 0;
    // Shows the screen if it differs from what is shown.
    virtual void present(MonotonicTime now) = 0;
    // When the shown screen changes by itself (a blink); waiting for a key
    // wakes up then.
    virtual MonotonicTime nextSelfChange(MonotonicTime now) const = 0;

    // The person asked to end the run; the program ends at its next keyboard
    // poll or delay.
    void requestEnd(int code, std::string message = {});
    bool endRequested() const { return endRequest_.has_value(); }

    platform::Pc* pc_ = nullptr;

private:
    void serviceFrame(MonotonicTime now);
    void waitUntil(MonotonicTime until);
    void endIfRequested();

    MonotonicTime nextFrame_{};
    MonotonicTime nextPacedRead_{};
    struct EndRequest {
        int code;
        std::string message;
    };
    std::optional<EndRequest> endRequest_;
};

}  // namespace kiertola::frontends
