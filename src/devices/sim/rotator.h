#pragma once
// One simulated rotator: a motor turning the antenna and a potentiometer that
// reports where it stands, on the interface unit's raw 0..255 scale. Between
// its end stops it turns at a fixed speed towards the value latched for its
// axis, and stops there; in manual mode, with the unit not ready, or with no
// value latched yet, the motor is off. Its comparator answers while the
// potentiometer reads within half a raw step of the latched value, so the
// band in which it says "there" is one raw step wide.
//
// Time is whatever the unit's clock says, in milliseconds: the rotator is
// moved on by the time that passed whenever the unit looks at it.

#include <cstdint>
#include <optional>

namespace kiertola::devices::sim {

class Rotator {
public:
    // The stops in raw values, the speed in raw steps per second, the start position.
    Rotator(double lowStop, double highStop, double rawPerSecond, double position);

    // Moves the rotator on to the given time. A clock that went back moves nothing.
    void advanceTo(std::int64_t milliseconds, bool driven);
    // Where it will stand at that time, without moving it.
    double positionAt(std::int64_t milliseconds, bool driven) const;

    void latch(int value) { latched_ = value; }
    std::optional<int> latched() const { return latched_; }
    bool atLatchedValue() const;

    double position() const { return position_; }
    // Turned by hand: at once, as far as the stops allow.
    void place(double raw);
    // 0: a stuck rotator.
    void setSpeed(double rawPerSecond) { rawPerSecond_ = rawPerSecond; }
    double speed() const { return rawPerSecond_; }
    void setStops(double lowStop, double highStop);

private:
    double clamped(double raw) const;

    double lowStop_;
    double highStop_;
    double rawPerSecond_;
    double position_;
    std::optional<int> latched_;
    std::optional<std::int64_t> movedAt_;  // the time the position belongs to
};

}  // namespace kiertola::devices::sim
