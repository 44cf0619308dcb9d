#pragma once
// The simulated rotator and tuning interface unit on the parallel port.
//
// For now this is the seam only: the unit latches what the program writes to
// the data and control registers and its status lines say "switched off"
// (not ready for automatic control, comparator low, not in manual mode), the
// same as a station without the unit as far as the program can tell. The
// rotators that turn at finite speed, the comparators, the switches and the
// receiver that counts tuning pulses are built on this class.

#include "devices/parallel_port.h"

namespace kiertola::devices::sim {

class InterfaceUnit final : public ParallelPortDevice {
public:
    void appendState(std::vector<std::string>& lines, std::string_view name) const override;

protected:
    std::uint8_t status() override { return 0; }
};

}  // namespace kiertola::devices::sim
