/*
 * Keeps a position with the time it belongs to and computes the travel since then in one step, so
 * no regular ticks are needed. positionAt() computes and advanceTo() stores; the comparator uses
 * the stored position, so callers must advance first.
 */
#include "devices/sim/rotator.h"

#include <algorithm>
#include <cmath>

namespace kiertola::devices::sim {

namespace {

constexpr double kHalfStep = 0.5;

}  // namespace

Rotator::Rotator(double lowStop, double highStop, double rawPerSecond, double position)
    : lowStop_(lowStop), highStop_(highStop), rawPerSecond_(rawPerSecond), position_(0) {
    position_ = clamped(position);
}

double Rotator::clamped(double raw) const { return std::clamp(raw, lowStop_, highStop_); }

double Rotator::positionAt(std::int64_t milliseconds, bool driven) const {
    if (!driven || !latched_ || !movedAt_ || milliseconds <= *movedAt_ || rawPerSecond_ <= 0) return position_;
    const double travel = rawPerSecond_ * static_cast<double>(milliseconds - *movedAt_) / 1000.0;
    const double goal = clamped(*latched_);
    // Arrival gives the goal itself, so there is no overshoot: 3 raw/s for 2 s is a travel of 6,
    // which takes 100 to 104 for a goal of 104, but to 106 for 120.
    if (std::abs(goal - position_) <= travel) return goal;
    return position_ + (goal > position_ ? travel : -travel);
}

void Rotator::advanceTo(std::int64_t milliseconds, bool driven) {
    position_ = positionAt(milliseconds, driven);
    movedAt_ = milliseconds;  // a clock set back starts again from there
}

// Compares with the latched value, not the clamped goal: with the high stop at 240 and 250
// latched, the rotator rests at 240 and this stays false.
bool Rotator::atLatchedValue() const { return latched_ && std::abs(position_ - *latched_) <= kHalfStep; }

void Rotator::place(double raw) { position_ = clamped(raw); }

void Rotator::setStops(double lowStop, double highStop) {
    lowStop_ = lowStop;
    highStop_ = highStop;
    position_ = clamped(position_);
}

}  // namespace kiertola::devices::sim
