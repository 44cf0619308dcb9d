#pragma once
// The start-up probe of the rotator controls.

namespace kiertola {
struct Tracker;
}

namespace kiertola::antenna {

// One probe pass over both axes: empties StartupState::probeResult, then
// appends "AZ" when the azimuth control answers and "EL" when the elevation
// control does. The rotator-enable dialogue repeats passes until both answer
// or the operator gives up.
void probeAxes(Tracker& tracker);

}  // namespace kiertola::antenna
