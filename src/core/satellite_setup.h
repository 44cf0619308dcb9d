#pragma once
// The set-up of the satellite the cycle is to compute: its name and element
// date on the message row, its frequencies and mode schedule, the clock
// (unless the change kept the computation time), the station disc, the
// visibility circle's size and the propagation constants. The target of every
// satellite change; the element set is loaded and the overlays reset before.

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// Ends the program with the stop screen when the clock lies before the
// element epoch at a set-up that reads the clock.
void satelliteSetUp(Tracker& tracker);

}  // namespace kiertola::core
