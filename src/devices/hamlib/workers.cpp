#include "devices/hamlib/workers.h"

namespace kiertola::devices::hamlib {

namespace {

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

// ---- the rotator ----

void RotatorWorker::run() {
    Exchange& x = *exchange_;
    std::unique_lock lock(x.mutex);
    while (!x.stopping) {
        const Clock::time_point now = Clock::now();
        if (!connected_) {
            if (now >= nextAttempt_) {
                connect(lock);
            } else {
                x.rotatorWake.wait_until(lock, nextAttempt_);
            }
            continue;
        }
        if (now - x.lastStrobe >= kStandTime) {
            if (const auto command = wantedCommand()) {
                turn(lock, *command);
                continue;
            }
        }
        if (now >= nextRead_) {
            readPosition(lock);
            continue;
        }
        x.rotatorWake.wait_until(lock, std::min(nextRead_, standingUntil()));
    }
    if (connected_) {
        if (const auto command = wantedCommand()) turn(lock, *command);
    }
    lock.unlock();
    link_->close();
    lock.lock();
    x.rotatorDone = true;
    x.changed.notify_all();
}

void RotatorWorker::connect(std::unique_lock<std::mutex>& lock) {
    Exchange& x = *exchange_;
    const auto opened = unlocked(lock, x.connections, [this] { return link_->open(); });
    const bool first = !x.rotator.tried;
    x.rotator.tried = true;
    if (opened.isError()) {
        const bool news = first || x.rotator.trouble != opened.error().reason;
        noteTrouble(x.rotator, opened.error());
        nextAttempt_ = Clock::now() + kRetryInterval;
        if (news) tellOperator(x, Controller::Rotator);
    } else {
        connected_ = true;
        travel_ = *opened;
        x.rotator.answers = true;
        x.commanded = {-1, -1};
        nextRead_ = Clock::now();
        if (x.rotator.everLost) tellOperator(x, Controller::Rotator);
    }
    x.changed.notify_all();
}

void RotatorWorker::readPosition(std::unique_lock<std::mutex>& lock) {
    Exchange& x = *exchange_;
    const auto read = unlocked(lock, x.positionReads, [this] { return link_->position(); });
    if (read.isError()) return lose(lock, read.error());
    pointing_ = *read;
    x.position = Direction{aroundCircle(read->azimuth), read->elevation};
    nextRead_ = Clock::now() + kPositionReadInterval;
    x.changed.notify_all();
}

void RotatorWorker::turn(std::unique_lock<std::mutex>& lock, const Command& command) {
    Exchange& x = *exchange_;
    const auto failed = unlocked(lock, x.turns, [&] { return link_->turnTo(command.direction); });
    if (failed) return lose(lock, *failed);
    x.commanded = command.values;
    nextRead_ = Clock::now();  // where it goes, soon
    x.changed.notify_all();
}

void RotatorWorker::lose(std::unique_lock<std::mutex>& lock, const LinkError& error) {
    Exchange& x = *exchange_;
    lock.unlock();
    link_->close();
    lock.lock();
    connected_ = false;
    x.position.reset();
    noteTrouble(x.rotator, error);
    nextAttempt_ = Clock::now() + kRetryInterval;
    tellOperator(x, Controller::Rotator);
    x.changed.notify_all();
}

std::optional<RotatorWorker::Command> RotatorWorker::wantedCommand() {
    Exchange& x = *exchange_;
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
        if (x.latched[i] < 0 || !x.latchedWhileAnswering[i] || x.latched[i] == values[i]) continue;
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

Clock::time_point RotatorWorker::standingUntil() const {
    const Exchange& x = *exchange_;
    for (std::size_t i = 0; i < x.latched.size(); ++i)
        if (!x.manual[i] && x.latched[i] >= 0 && x.latchedWhileAnswering[i] && x.latched[i] != x.commanded[i])
            return x.lastStrobe + kStandTime;
    return Clock::time_point::max();
}

// ---- the receiver ----

void ReceiverWorker::run() {
    Exchange& x = *exchange_;
    std::unique_lock lock(x.mutex);
    while (!x.stopping) {
        const Clock::time_point now = Clock::now();
        if (!connected_) {
            if (now >= nextAttempt_) {
                connect(lock);
            } else {
                x.receiverWake.wait_until(lock, nextAttempt_);
            }
            continue;
        }
        if (x.burstOpen && now - x.lastPulse >= kBurstQuiet) x.burstOpen = false;
        if (!x.burstOpen && x.tunedPulses != x.pulseSum()) {
            tune(lock, x.pulseSum());
            continue;
        }
        if (now >= nextRead_) {
            readFrequency(lock);
            continue;
        }
        x.receiverWake.wait_until(lock, x.burstOpen ? std::min(nextRead_, x.lastPulse + kBurstQuiet) : nextRead_);
    }
    if (connected_ && x.tunedPulses != x.pulseSum()) tune(lock, x.pulseSum());
    lock.unlock();
    link_->close();
    lock.lock();
    x.receiverDone = true;
    x.changed.notify_all();
}

void ReceiverWorker::connect(std::unique_lock<std::mutex>& lock) {
    Exchange& x = *exchange_;
    const auto failed = unlocked(lock, x.connections, [this] { return link_->open(); });
    const bool first = !x.receiver.tried;
    x.receiver.tried = true;
    if (failed) {
        const bool news = first || x.receiver.trouble != failed->reason;
        noteTrouble(x.receiver, *failed);
        nextAttempt_ = Clock::now() + kRetryInterval;
        if (news) tellOperator(x, Controller::Receiver);
    } else {
        connected_ = true;
        x.receiver.answers = true;
        x.tunedPulses.reset();  // tuned afresh: it may have been turned meanwhile
        nextRead_ = Clock::now();
        if (x.receiver.everLost) tellOperator(x, Controller::Receiver);
    }
    x.changed.notify_all();
}

void ReceiverWorker::tune(std::unique_lock<std::mutex>& lock, std::int64_t pulseSum) {
    Exchange& x = *exchange_;
    const double hertz = startHz_ + static_cast<double>(pulseSum) * stepHz_;
    const auto failed = unlocked(lock, x.tunings, [&] { return link_->tuneTo(hertz); });
    if (failed) return lose(lock, *failed);
    x.tunedPulses = pulseSum;
    x.tunedHz = hertz;
    nextRead_ = Clock::now();  // what it says, soon
    x.changed.notify_all();
}

void ReceiverWorker::readFrequency(std::unique_lock<std::mutex>& lock) {
    Exchange& x = *exchange_;
    const auto read = unlocked(lock, x.frequencyReads, [this] { return link_->frequencyHz(); });
    if (read.isError()) return lose(lock, read.error());
    x.receiverHz = *read;
    nextRead_ = Clock::now() + kFrequencyReadInterval;
    x.changed.notify_all();
}

void ReceiverWorker::lose(std::unique_lock<std::mutex>& lock, const LinkError& error) {
    Exchange& x = *exchange_;
    lock.unlock();
    link_->close();
    lock.lock();
    connected_ = false;
    x.receiverHz.reset();
    noteTrouble(x.receiver, error);
    nextAttempt_ = Clock::now() + kRetryInterval;
    tellOperator(x, Controller::Receiver);
    x.changed.notify_all();
}

}  // namespace kiertola::devices::hamlib
