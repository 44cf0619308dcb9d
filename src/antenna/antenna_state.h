#pragma once
// Antenna control for the whole run: whether the antennas are under
// automatic control, and what the start-up probe of the rotator controls
// found.

#include <string>

namespace kiertola::antenna {

struct AntennaState {
    bool antennaControl = false;
    std::string probeResult;  // "AZ" and/or "EL", at most 5 characters
    bool probeMode = true;    // the start-up probe is running
};

}  // namespace kiertola::antenna
