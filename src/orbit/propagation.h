#pragma once
// Where the satellite is at computeTime: a Kepler ellipse whose node and
// perigee drift under the Earth's oblateness and whose mean motion changes
// linearly (decay). Node, perigee and the orbit's orientation are refreshed
// once per revolution; within a revolution a step solves Kepler's equation and
// turns the position by the sidereal angle into the Earth-fixed frame.
//
// Frames: celestial X towards the vernal equinox, Z towards the north pole;
// Earth-fixed x towards longitude 0, y towards 90 E. Kilometres, radians.

namespace kiertola {
struct Tracker;
}

namespace kiertola::orbit {

// The Greenwich sidereal angle at 0h UT on 31 December of the year before the
// clock year (revolutions), from the simple yearly formula that holds from
// 1989 on: day number 0.0 when the element epoch lies in the clock year.
// Computed once at program start after readDate; not recomputed at a change
// of year.
void siderealAtYearStart(Tracker& tracker);

// At each satellite set-up, after loadElements and the set-up clock reading:
// the element constants for the set-up instant, the station vector, and a
// refresh of the orbit due at the first step.
void startPropagation(Tracker& tracker);

// One step at computeTime: the revolutions since the first perigee, the
// once-per-revolution refresh when their whole number has changed (or is due
// after a set-up), then propagate. The cycle and the pass search run this
// before lookAngles. A satellite that SGP4 computes (orbit_model.h) gets the
// same records from sgp4Step instead.
void advanceOrbit(Tracker& tracker);

// The refresh of a new revolution: orbitNumber, node and perigee for
// sinceEpoch, and the perigee and 90-degrees-ahead unit vectors P and Q.
void newOrbit(Tracker& tracker);

// Position within the revolution: mean and eccentric anomaly, phase in 256ths,
// celestial and Earth-fixed position, height above the equatorial radius.
void propagate(Tracker& tracker);

}  // namespace kiertola::orbit
