#include "orbit/teme.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiertola::orbit::sgp4 {
namespace {

constexpr double kDegree = M_PI / 180.0;

double length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Meeus, Astronomical Algorithms, examples 12.a and 12.b: the mean sidereal
// time at Greenwich by the IAU 1982 expression.
TEST(Teme, GreenwichMeanSiderealTime) {
    const struct {
        double julianDate;
        double degrees;
    } cases[] = {
        {2446895.5, 197.693195},       // 1987 April 10, 0h UT: 13h 10m 46.3668s
        {2446896.30625, 128.7378734},  // 1987 April 10, 19h 21m UT: 8h 34m 57.0896s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.julianDate);
        EXPECT_NEAR(gmstRadians(c.julianDate) / kDegree, c.degrees, 1e-6);
    }
    // The angle stays within one turn also long before the year 2000.
    for (const double julianDate : {2415020.0, 2436115.5, 2488069.5}) {
        const double angle = gmstRadians(julianDate);
        EXPECT_GE(angle, 0.0);
        EXPECT_LT(angle, 2 * M_PI);
    }
    // One solar day is a sidereal turn and 3m 56.555s more.
    EXPECT_NEAR(gmstRateRadiansPerSecond(2451545.0) * 86400 / (2 * M_PI), 1.00273790935, 1e-10);
}

// A satellite that turns with the Earth above the equator stands still in the
// Earth-fixed frame; the position keeps its length and its height above the
// equator; the longitude is the inertial angle less the sidereal time.
TEST(Teme, GeostationaryStandsStill) {
    for (const double julianDate : {2446895.5, 2453905.81, 2461356.25}) {
        SCOPED_TRACE(julianDate);
        const double rate = gmstRateRadiansPerSecond(julianDate);
        const double radius = 42164.17;
        const double inertialAngle = 1.1;
        TemeState state;
        state.positionKm = {radius * std::cos(inertialAngle), radius * std::sin(inertialAngle), 12.5};
        state.velocityKmPerS = {-rate * state.positionKm.y, rate * state.positionKm.x, 0.0};
        const EarthFixedState fixed = temeToEarthFixed(state, julianDate);
        EXPECT_NEAR(length(fixed.velocityKmPerS), 0.0, 1e-12);
        EXPECT_NEAR(length(fixed.positionKm), length(state.positionKm), 1e-9);
        EXPECT_EQ(fixed.positionKm.z, 12.5);
        const double longitude = std::atan2(fixed.positionKm.y, fixed.positionKm.x);
        EXPECT_NEAR(std::remainder(longitude - (inertialAngle - gmstRadians(julianDate)), 2 * M_PI), 0.0, 1e-12);
    }
}

}  // namespace
}  // namespace kiertola::orbit::sgp4
