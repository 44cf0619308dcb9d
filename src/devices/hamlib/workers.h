#pragma once
// The Hamlib unit's two worker threads' work: each connects its controller,
// tries again while it does not answer, and exchanges values with the
// program's side through the Exchange. Only they make Hamlib calls, always
// with the exchange's lock let go.
//
// The rotator: every kPositionReadInterval its position is read for the
// comparators; once the unit has had no strobe for kStandTime, every axis
// whose latched value differs from what the rotator was last sent, strobed
// while it answered and not in manual control, goes out, both axes in one
// command (an axis without one is held where it points).
//
// The receiver: at every end of a burst of tuning pulses, and whenever it
// answers again, it is tuned to the start frequency plus the pulse sum times
// the tuning step: one command a burst.

#include <memory>

#include "devices/hamlib/exchange.h"
#include "devices/hamlib/links.h"

namespace kiertola::devices::hamlib {

class RotatorWorker {
public:
    RotatorWorker(std::shared_ptr<Exchange> exchange, std::unique_ptr<RotatorLink> link, RotatorScale scale)
        : exchange_(std::move(exchange)), link_(std::move(link)), scale_(std::move(scale)) {}
    // Until the exchange says stop; then what is still to be sent goes once.
    void run();

private:
    struct Command {
        Direction direction;  // the controller's degrees
        std::array<int, 2> values;
    };
    void connect(std::unique_lock<std::mutex>& lock);
    void readPosition(std::unique_lock<std::mutex>& lock);
    void turn(std::unique_lock<std::mutex>& lock, const Command& command);
    void lose(std::unique_lock<std::mutex>& lock, const LinkError& error);
    // The command the latches ask for, standing or not; none when the rotator has it.
    std::optional<Command> wantedCommand();
    Clock::time_point standingUntil() const;

    std::shared_ptr<Exchange> exchange_;
    std::unique_ptr<RotatorLink> link_;
    RotatorScale scale_;
    bool connected_ = false;
    Travel travel_;
    Direction pointing_;  // the controller's degrees, as last read
    Clock::time_point nextAttempt_{};
    Clock::time_point nextRead_{};
};

class ReceiverWorker {
public:
    ReceiverWorker(std::shared_ptr<Exchange> exchange, std::unique_ptr<ReceiverLink> link, double startHz,
                   double stepHz)
        : exchange_(std::move(exchange)), link_(std::move(link)), startHz_(startHz), stepHz_(stepHz) {}
    void run();

private:
    void connect(std::unique_lock<std::mutex>& lock);
    void tune(std::unique_lock<std::mutex>& lock, std::int64_t pulseSum);
    void readFrequency(std::unique_lock<std::mutex>& lock);
    void lose(std::unique_lock<std::mutex>& lock, const LinkError& error);

    std::shared_ptr<Exchange> exchange_;
    std::unique_ptr<ReceiverLink> link_;
    double startHz_;
    double stepHz_;
    bool connected_ = false;
    Clock::time_point nextAttempt_{};
    Clock::time_point nextRead_{};
};

}  // namespace kiertola::devices::hamlib
