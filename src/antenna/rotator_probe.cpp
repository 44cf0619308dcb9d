#include "antenna/rotator_probe.h"

#include "antenna/rotator_control.h"
#include "tracker/tracker.h"

namespace kiertola::antenna {

void startUp(Tracker& tracker) {
    tracker.antenna.probeResult.clear();
    tracker.antenna.probeMode = true;
}

void probeAxes(Tracker& tracker) {
    tracker.antenna.probeResult.clear();
    // With probeMode on, each half of the rotator step only tries its axis:
    // an axis answers when its comparator responds during the stop's ramp.
    tracker.antenna.probeMode = true;
    rotatorStep(tracker);
}

void setAntennaControl(Tracker& tracker, bool on) { tracker.antenna.antennaControl = on; }

void endProbeMode(Tracker& tracker) { tracker.antenna.probeMode = false; }

}  // namespace kiertola::antenna
