#pragma once
// Where the Hamlib unit's two sides meet: the program's thread, which only
// writes and reads the unit's registers, and one worker thread for each
// controller, which alone makes the Hamlib calls. Everything here is read and
// written under `mutex`, and no Hamlib call is ever made while it is held, so
// the program's thread never waits for a controller.

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "devices/hamlib/rotator_scale.h"
#include "platform/device_notices.h"

namespace kiertola::devices::hamlib {

using Clock = std::chrono::steady_clock;

// A value strobed into an axis goes to the rotator once the unit has had no
// strobe for this long: the 256 strobes of a position ramp, 1 ms apart or
// closer, never do; a command does.
inline constexpr auto kStandTime = std::chrono::milliseconds(50);
// A controller that does not answer is tried again after this long.
inline constexpr auto kRetryInterval = std::chrono::seconds(1);
inline constexpr auto kPositionReadInterval = std::chrono::milliseconds(200);
inline constexpr auto kFrequencyReadInterval = std::chrono::seconds(1);

// The receiver is the rig of rig=; the transmitter the second rig of
// uplink=MODEL@DEVICE (with uplink=split the receiver's rig transmits too).
enum class Controller { Rotator, Receiver, Transmitter };

struct ControllerState {
    std::string name;           // "2@localhost:4533"
    bool configured = false;    // the option names it
    bool answers = false;
    bool tried = false;         // the first connection attempt is over
    bool everLost = false;      // it stopped answering, or never answered, during the run
    std::string trouble;        // why it did not answer the last time it did not
};

// Configured and tried, and it did not answer.
inline bool silent(const ControllerState& state) { return state.configured && state.tried && !state.answers; }

struct CallTime {
    long count = 0;
    double totalMs = 0;
    double longestMs = 0;
    void add(double ms) {
        ++count;
        totalMs += ms;
        if (ms > longestMs) longestMs = ms;
    }
};

// A frequency the rigs are kept on: the receiver's or the transmitter's.
struct TunedFrequency {
    std::optional<double> wantedHz;  // where the program wants it; none: left alone
    std::optional<double> tunedHz;   // what its rig was sent last since it answered
    std::optional<double> readHz;    // what its rig said last
    CallTime tunings, reads;

    // The tuning not yet sent.
    bool waiting() const { return wantedHz && wantedHz != tunedHz; }
    // Sent, and read back so; or nothing wanted.
    bool settled() const;
};

struct Exchange {
    std::mutex mutex;
    std::condition_variable rotatorWake;
    std::condition_variable receiverWake;
    std::condition_variable transmitterWake;
    std::condition_variable changed;  // a controller answered, was read or was set
    bool stopping = false;
    platform::DeviceNotices* notices = nullptr;

    // The program's side: the axes' latches and the switches.
    std::array<int, 2> latched{-1, -1};
    std::array<bool, 2> latchedWhileAnswering{false, false};
    Clock::time_point lastStrobe{};
    std::array<bool, 2> manual{false, false};

    // The rotator's side.
    ControllerState rotator;
    std::optional<Direction> position;   // as last read, azimuth 0..360
    std::array<int, 2> commanded{-1, -1};  // the values last sent, -1: none since it answered
    bool rotatorDone = false;

    // The tuning pulses, counted as the station's unit counts them; the
    // rigs are tuned where the program says (platform::RadioTuning).
    std::int64_t pulsesUp = 0;
    std::int64_t pulsesDown = 0;

    // The rigs' side.
    ControllerState receiver;
    ControllerState transmitter;  // configured with a second rig only
    TunedFrequency receive;
    TunedFrequency transmit;
    bool receiverDone = false;
    bool transmitterDone = false;

    // Time spent in Hamlib calls, by the workers (the tunings' in TunedFrequency).
    CallTime positionReads, turns, connections;

    ControllerState& state(Controller controller);
    const ControllerState& state(Controller controller) const;
    std::condition_variable& wake(Controller controller);
    bool& done(Controller controller);
    // Whether an axis's latched value is meant for the rotator: in automatic
    // control and strobed while it answered.
    bool commandMeant(std::size_t axis) const {
        return !manual[axis] && latched[axis] >= 0 && latchedWhileAnswering[axis];
    }
    // And not yet sent.
    bool commandWaiting(std::size_t axis) const { return commandMeant(axis) && latched[axis] != commanded[axis]; }
};

// Tells the operator (Exchange::notices) how the controllers stand, after
// `changed` stopped or started answering, in a text that fits the row:
// "Hamlib: rotaattori ei vastaa (Communication timed out), yritetään
// uudelleen", "Hamlib: rotaattori eikä rigi vastaa, yritetään uudelleen",
// "Hamlib: rotaattori, rigi eikä lähetin vastaa, ...", "Hamlib: rigi vastaa
// taas" (the transmitter is the second rig of uplink=MODEL@DEVICE). Standard error names the devices.
void tellOperator(Exchange& exchange, Controller changed);

}  // namespace kiertola::devices::hamlib
