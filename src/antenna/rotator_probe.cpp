#include "antenna/rotator_probe.h"

#include "antenna/rotator_control.h"
#include "tracker/tracker.h"

namespace kiertola::antenna {

void probeAxes(Tracker& tracker) {
    tracker.startup.probeResult.clear();
    // With probeMode on, each half of the rotator step only tries its axis:
    // an axis answers when its comparator responds during the stop's ramp.
    tracker.startup.probeMode = true;
    rotatorStep(tracker);
}

}  // namespace kiertola::antenna
