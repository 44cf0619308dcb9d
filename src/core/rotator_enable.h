#pragma once
// The rotator-enable dialogue: whether the antennas are under automatic
// control for this run.

#include <functional>

#include "antenna/rotator_probe.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// One probe pass over both rotator controls, filling AntennaState::probeResult.
using AxisProbe = std::function<void(Tracker&)>;

// Probes again and again, telling the operator which automatic controls are
// off, until both answer (antenna control on) or F2 is pressed (off). After
// F1 only F2 ends it, and antenna control stays off.
void rotatorEnableDialogue(Tracker& tracker, const AxisProbe& probe = antenna::probeAxes);

}  // namespace kiertola::core
