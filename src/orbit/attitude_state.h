#pragma once
// The antenna attitude of a satellite in a highly elliptical orbit and the
// squint angle it gives: the angle between the satellite's antenna axis and
// the line from the satellite to the station.

#include <array>
#include <string>

#include "orbit/orbit_state.h"

namespace kiertola::orbit {

// The attitude angles in radians: alonRad = (Alon - 180) / 57.295779 and
// alatRad = Alat / 57.295779, so (0, 0) points the antennas at the Earth's
// centre when the satellite is at apogee.
struct AttitudeAngles {
    double alonRad = 0;
    double alatRad = 0;
};

struct AttitudeState {
    bool attitudeOn = false;  // eccentricity above 0.2 for the satellite set up
    double alonRad = 0, alatRad = 0;
    // Kept for each satellite slot of the pair (1 and 2), and the name the
    // dialogue was last answered for in that slot; empty at program start.
    std::array<AttitudeAngles, 3> attitudeSlot{};
    std::array<std::string, 3> attitudeAskedFor;

    // The set-up's constants.
    double sinTilt = 0, cosTilt = 1;  // of inclination + alatRad
    double apogeeAxis = 0;            // -semiMajorAxis (1 + e), km
    // Once a revolution: the orbit's perigee and 90-degrees-ahead vectors in
    // the plane tilted by alatRad, and the antenna axis in the celestial frame.
    Vector3 tiltedP, tiltedQ;
    Vector3 axisCelestial;
    // Every step: the axis in the Earth-fixed frame, unit length, and the
    // squint angle.
    Vector3 axisUnit;
    double squintCos = 0;
    double squintDeg = 0;  // degrees, 0..180
};

}  // namespace kiertola::orbit
