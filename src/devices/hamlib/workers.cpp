#include "devices/hamlib/workers.h"

#include <cmath>

namespace kiertola::devices::hamlib {

namespace {

// Why an answer is taken as none: the controller's words for no value it can give.
const LinkError kImpossibleTravel{"impossible travel"};
const LinkError kImpossiblePosition{"impossible position"};
const LinkError kImpossibleFrequency{"impossible frequency"};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A call made with the lock let go, its time kept.
template <typename Call>
auto unlocked(std::unique_lock<std::mutex>& lock, CallTime& time, Call call) {
    lock.unlock();
    const Clock::time_point start = Clock::now();
    auto result = call();
    const double took = millisecondsSince(start);
    lock.lock();
    time.add(took);
    return result;
}

void noteTrouble(ControllerState& state, const LinkError& error) {
    state.answers = false;
    state.everLost = true;
    state.trouble = error.reason;
}

}  // namespace

// ---- both ----

ControllerState& ControllerWorker::state() {
    return controller_ == Controller::Rotator ? exchange_->rotator : exchange_->receiver;
}

std::condition_variable& ControllerWorker::wake() {
    return controller_ == Controller::Rotator ? exchange_->rotatorWake : exchange_->receiverWake;
}

void ControllerWorker::run() {
    Exchange& x = *exchange_;
    std::unique_lock lock(x.mutex);
    while (!x.stopping) {
        const Clock::time_point now = Clock::now();
        if (!connected_) {
            if (now >= nextAttempt_)
                connect(lock);
            else
                wake().wait_until(lock, nextAttempt_);
        } else if (!work(lock, now)) {
            wake().wait_until(lock, nextWork());
        }
    }
    if (connected_) flush(lock);
    lock.unlock();
    close();
    lock.lock();
    (controller_ == Controller::Rotator ? x.rotatorDone : x.receiverDone) = true;
    x.changed.notify_all();
}

void ControllerWorker::connect(std::unique_lock<std::mutex>& lock) {
    Exchange& x = *exchange_;
    std::optional<LinkError> failed = open(lock);
    if (!failed) failed = read(lock);  // connected is not yet answering
    if (failed) {
        lock.unlock();
        close();
        lock.lock();
    }
    ControllerState& controller = state();
    const bool first = !controller.tried;
    controller.tried = true;
    if (failed) {
        const bool news = first || controller.trouble != failed->reason;
        noteTrouble(controller, *failed);
        nextAttempt_ = Clock::now() + kRetryInterval;
        if (news) tellOperator(x, controller_);
    } else {
        connected_ = true;
        controller.answers = true;
        if (controller.everLost) tellOperator(x, controller_);
    }
    x.changed.notify_all();
}

void ControllerWorker::lose(std::unique_lock<std::mutex>& lock, const LinkError& error) {
    Exchange& x = *exchange_;
    lock.unlock();
    close();
    lock.lock();
    connected_ = false;
    noteTrouble(state(), error);
    nextAttempt_ = Clock::now() + kRetryInterval;
    tellOperator(x, controller_);
    x.changed.notify_all();
}

// ---- the rotator ----

std::optional<LinkError> RotatorWorker::open(std::unique_lock<std::mutex>& lock) {
    Exchange& x = exchange();
    const auto opened = unlocked(lock, x.connections, [this] { return link_->open(); });
    if (opened.isError()) return opened.error();
    if (!plausibleTravel(*opened)) return kImpossibleTravel;
    travel_ = *opened;
    held_ = heldTravel(travel_, scale_);
    x.commanded = {-1, -1};  // sent again: it may have been turned meanwhile
    return std::nullopt;
}

bool RotatorWorker::work(std::unique_lock<std::mutex>& lock, Clock::time_point now) {
    if (now - exchange().lastStrobe >= kStandTime) {
        if (const auto command = wantedCommand()) {
            turn(lock, *command);
            return true;
        }
    }
    if (now < nextRead_) return false;
    if (const auto failed = read(lock)) lose(lock, *failed);
    return true;
}

Clock::time_point RotatorWorker::nextWork() const {
    const Exchange& x = exchange();
    for (std::size_t i = 0; i < x.latched.size(); ++i)
        if (x.commandWaiting(i)) return std::min(nextRead_, x.lastStrobe + kStandTime);
    return nextRead_;
}

void RotatorWorker::flush(std::unique_lock<std::mutex>& lock) {
    if (const auto command = wantedCommand()) turn(lock, *command);
}

std::optional<LinkError> RotatorWorker::read(std::unique_lock<std::mutex>& lock) {
    Exchange& x = exchange();
    const auto answer = unlocked(lock, x.positionReads, [this] { return link_->position(); });
    if (answer.isError() || !withinTravel(*answer, held_, kAnswerMarginDegrees)) {
        x.position.reset();
        return answer.isError() ? answer.error() : kImpossiblePosition;
    }
    pointing_ = *answer;
    x.position = Direction{aroundCircle(answer->azimuth), answer->elevation};
    nextRead_ = Clock::now() + kPositionReadInterval;
    x.changed.notify_all();
    return std::nullopt;
}

void RotatorWorker::turn(std::unique_lock<std::mutex>& lock, const Command& command) {
    Exchange& x = exchange();
    // Made of the controller's answers, which were checked; should one still
    // give a direction beyond the travel, it is not sent.
    if (!withinTravel(command.direction, held_)) {
        x.position.reset();
        return lose(lock, kImpossiblePosition);
    }
    const auto failed = unlocked(lock, x.turns, [&] { return link_->turnTo(command.direction); });
    if (failed) {
        x.position.reset();
        return lose(lock, *failed);
    }
    x.commanded = command.values;
    nextRead_ = Clock::now();  // where it goes, soon
    x.changed.notify_all();
}

std::optional<RotatorWorker::Command> RotatorWorker::wantedCommand() {
    Exchange& x = exchange();
    if (!x.position) return std::nullopt;  // where a held axis points is not known yet
    std::array<int, 2> values = x.commanded;
    bool changed = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (x.manual[i]) {
            // In hand control the axis is left where it points; back in
            // automatic control its latched value goes out again.
            x.commanded[i] = values[i] = -1;
            continue;
        }
        if (!x.commandWaiting(i)) continue;
        values[i] = x.latched[i];
        changed = true;
    }
    if (!changed) return std::nullopt;
    const Direction held = *x.position;
    const double azimuth = values[0] >= 0 ? degreesOfValue(scale_, Axis::Azimuth, values[0]) : held.azimuth;
    const double elevation = values[1] >= 0 ? degreesOfValue(scale_, Axis::Elevation, values[1]) : held.elevation;
    return Command{{controllerAzimuth(azimuth, travel_, pointing_.azimuth), controllerElevation(elevation, travel_)},
                   values};
}

// ---- the receiver ----

std::optional<LinkError> ReceiverWorker::open(std::unique_lock<std::mutex>& lock) {
    Exchange& x = exchange();
    const auto failed = unlocked(lock, x.connections, [this] { return link_->open(); });
    if (!failed) x.tunedPulses.reset();  // tuned afresh: it may have been turned meanwhile
    return failed;
}

bool ReceiverWorker::work(std::unique_lock<std::mutex>& lock, Clock::time_point now) {
    Exchange& x = exchange();
    if (x.burstOpen && now - x.lastPulse >= kBurstQuiet) x.burstOpen = false;
    if (!x.burstOpen && x.tunedPulses != x.pulseSum()) {
        tune(lock, x.pulseSum());
        return true;
    }
    if (now < nextRead_) return false;
    if (const auto failed = read(lock)) lose(lock, *failed);
    return true;
}

Clock::time_point ReceiverWorker::nextWork() const {
    const Exchange& x = exchange();
    return x.burstOpen ? std::min(nextRead_, x.lastPulse + kBurstQuiet) : nextRead_;
}

void ReceiverWorker::flush(std::unique_lock<std::mutex>& lock) {
    const Exchange& x = exchange();
    if (x.tunedPulses != x.pulseSum()) tune(lock, x.pulseSum());
}

void ReceiverWorker::tune(std::unique_lock<std::mutex>& lock, std::int64_t pulseSum) {
    Exchange& x = exchange();
    const double hertz = startHz_ + static_cast<double>(pulseSum) * stepHz_;
    const auto failed = unlocked(lock, x.tunings, [&] { return link_->tuneTo(hertz); });
    if (failed) {
        x.receiverHz.reset();
        return lose(lock, *failed);
    }
    x.tunedPulses = pulseSum;
    x.tunedHz = hertz;
    nextRead_ = Clock::now();  // what it says, soon
    x.changed.notify_all();
}

std::optional<LinkError> ReceiverWorker::read(std::unique_lock<std::mutex>& lock) {
    Exchange& x = exchange();
    const auto answer = unlocked(lock, x.frequencyReads, [this] { return link_->frequencyHz(); });
    if (answer.isError() || !(std::isfinite(*answer) && *answer > 0)) {
        x.receiverHz.reset();
        return answer.isError() ? answer.error() : kImpossibleFrequency;
    }
    x.receiverHz = *answer;
    nextRead_ = Clock::now() + kFrequencyReadInterval;
    x.changed.notify_all();
    return std::nullopt;
}

}  // namespace kiertola::devices::hamlib
