#pragma once
// Kepler's equation M = E - e sin E for the eccentric anomaly E (radians).

namespace kiertola::orbit {

struct KeplerSolution {
    double eccAnomaly = 0;  // E, radians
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
KeplerSolution solveKepler(double meanAnomaly, double eccentricity);

inline constexpr int kKeplerPassLimit = 50;

}  // namespace kiertola::orbit
