/*
 * Counts pulses and works out the frequency from the counts when asked, so rounding errors do not
 * pile up pulse by pulse.
 */
#include "devices/sim/receiver.h"

#include <cstdio>

#include "devices/state_lines.h"

namespace kiertola::devices::sim {

Receiver::Receiver(double tuningStepMHz, double startMHz) : stepMHz_(tuningStepMHz), tunedMHz_(startMHz) {}

void Receiver::tuningPulse(TuningDirection direction) {
    if (direction == TuningDirection::Up)
        ++up_;
    else
        ++down_;
}

// The totals run on for the panel; just the point from which the difference is taken moves.
void Receiver::tuneTo(double mhz) {
    tunedMHz_ = mhz;
    upAtTune_ = up_;
    downAtTune_ = down_;
}

// With a step of 0.001 MHz, tuned to 435.15 and then given 3 pulses up and 1 down, net is 2 and
// the result 435.152.
double Receiver::frequencyMHz() const {
    const std::int64_t net = (up_ - upAtTune_) - (down_ - downAtTune_);
    return tunedMHz_ + static_cast<double>(net) * stepMHz_;
}

void Receiver::appendState(std::vector<std::string>& lines, std::string_view name) const {
    char mhz[32];
    std::snprintf(mhz, sizeof mhz, "%.6f", frequencyMHz());
    lines.push_back(stateLine(name, "pulses_up", std::to_string(up_)));
    lines.push_back(stateLine(name, "pulses_down", std::to_string(down_)));
    lines.push_back(stateLine(name, "mhz", mhz));
}

}  // namespace kiertola::devices::sim
