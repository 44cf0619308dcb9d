#include "antenna/rotator_probe.h"

#include "tracker/tracker.h"

namespace kiertola::antenna {

void startUp(Tracker& tracker) {
    tracker.antenna.probeResult.clear();
    tracker.antenna.probeMode = true;
}

void probeAxes(Tracker& tracker) {
    tracker.antenna.probeResult.clear();
    // Hook: rotatorStep - each axis tried through the interface unit's comparator (stopRotator).
    // Until the rotator control exists no axis answers, as without an interface unit.
}

void setAntennaControl(Tracker& tracker, bool on) { tracker.antenna.antennaControl = on; }

void endProbeMode(Tracker& tracker) { tracker.antenna.probeMode = false; }

}  // namespace kiertola::antenna
