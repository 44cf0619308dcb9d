#include "frontends/common/interactive_host.h"

#include <algorithm>

#include "frontends/common/local_clock.h"
#include "platform/pc.h"
#include "platform/program_end.h"

namespace kiertola::frontends {

void InteractiveHost::attach(platform::Pc& pc) {
    pc_ = &pc;
    nextFrame_ = MonotonicClock::now();
    nextPacedRead_ = nextFrame_;
}

void InteractiveHost::requestEnd(int code, std::string message) {
    if (!endRequest_) endRequest_ = EndRequest{code, std::move(message)};
}

void InteractiveHost::endIfRequested() {
    if (!endRequest_) return;
    noSound();
    throw platform::ProgramEnd{endRequest_->code, endRequest_->message};
}

void InteractiveHost::serviceFrame(MonotonicTime now) {
    takeInput(now);
    present(now);
    nextFrame_ = now + kFramePeriod;
}

void InteractiveHost::poll(platform::PollReason reason) {
    MonotonicTime now = MonotonicClock::now();
    if (now >= nextFrame_) {
        serviceFrame(now);
        now = MonotonicClock::now();
    }
    endIfRequested();
    if (reason != platform::PollReason::KeyWait || !pc_->keyboard.empty()) return;
    // Nothing on the screen changes while the program waits for a key, except
    // what blinks: sleep until a key comes or the next blink.
    takeInput(nextSelfChange(now));
    serviceFrame(MonotonicClock::now());
    endIfRequested();
}

void InteractiveHost::waitUntil(MonotonicTime until) {
    for (MonotonicTime now = MonotonicClock::now(); now < until && !endRequest_; now = MonotonicClock::now()) {
        if (now >= nextFrame_) serviceFrame(now);
        takeInput(std::min(until, nextFrame_));
    }
}

void InteractiveHost::delay(int milliseconds) {
    endIfRequested();
    waitUntil(MonotonicClock::now() + std::chrono::milliseconds(milliseconds));
    endIfRequested();
}

platform::LocalTime InteractiveHost::localTime() {
    waitUntil(nextPacedRead_);
    nextPacedRead_ = MonotonicClock::now() + kFramePeriod;
    return realLocalTime();
}

}  // namespace kiertola::frontends
