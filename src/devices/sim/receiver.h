#pragma once
// The simulated receiver behind the interface unit's tuning lines: every up
// pulse moves it one tuning step up, every down pulse one step down, from the
// frequency it was last tuned to: at first the one the operator tunes it to
// before the program starts (435.15 MHz), later the one a CAT command sets
// on the transceiver it is part of.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devices/panel_device.h"
#include "devices/sim/interface_unit.h"

namespace kiertola::devices::sim {

inline constexpr double kReceiverStartMHz = 435.15;

class Receiver final : public TuningListener, public PanelDevice {
public:
    // The tuning step comes from the station's configuration (MHz a pulse).
    explicit Receiver(double tuningStepMHz, double startMHz = kReceiverStartMHz);

    void tuningPulse(TuningDirection direction) override;
    // Set to a frequency by a CAT command; the pulses count from there.
    void tuneTo(double mhz);

    double frequencyMHz() const;
    std::int64_t pulsesUp() const { return up_; }
    std::int64_t pulsesDown() const { return down_; }

    // "rx_pulses_up N", "rx_pulses_down N", "rx_mhz 435.150000" (the name is "rx").
    void appendState(std::vector<std::string>& lines, std::string_view name) const override;

private:
    double stepMHz_;
    double tunedMHz_;
    std::int64_t up_ = 0, down_ = 0;          // every pulse since the start
    std::int64_t upAtTune_ = 0, downAtTune_ = 0;  // the counts when it was last tuned
};

}  // namespace kiertola::devices::sim
