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
// A rig: whenever the program has told another frequency than its rig was
// last sent, and whenever the rig answers again, it is tuned there, one
// command a frequency; what it is on is read back every second. The
// receiver's rig tunes the receive frequency on its current VFO, and with
// uplink=split the transmit frequency on its transmit VFO; the second rig of
// uplink=MODEL@DEVICE the transmit frequency on its current VFO.
//
// A controller answers once it has been connected and has answered a read,
// and as long as every call succeeds. A call that fails, or whose answer is
// no value a controller can give (a position that is not finite or lies more
// than kAnswerMarginDegrees beyond the travel, a travel no rotator has, a
// frequency that is not finite or not positive), loses it: the connection is
// dropped, the operator told, and a fresh one tried every kRetryInterval.

#include <memory>
#include <vector>

#include "devices/hamlib/exchange.h"
#include "devices/hamlib/links.h"

namespace kiertola::devices::hamlib {

// What both workers do: the loop of connecting, working and waiting, and
// the bookkeeping of a controller that answers, does not, or stops.
class ControllerWorker {
public:
    virtual ~ControllerWorker() = default;
    // Until the exchange says stop; then what is still to be sent goes once.
    void run();

protected:
    ControllerWorker(std::shared_ptr<Exchange> exchange, Controller controller)
        : exchange_(std::move(exchange)), controller_(controller) {}

    // Connects, with the lock let go; the failure, if it does not answer.
    virtual std::optional<LinkError> open(std::unique_lock<std::mutex>& lock) = 0;
    // The controller's regular read, its answer checked and kept; the failure,
    // if there is no answer or no possible one.
    virtual std::optional<LinkError> read(std::unique_lock<std::mutex>& lock) = 0;
    // One piece of work due now; false when there is none.
    virtual bool work(std::unique_lock<std::mutex>& lock, Clock::time_point now) = 0;
    // When work comes due, without news from the program's side.
    virtual Clock::time_point nextWork() const = 0;
    // Before the end: what is still to be sent.
    virtual void flush(std::unique_lock<std::mutex>& lock) = 0;
    virtual void close() = 0;
    // A call failed: the controller is taken to be gone, tried again later.
    void lose(std::unique_lock<std::mutex>& lock, const LinkError& error);

    Exchange& exchange() { return *exchange_; }
    const Exchange& exchange() const { return *exchange_; }
    Clock::time_point nextRead_{};

private:
    void connect(std::unique_lock<std::mutex>& lock);
    ControllerState& state();
    std::condition_variable& wake();

    std::shared_ptr<Exchange> exchange_;
    Controller controller_;
    bool connected_ = false;
    Clock::time_point nextAttempt_{};
};

class RotatorWorker final : public ControllerWorker {
public:
    RotatorWorker(std::shared_ptr<Exchange> exchange, std::unique_ptr<RotatorLink> link, RotatorScale scale)
        : ControllerWorker(std::move(exchange), Controller::Rotator), link_(std::move(link)),
          scale_(std::move(scale)) {}

private:
    struct Command {
        Direction direction;  // the controller's degrees
        std::array<int, 2> values;
    };
    std::optional<LinkError> open(std::unique_lock<std::mutex>& lock) override;
    std::optional<LinkError> read(std::unique_lock<std::mutex>& lock) override;
    bool work(std::unique_lock<std::mutex>& lock, Clock::time_point now) override;
    Clock::time_point nextWork() const override;
    void flush(std::unique_lock<std::mutex>& lock) override;
    void close() override { link_->close(); }
    void turn(std::unique_lock<std::mutex>& lock, const Command& command);
    // The command the latches ask for, standing or not; none when the rotator has it.
    std::optional<Command> wantedCommand();

    std::unique_ptr<RotatorLink> link_;
    RotatorScale scale_;
    Travel travel_;       // as the controller tells it
    Travel held_;         // what the unit holds the rotator to (heldTravel)
    Direction pointing_;  // the controller's degrees, as last read
};

class RigWorker final : public ControllerWorker {
public:
    enum class Vfo { Current, SplitTransmit };
    struct Tuning {
        TunedFrequency Exchange::*frequency;
        Vfo vfo;
    };
    RigWorker(std::shared_ptr<Exchange> exchange, Controller controller, std::unique_ptr<ReceiverLink> link,
              std::vector<Tuning> tunings)
        : ControllerWorker(std::move(exchange), controller), link_(std::move(link)), tunings_(std::move(tunings)) {}

private:
    std::optional<LinkError> open(std::unique_lock<std::mutex>& lock) override;
    std::optional<LinkError> read(std::unique_lock<std::mutex>& lock) override;
    bool work(std::unique_lock<std::mutex>& lock, Clock::time_point now) override;
    Clock::time_point nextWork() const override { return nextRead_; }
    void flush(std::unique_lock<std::mutex>& lock) override;
    void close() override { link_->close(); }
    void tune(std::unique_lock<std::mutex>& lock, const Tuning& tuning, double hertz);
    TunedFrequency& frequencyOf(const Tuning& tuning) { return exchange().*tuning.frequency; }

    std::unique_ptr<ReceiverLink> link_;
    std::vector<Tuning> tunings_;
};

}  // namespace kiertola::devices::hamlib
