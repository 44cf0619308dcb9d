#include "antenna/rotator_probe.h"

#include "tracker/tracker.h"

namespace kiertola::antenna {

void startUp(Tracker& tracker) {
    tracker.antenna.probeResult.clear();
    tracker.antenna.probeMode = true;
}

void probeAxes(Tracker& tracker) {
    tracker.antenna.probeResult.clear();
    // Hook: the axes are tried here through the interface unit's comparators
    // (stopRotator) once the rotator control drives them; until then no axis
    // answers, exactly as when no interface unit is connected.
}

void setAntennaControl(Tracker& tracker, bool on) { tracker.antenna.antennaControl = on; }

void endProbeMode(Tracker& tracker) { tracker.antenna.probeMode = false; }

}  // namespace kiertola::antenna
