#pragma once
// The start-up probe of the rotator controls, and what the rotator-enable
// dialogue decides with it.

namespace kiertola {
struct Tracker;
}

namespace kiertola::antenna {

// Start-up, before any dialogue: nothing probed yet, probe mode on.
void startUp(Tracker& tracker);

// One probe pass over both axes: empties probeResult, then appends "AZ" when
// the azimuth control answers and "EL" when the elevation control does. The
// rotator-enable dialogue repeats passes until both answer or the operator
// gives up.
void probeAxes(Tracker& tracker);

// The rotator-enable dialogue's decision: the antennas under automatic
// control or not.
void setAntennaControl(Tracker& tracker, bool on);
// The dialogue is over: the probe's mode ends.
void endProbeMode(Tracker& tracker);

}  // namespace kiertola::antenna
