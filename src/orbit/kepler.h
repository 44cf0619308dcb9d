#pragma once
// Kepler's equation M = E - e sin E for the eccentric anomaly E (radians).

#include "orbit/sine_cosine.h"

namespace kiertola::orbit {

struct KeplerSolution {
    double eccAnomaly = 0;  // E, radians
    double sinE = 0, cosE = 1;  // of the final E, for the position
    int passes = 0;         // Newton passes made
    bool bisected = false;  // Newton did not settle, E was found by halving
};

// Newton passes from E = M + e sin M + (e^2 / 2) sin 2M until the residual of
// a pass is below 1e-6 radians (the last pass still corrects E). Up to
// e = 0.997 this takes at most 9 passes. Closer to 1 Newton can wander for
// thousands of passes or cycle for ever, and near perigee its last
// correction can throw E far off; then (after kKeplerPassLimit passes, or a
// last correction that leaves the residual worse) E is found by halving the
// interval [M - e, M + e], which always holds it. Needs 0 <= e < 1.
//
// The sine and cosine of each new E are turned on from those of the last by
// the small angle between them (sine_cosine.h), so a near-circular orbit
// costs no more than the sine and cosine of M.
KeplerSolution solveKepler(double meanAnomaly, double eccentricity);
// The same with the sine and cosine of M already known.
KeplerSolution solveKepler(double meanAnomaly, double eccentricity, const SineCosine& ofMean);

inline constexpr int kKeplerPassLimit = 50;

}  // namespace kiertola::orbit
