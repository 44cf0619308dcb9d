/*
 * Runs one controller per worker: run connects, asks work for one step at a time and sleeps when
 * there is none. Wanted values come in through the Exchange, go out through a link, and the
 * answers are put back there for the other threads. The exchange's mutex is held throughout except
 * around link calls, so whatever was read before a call may have changed after it. Methods given
 * the lock expect it held and return with it held. A failed step ends in lose, which sends run
 * back to connecting.
 */
#include "devices/hamlib/workers.h"

#include <algorithm>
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
    // Taken before locking again, so that waiting for the mutex does not count as the controller's
    // time; the sum itself is changed under the lock.
    const double took = millisecondsSince(start);
    lock.lock();
    time.add(took);
    return result;
}

void noteTrouble(ControllerState& state, const LinkError& error) {
    state.answers = false;
    // Not cleared when the controller answers again: connect reads it to decide whether a success
    // is worth telling.
    state.everLost = true;
    state.trouble = error.reason;
}

}  // namespace

// ---- both ----

ControllerState& ControllerWorker::state() { return exchange_->state(controller_); }

std::condition_variable& ControllerWorker::wake() { return exchange_->wake(controller_); }

// Each pass looks at everything afresh, so an early or spurious wake-up does no harm. A stop is
// noticed between steps, not during a call.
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
    // A failure in here closes the link through lose, and the close below then comes a second
    // time; a link has to bear being closed when it is not open.
    if (connected_) flush(lock);
    lock.unlock();
    close();
    lock.lock();
    // Set only after the close, so whoever sees it knows that this worker makes no more calls.
    x.done(controller_) = true;
    x.changed.notify_all();
}

void ControllerWorker::connect(std::unique_lock<std::mutex>& lock) {
    Exchange& x = *exchange_;
    std::optional<LinkError> failed = open(lock);
    // read hands its failure back instead of calling lose itself, so that here it counts as a
    // failed attempt and not as a lost connection.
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
        // Compared before noteTrouble overwrites the old reason. A controller that fails with "IO
        // error" on every attempt is reported once; another reason is reported again.
        const bool news = first || controller.trouble != failed->reason;
        noteTrouble(controller, *failed);
        nextAttempt_ = Clock::now() + kRetryInterval;
        if (news) tellOperator(x, controller_);
    } else {
        connected_ = true;
        controller.answers = true;
        // A controller that answers at the first attempt is not announced, only one that comes
        // back after a failure.
        if (controller.everLost) tellOperator(x, controller_);
    }
    x.changed.notify_all();
}

// For a controller that was connected. Clearing connected_ makes run wait for nextAttempt_ and
// connect again; the operator is told each time, whatever the reason.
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
    // A command goes before a read that is also due, but not while strobes still come in, as the
    // latches may be halfway through a change.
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
    // The stand time is not waited for here, as no later pass would send the command.
    if (const auto command = wantedCommand()) turn(lock, *command);
}

std::optional<LinkError> RotatorWorker::read(std::unique_lock<std::mutex>& lock) {
    Exchange& x = exchange();
    const auto answer = unlocked(lock, x.positionReads, [this] { return link_->position(); });
    if (answer.isError() || !withinTravel(*answer, held_, kAnswerMarginDegrees)) {
        // Without a position wantedCommand gives nothing, so no turn is built on an old reading.
        x.position.reset();
        return answer.isError() ? answer.error() : kImpossiblePosition;
    }
    // Kept unfolded beside the folded one: a rotator at 400 degrees is published as 40, but the
    // choice of turn needs the 400.
    pointing_ = *answer;
    x.position = Direction{aroundCircle(answer->azimuth), answer->elevation};
    // Counted from the end of the call, so a slow controller still gets its pause between reads.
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
    // The values sent, not the latches as they are now: one strobed during the call still differs
    // and goes out next.
    x.commanded = command.values;
    nextRead_ = Clock::now();  // where it goes, soon
    x.changed.notify_all();
}

std::optional<RotatorWorker::Command> RotatorWorker::wantedCommand() {
    Exchange& x = exchange();
    if (!x.position) return std::nullopt;  // where a held axis points is not known yet
    // Starts from what was last sent, so an axis without news keeps its commanded value. After
    // {100, 50}, a new azimuth of 120 gives {120, 50}.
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
    // A value of -1 stands for an axis with nothing sent, which is given its last read position.
    const double azimuth = values[0] >= 0 ? degreesOfValue(scale_, Axis::Azimuth, values[0]) : held.azimuth;
    const double elevation = values[1] >= 0 ? degreesOfValue(scale_, Axis::Elevation, values[1]) : held.elevation;
    // The held azimuth is folded, so the turn nearest to pointing_ is found again: 40 becomes 400
    // for a rotator that stands at 400 in a travel of 0 to 450.
    return Command{{controllerAzimuth(azimuth, travel_, pointing_.azimuth), controllerElevation(elevation, travel_)},
                   values};
}

// ---- a rig ----

std::optional<LinkError> RigWorker::open(std::unique_lock<std::mutex>& lock) {
    Exchange& x = exchange();
    const bool split = std::any_of(tunings_.begin(), tunings_.end(),
                                   [](const Tuning& tuning) { return tuning.vfo == Vfo::SplitTransmit; });
    // Connecting and switching split on are timed as one connection.
    const auto failed = unlocked(lock, x.connections, [&]() -> std::optional<LinkError> {
        if (auto opened = link_->open()) return opened;
        if (!split) return std::nullopt;
        return link_->splitOn();  // a failure closes the connection (connect)
    });
    if (failed) return failed;
    // Tuned afresh: it may have been turned meanwhile.
    for (const Tuning& tuning : tunings_) frequencyOf(tuning).tunedHz.reset();
    return std::nullopt;
}

bool RigWorker::work(std::unique_lock<std::mutex>& lock, Clock::time_point now) {
    for (const Tuning& tuning : tunings_) {
        const TunedFrequency& frequency = frequencyOf(tuning);
        if (frequency.waiting()) {
            // One tuning a pass, the first in the list that waits. The frequency is passed by
            // value because the wanted one may change while the lock is let go.
            tune(lock, tuning, *frequency.wantedHz);
            return true;
        }
    }
    if (now < nextRead_) return false;
    if (const auto failed = read(lock)) lose(lock, *failed);
    return true;
}

void RigWorker::flush(std::unique_lock<std::mutex>& lock) {
    for (const Tuning& tuning : tunings_)
        if (frequencyOf(tuning).waiting()) tune(lock, tuning, *frequencyOf(tuning).wantedHz);
}

void RigWorker::tune(std::unique_lock<std::mutex>& lock, const Tuning& tuning, double hertz) {
    Exchange& x = exchange();
    const auto failed = unlocked(lock, frequencyOf(tuning).tunings, [&] {
        return tuning.vfo == Vfo::SplitTransmit ? link_->splitTuneTo(hertz) : link_->tuneTo(hertz);
    });
    TunedFrequency& frequency = frequencyOf(tuning);
    if (failed) {
        frequency.readHz.reset();
        return lose(lock, *failed);
    }
    // What was sent, even if the program has asked for another frequency during the call.
    frequency.tunedHz = hertz;
    // Any other waiting tuning still goes before this read, since work looks at those first.
    nextRead_ = Clock::now();  // what it says, soon
    x.changed.notify_all();
}

std::optional<LinkError> RigWorker::read(std::unique_lock<std::mutex>& lock) {
    Exchange& x = exchange();
    for (const Tuning& tuning : tunings_) {
        const auto answer = unlocked(lock, frequencyOf(tuning).reads, [&] {
            return tuning.vfo == Vfo::SplitTransmit ? link_->splitFrequencyHz() : link_->frequencyHz();
        });
        TunedFrequency& frequency = frequencyOf(tuning);
        // Written so that a NaN fails as well; zero is refused too.
        if (answer.isError() || !(std::isfinite(*answer) && *answer > 0)) {
            frequency.readHz.reset();
            return answer.isError() ? answer.error() : kImpossibleFrequency;
        }
        frequency.readHz = *answer;
    }
    // Reached only when every frequency was read; after a failure the retry interval sets the pace
    // instead.
    nextRead_ = Clock::now() + kFrequencyReadInterval;
    x.changed.notify_all();
    return std::nullopt;
}

}  // namespace kiertola::devices::hamlib
