#pragma once
// The operator gives the antenna attitude of a satellite in a highly
// elliptical orbit, on the message rows of the satellite set-up.

#include "orbit/attitude_state.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// "   AO-40 asentotiedot (ohjelmaselostus) annetaan k/e ? " until K or E.
// E: the antennas point at the Earth's centre at apogee, (0, 0), with a 2 s
// note. K: how the angles count, then "   Alon asteissa ? " and, at column 30
// of the same row, "Alat asteissa ? ", each asked again until the typed line
// is a number. The message rows are blank again at the end.
orbit::AttitudeAngles askAttitude(Tracker& tracker);

}  // namespace kiertola::core
