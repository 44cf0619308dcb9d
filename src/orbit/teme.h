#pragma once
// SGP4's frame and the Earth-fixed one. SGP4 gives positions in TEME, the
// frame of the true equator and the mean equinox of date; the Earth-fixed
// frame (x towards longitude 0, z towards the north pole, polar motion left
// out) is TEME turned about z by the Greenwich mean sidereal time.

#include "orbit/orbit_state.h"

namespace kiertola::orbit::sgp4 {

struct TemeState {
    Vector3 positionKm;
    Vector3 velocityKmPerS;
};

struct EarthFixedState {
    Vector3 positionKm;
    Vector3 velocityKmPerS;  // relative to the turning Earth
};

// Greenwich mean sidereal time (radians, 0..2 pi) of a Julian date in UT1, by
// the IAU 1982 formula, the angle SGP4's TEME is defined with.
double gmstRadians(double julianDateUt1);

// The rate of that angle, radians per second: the Earth's turn against the
// mean equinox.
double gmstRateRadiansPerSecond(double julianDateUt1);

// The state in the Earth-fixed frame: position turned by the sidereal time,
// velocity turned and the Earth's rotation taken out.
EarthFixedState temeToEarthFixed(const TemeState& state, double julianDateUt1);

}  // namespace kiertola::orbit::sgp4
