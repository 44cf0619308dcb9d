#include "frontends/common/interactive_host.h"

#include <algorithm>

#include "frontends/common/local_clock.h"
#include "platform/pc.h"
#include "platform/program_end.h"

namespace kiertola::frontends {

namespace {

// Between two paced checks a tracking step checks the keyboard twice (its
// third key point, and the first of the next step); more checks than that
// without a paced one mean a pass search, where keys are read at once.
constexpr int kChecksBetweenPacedChecks = 2;

// A wait for a key with nothing else to wake it.
constexpr auto kLongestWait = std::chrono::hours(1);

// The next tenth of a second of the real clock after `now`.
MonotonicTime nextStepAfter(MonotonicTime now) {
    const auto intoPeriod = std::chrono::system_clock::now().time_since_epoch() % kStepPeriod;
    return now - intoPeriod + kStepPeriod;
}

}  // namespace

ShownState shownStateOf(const platform::Video& video) {
    if (!video.lineInput()) return {video.generation(), false, 0, 0};
    return {video.generation(), true, video.whereX(), video.whereY()};
}

void InteractiveHost::attach(platform::Pc& pc) {
    pc_ = &pc;
    nextFrame_ = nextService_ = MonotonicClock::now();
}

void InteractiveHost::requestEnd(int code, std::string message) {
    if (!endRequest_) endRequest_ = EndRequest{code, std::move(message)};
}

void InteractiveHost::endIfRequested() {
    if (!endRequest_) return;
    noSound();
    throw platform::ProgramEnd{endRequest_->code, endRequest_->message};
}

void InteractiveHost::keyArrived(const platform::Key& key) {
    if (switches_.press(key)) return;  // F11, F12: the interface unit's switches, not the program's
    // A key beyond what the keyboard buffer holds is lost, as on the PC.
    if (heldKeys_.size() < platform::Keyboard::kCapacity) heldKeys_.push_back(key);
}

bool InteractiveHost::holdingKeys() const { return checksSincePaced_ <= kChecksBetweenPacedChecks; }

void InteractiveHost::releaseKeys() {
    while (!heldKeys_.empty() && pc_->keyboard.push(heldKeys_.front())) heldKeys_.pop_front();
}

void InteractiveHost::presentWhenDue(MonotonicTime now) {
    if (now >= nextFrame_ && present(now)) nextFrame_ = now + kFramePeriod;
}

void InteractiveHost::serviceFrame(MonotonicTime now) {
    takeInput(now);
    presentWhenDue(now);
    nextService_ = now + kFramePeriod;
}

void InteractiveHost::poll(platform::PollReason reason) {
    endIfRequested();
    switch (reason) {
    case platform::PollReason::KeyCheck:
        keyCheck();
        break;
    case platform::PollReason::PacedKeyCheck:
        pacedKeyCheck(platform::StepPace::RealTime);
        break;
    case platform::PollReason::TestStepKeyCheck:
        pacedKeyCheck(platform::StepPace::TestMode);
        break;
    case platform::PollReason::KeyWait:
        keyWait();
        break;
    }
    endIfRequested();
}

void InteractiveHost::keyCheck() {
    if (checksSincePaced_ < kNotTracking) ++checksSincePaced_;
    const MonotonicTime now = MonotonicClock::now();
    if (now >= nextService_) serviceFrame(now);
    if (!holdingKeys()) releaseKeys();
}

void InteractiveHost::pacedKeyCheck(platform::StepPace pace) {
    checksSincePaced_ = 0;
    releaseKeys();
    if (pc_->keyboard.empty()) wait(nextStepDue_, true);
    const MonotonicTime now = MonotonicClock::now();
    if (now >= nextStepDue_)
        nextStepDue_ = pace == platform::StepPace::RealTime ? nextStepAfter(now) : now + kFramePeriod;
    // The rest of the step writes the screen; it is shown at the next wait.
    nextService_ = now + kFramePeriod;
}

void InteractiveHost::keyWait() {
    // A question or a dialogue: keys go to it as they come.
    checksSincePaced_ = kNotTracking;
    releaseKeys();
    if (pc_->keyboard.empty()) wait(MonotonicClock::now() + kLongestWait, true);
}

void InteractiveHost::wait(MonotonicTime until, bool untilKey) {
    // The program may have changed the screen before the wait, and a wake-up
    // (a blink, the window uncovered) may change what it shows.
    bool presentOwed = true;
    for (;;) {
        const MonotonicTime now = MonotonicClock::now();
        if (presentOwed && now >= nextFrame_) {
            presentWhenDue(now);
            presentOwed = false;
        }
        if (untilKey || !holdingKeys()) releaseKeys();
        if (endRequest_ || now >= until || (untilKey && !pc_->keyboard.empty())) return;
        MonotonicTime wake = std::min(until, nextSelfChange(now));
        if (presentOwed) wake = std::min(wake, nextFrame_);
        takeInput(wake);
        presentOwed = true;
    }
}

void InteractiveHost::delay(int milliseconds) {
    endIfRequested();
    wait(MonotonicClock::now() + std::chrono::milliseconds(milliseconds), false);
    endIfRequested();
}

platform::LocalTime InteractiveHost::localTime() { return realLocalTime(); }

bool InteractiveHost::keepMessageScreen() {
    pc_->keyboard.clear();
    heldKeys_.clear();
    checksSincePaced_ = kNotTracking;
    while (!endRequest_ && pc_->keyboard.empty()) wait(MonotonicClock::now() + kLongestWait, true);
    return false;
}

}  // namespace kiertola::frontends
