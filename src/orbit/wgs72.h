#pragma once
// The Earth of SGP4/SDP4: the WGS-72 constants the element sets are fitted
// with. (The station's own model keeps its own Earth, 6378.16 km.)

namespace kiertola::orbit::sgp4 {

// A square root at compile time, so that the constants below are constants
// and no order of static initialisation can leave one of them 0: Newton's
// iteration from above, which falls until rounding stops it. For x >= 0.
constexpr double compileTimeSqrt(double x) {
    double root = x > 1 ? x : 1;
    for (;;) {
        const double next = 0.5 * (root + x / root);
        if (!(next < root)) return root;
        root = next;
    }
}

inline constexpr double kEarthRadiusKm = 6378.135;
inline constexpr double kEarthMuKm3PerS2 = 398600.8;
// The square root of mu in Earth radii^1.5 per minute.
inline constexpr double kXke =
    60.0 / compileTimeSqrt(kEarthRadiusKm * kEarthRadiusKm * kEarthRadiusKm / kEarthMuKm3PerS2);
// The zonal harmonics.
inline constexpr double kJ2 = 0.001082616;
inline constexpr double kJ3 = -0.00000253881;
inline constexpr double kJ4 = -0.00000165597;
inline constexpr double kJ3OverJ2 = kJ3 / kJ2;

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kMinutesPerDay = 1440.0;

}  // namespace kiertola::orbit::sgp4
