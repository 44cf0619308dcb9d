#include "orbit/teme.h"

#include <cmath>

#include "orbit/wgs72.h"

namespace kiertola::orbit::sgp4 {

namespace {

constexpr double kJ2000 = 2451545.0;  // Julian date of 2000 January 1 12h
constexpr double kDaysPerCentury = 36525.0;
constexpr double kSecondsPerDay = 86400.0;
// The IAU 1982 sidereal time in seconds of time, a polynomial of Julian
// centuries of UT1 from J2000: 67310.54841 + (876600 h + 8640184.812866 s) T
// + 0.093104 T^2 - 6.2e-6 T^3.
constexpr double kGmstAtJ2000 = 67310.54841;
constexpr double kGmstPerCentury = 876600.0 * 3600.0 + 8640184.812866;
constexpr double kGmstPerCentury2 = 0.093104;
constexpr double kGmstPerCentury3 = -6.2e-6;
constexpr double kRadiansPerSecondOfTime = kTwoPi / kSecondsPerDay;

double centuriesFromJ2000(double julianDateUt1) { return (julianDateUt1 - kJ2000) / kDaysPerCentury; }

}  // namespace

double gmstRadians(double julianDateUt1) {
    const double t = centuriesFromJ2000(julianDateUt1);
    const double seconds = ((kGmstPerCentury3 * t + kGmstPerCentury2) * t + kGmstPerCentury) * t + kGmstAtJ2000;
    // Whole turns taken off by their count (fmod costs as much as the rest of
    // a tracking step's rotation).
    const double turns = seconds / kSecondsPerDay;
    const double angle = (turns - std::floor(turns)) * kTwoPi;
    return angle < kTwoPi ? angle : 0.0;
}

double gmstRateRadiansPerSecond(double julianDateUt1) {
    const double t = centuriesFromJ2000(julianDateUt1);
    const double secondsPerCentury = kGmstPerCentury + (2 * kGmstPerCentury2 + 3 * kGmstPerCentury3 * t) * t;
    return secondsPerCentury / (kDaysPerCentury * kSecondsPerDay) * kRadiansPerSecondOfTime;
}

EarthFixedState temeToEarthFixed(const TemeState& state, double julianDateUt1) {
    const double angle = gmstRadians(julianDateUt1);
    const double rate = gmstRateRadiansPerSecond(julianDateUt1);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const Vector3& r = state.positionKm;
    const Vector3& v = state.velocityKmPerS;
    EarthFixedState fixed;
    fixed.positionKm = {c * r.x + s * r.y, -s * r.x + c * r.y, r.z};
    const Vector3& p = fixed.positionKm;
    fixed.velocityKmPerS = {c * v.x + s * v.y + rate * p.y, -s * v.x + c * v.y - rate * p.x, v.z};
    return fixed;
}

}  // namespace kiertola::orbit::sgp4
