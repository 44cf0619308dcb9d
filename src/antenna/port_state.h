#pragma once
// The parallel port that carries the rotator and tuning interface unit: its
// three register addresses and the last axis selection.

#include <cstdint>

namespace kiertola::antenna {

enum class RotatorAxis { Azimuth = 0, Elevation = 1 };

struct ParallelPort {
    std::uint16_t dataPort = 0;     // the command value for the selected axis
    std::uint16_t statusPort = 0;   // dataPort + 1: comparator, manual and ready lines
    std::uint16_t controlPort = 0;  // dataPort + 2: strobe, tuning lines, axis select
    RotatorAxis selectedAxis = RotatorAxis::Azimuth;
    // The control register as the last selectAxis found it, before its change;
    // the tuning pulses put it back afterwards.
    std::uint8_t savedControlByte = 0;
};

}  // namespace kiertola::antenna
