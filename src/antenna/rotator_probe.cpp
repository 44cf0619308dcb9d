#include "antenna/rotator_probe.h"

#include "tracker/tracker.h"

namespace kiertola::antenna {

void probeAxes(Tracker& tracker) {
    tracker.startup.probeResult.clear();
    // The axes are tried here through the interface unit's comparators once the
    // rotator control drives them; until then no axis answers, exactly as when
    // no interface unit is connected.
}

}  // namespace kiertola::antenna
