#pragma once
// Where the satellite is at computeTime: celestial and Earth-fixed position,
// height, phase and orbit number.

#include "orbit/sine_cosine.h"

namespace kiertola::orbit {

struct Vector3 {
    double x = 0, y = 0, z = 0;
};

struct OrbitState {
    double siderealAtYearStart = 0;  // revolutions; of the clock year at program start
    double sinceEpoch = 0;           // days
    double revolutions = 0;          // since the first perigee
    double orbitNumber = 0;          // Int(revolutions) at the last refresh; shown
    bool refreshDue = true;          // set at each set-up: the first step refreshes
    double raanNow = 0, argPerigeeNow = 0;
    Vector3 perigee;      // P
    Vector3 ahead;        // Q
    double meanAnomalyNow = 0;  // radians within the revolution
    double eccAnomaly = 0;
    double radiusRatio = 1;
    double phase256 = 0;  // 0..256
    Vector3 celestial;    // km
    double satHeightKm = 0;
    double siderealAngle = 0, sinSidereal = 0, cosSidereal = 1;  // Greenwich, radians
    Vector3 earthFixed;   // km; x towards longitude 0, y towards 90 E
    // Sines and cosines of the last steps, turned on from by the next ones.
    AnchoredAngle meanAnomalyAnchor;
    AnchoredAngle siderealAnchor;
};

}  // namespace kiertola::orbit
