/*
 * Checks the geometry between a ground station and a satellite by going both ways: a position is
 * built from a known azimuth, elevation and range, and the code under test must return those
 * angles. Most tests write a station and an Earth-fixed position into a tracker, call the
 * computation and read the result back from the same tracker. The station's vector has to be
 * computed before the look angles, which are measured from it, while the sub-satellite tests need
 * only the position and the orbit's size. Distances are in km throughout, apart from station
 * heights given in metres.
 */
#include "orbit/look_angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::orbit {
namespace {

using testing::TempDirectory;
using testing::TrackerHarness;

constexpr double kDegree = 1 / 57.295779;

TEST(FullCircleAngle, QuadrantsAndTheAxes) {
    struct Case {
        double along, across, angle;
    };
    const double pi = std::numbers::pi;
    const std::vector<Case> cases = {
        {1, 0, 0},
        {1, 1, pi / 4},
        {0, 1, 1.5707963},   // on the axis, no division
        {0, 0, 1.5707963},
        {-1, 1, 3 * pi / 4},
        {-1, 0, pi},
        {-1, -1, pi + pi / 4},
        {0, -1, 4.7123889},
        {1, -1, 6.2831853 - pi / 4},
        {1, -1e-12, 6.2831853 - 1e-12},
    };
    // The tolerance is tight enough to tell the rounded constants from exact ones: 1.5707963 is
    // about 2.7e-8 below pi / 2, so a result taken from std::atan2 would fail on the axes.
    for (const Case& c : cases) EXPECT_NEAR(fullCircleAngle(c.along, c.across), c.angle, 1e-15) << c.along << " " << c.across;
}

// A station from degrees and metres, as the station choice leaves it.
data::Station stationAt(double latitudeDeg, double longitudeDeg, double heightM) {
    data::Station s;
    s.latitudeRad = latitudeDeg / 57.295779;
    s.longitudeRad = longitudeDeg / 57.295779;
    s.heightKm = heightM / 1000;
    // The sines and cosines come from the same rounded radians as the angles, so the frames built
    // from them in these tests agree with the station's stored latitude and longitude.
    s.sinLat = std::sin(s.latitudeRad);
    s.cosLat = std::cos(s.latitudeRad);
    s.sinLon = std::sin(s.longitudeRad);
    s.cosLon = std::cos(s.longitudeRad);
    return s;
}

// Holds one tracker per test. Call placeStation before placeSatellite, because the latter starts
// from the station vector that the former computes.
class LookAnglesTest : public ::testing::Test {
protected:
    void placeStation(double latitudeDeg, double longitudeDeg, double heightM) {
        tracker.station = stationAt(latitudeDeg, longitudeDeg, heightM);
        stationVector(tracker);
    }
    // The satellite at a distance along a direction of the station's horizon frame.
    void placeSatellite(double azimuthDeg, double elevationDeg, double rangeKm) {
        const data::Station& s = tracker.station;
        const double a = azimuthDeg * kDegree, e = elevationDeg * kDegree;
        const double north = std::cos(e) * std::cos(a), east = std::cos(e) * std::sin(a), up = std::sin(e);
        // Unit vectors of the horizon frame, Earth-fixed.
        const double upX = s.cosLat * s.cosLon, upY = s.cosLat * s.sinLon, upZ = s.sinLat;
        // North is the derivative of up with respect to latitude, and east points along the
        // parallel, so it has no Z part. Azimuth 90 with elevation 0 therefore moves the satellite
        // along east alone.
        const double northX = -s.sinLat * s.cosLon, northY = -s.sinLat * s.sinLon, northZ = s.cosLat;
        const double eastX = -s.sinLon, eastY = s.cosLon;
        const StationVector& o = tracker.stationVector;
        tracker.orbit.earthFixed = {o.stationX + rangeKm * (north * northX + east * eastX + up * upX),
                                    o.stationY + rangeKm * (north * northY + east * eastY + up * upY),
                                    o.stationZ + rangeKm * (north * northZ + up * upZ)};
    }
    // The declaration order matters: the directory must exist before the harness takes its path,
    // and the two references below bind to objects reached through the harness. As a reference,
    // look shows the latest lookAngles result without being fetched again.
    TempDirectory data;
    TrackerHarness harness{data.path()};
    Tracker& tracker = harness.tracker();
    const LookAngles& look = tracker.look;
};

TEST_F(LookAnglesTest, StationVectorOnTheEllipsoid) {
    struct Case {
        double latitude, longitude, height;  // degrees, metres
        double radius;                       // km
    };
    // The radius shrinks with the squared sine of the latitude, then the height is added. At 60.2
    // degrees the flattening takes off about 16.10 km, giving 6362.06 + 0.03 = 6362.09 km. The
    // square also makes the sign of a southern latitude irrelevant.
    const std::vector<Case> cases = {
        {0, 0, 0, 6378.16},
        {60.2, 24.9, 30, 6378.16 * (1 - std::pow(std::sin(60.2 / 57.295779), 2) / 298.25) + 0.03},
        {-33.45, -70.66, 570, 6378.16 * (1 - std::pow(std::sin(33.45 / 57.295779), 2) / 298.25) + 0.57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        placeStation(c.latitude, c.longitude, c.height);
        const StationVector& v = tracker.stationVector;
        EXPECT_NEAR(v.stationRadius, c.radius, 1e-9);
        EXPECT_NEAR(std::hypot(v.stationX, v.stationY, v.stationZ), c.radius, 1e-9);
        EXPECT_NEAR(std::atan2(v.stationY, v.stationX), c.longitude / 57.295779, 1e-12);
        // Geocentric latitude: tan psi = (1 - f)^2 tan phi.
        const double phi = c.latitude / 57.295779;
        EXPECT_NEAR(v.stationGeoLat, std::atan(0.993305458145 * std::tan(phi)), 1e-12);
    }
}

// With the rounded divisor, 90 degrees becomes about 1.4e-8 rad more than pi / 2, where the
// tangent is already negative. A plain arctangent of it would give the opposite pole, which the
// sign of stationZ would reveal. The same excess puts the station some 9 cm off the axis, well
// within the 1e-3 km allowed.
TEST_F(LookAnglesTest, AStationAtAPoleLiesOnThePolarAxis) {
    for (const double latitude : {90.0, -90.0}) {
        SCOPED_TRACE(latitude);
        placeStation(latitude, 24.9, 100);
        const StationVector& v = tracker.stationVector;
        const double polarRadius = 6378.16 * (1 - 1 / 298.25) + 0.1;
        EXPECT_NEAR(v.stationZ, std::copysign(polarRadius, latitude), 1e-3);
        EXPECT_NEAR(std::hypot(v.stationX, v.stationY), 0, 1e-3);

        // A satellite straight above the pole is in the zenith, one beside it low.
        tracker.orbit.earthFixed = {0, 0, std::copysign(7200.0, latitude)};
        lookAngles(tracker);
        EXPECT_NEAR(look.elevationDeg, 90, 1e-3);
        EXPECT_TRUE(std::isfinite(look.azimuthRad));
        // This point is about 1357 km lower than the pole and 3000 km to the side, so the
        // elevation is near -24 degrees and the limit of 30 is a loose one.
        tracker.orbit.earthFixed = {3000, 0, std::copysign(5000.0, latitude)};
        lookAngles(tracker);
        EXPECT_TRUE(std::isfinite(look.elevationDeg));
        EXPECT_LT(look.elevationDeg, 30);
    }
}

// The computation alone, on a station and a position of its own: no tracker.
TEST(LookAnglesOf, DirectionsOfTheHorizonFrame) {
    struct Case {
        double azimuth, elevation;  // degrees
    };
    const std::vector<Case> cases = {{0, 0}, {90, 0}, {180, 10}, {270, 45}, {33.3, 12.5}, {321, -20}, {200, 80}};
    for (const double latitude : {60.2, -33.45, 0.0}) {
        const data::Station station = stationAt(latitude, latitude > 0 ? 24.9 : -70.66, 30);
        const StationVector origin = stationVector(station);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(latitude) + " " + std::to_string(c.azimuth) + " " + std::to_string(c.elevation));
            const double a = c.azimuth * kDegree, e = c.elevation * kDegree;
            const double north = std::cos(e) * std::cos(a), east = std::cos(e) * std::sin(a), up = std::sin(e);
            // The horizon frame's unit vectors, Earth-fixed, 1500 km along the direction.
            const Vector3 satellite = {
                origin.stationX + 1500 * (-north * station.sinLat * station.cosLon - east * station.sinLon +
                                          up * station.cosLat * station.cosLon),
                origin.stationY + 1500 * (-north * station.sinLat * station.sinLon + east * station.cosLon +
                                          up * station.cosLat * station.sinLon),
                origin.stationZ + 1500 * (north * station.cosLat + up * station.sinLat)};
            const LookAngles look = lookAngles(satellite, origin, station);
            EXPECT_NEAR(look.rangeKm, 1500, 1e-6);
            EXPECT_NEAR(look.elevationDeg, c.elevation, 1e-5);
            // The remainder folds the difference around the full circle: for azimuth 0 a result of
            // 359.999999 counts as -0.000001, not as nearly 360.
            EXPECT_NEAR(std::remainder(look.azimuthRad / kDegree - c.azimuth, 360), 0, 1e-5);
            // The three components are in km, not parts of a unit vector, so their length is the
            // range.
            EXPECT_NEAR(std::hypot(look.north, look.east, look.up), 1500, 1e-6);
        }
    }
}

TEST_F(LookAnglesTest, InTheZenithTheElevationIs90WithoutDivision) {
    placeStation(0, 0, 0);
    tracker.orbit.earthFixed = {6378.16 + 1000, 0, 0};
    lookAngles(tracker);
    // Exact equality is possible because at latitude and longitude 0 the difference has only an X
    // part. An arcsine formed as atan(x / sqrt(1 - x * x)) would divide by zero at this ratio.
    EXPECT_EQ(look.up / look.rangeKm, 1.0);
    EXPECT_EQ(look.elevationDeg, 90);
    EXPECT_EQ(look.elevationWhole, 90);
    EXPECT_NEAR(look.azimuthRad, 1.5707963, 1e-15);  // north 0, east 0
    // Straight down through the Earth the elevation is -90, not 90.
    tracker.orbit.earthFixed = {-7000, 0, 0};
    lookAngles(tracker);
    EXPECT_EQ(look.elevationDeg, -90);
}

TEST_F(LookAnglesTest, NorthZeroGivesEastOrWest) {
    placeStation(0, 0, 0);
    // X equals the station's own radius, so the difference is purely 500 km east, with north and
    // up both 0.
    tracker.orbit.earthFixed = {6378.16, 500, 0};
    lookAngles(tracker);
    EXPECT_EQ(look.north, 0);
    EXPECT_EQ(look.azimuthRad, 1.5707963);
    EXPECT_EQ(look.azimuthWhole, 90);
    tracker.orbit.earthFixed = {6378.16, -500, 0};
    lookAngles(tracker);
    EXPECT_EQ(look.azimuthRad, 4.7123889);
    EXPECT_EQ(look.azimuthWhole, 270);
}

TEST_F(LookAnglesTest, WholeDegreesRoundUpFromAHalfAndCutTowardsZero) {
    struct Case {
        double azimuth, elevation;
        double azimuthWhole, elevationWhole;
    };
    // A half is added and the fraction dropped: -45.7 gives -45.2 and then -45, while 359.6 gives
    // 360, which is not wrapped to 0.
    const std::vector<Case> cases = {
        {359.6, -1.2, 360, 0},  // -1.2 + 0.5 is cut to 0: still "up"
        {10.4, -1.6, 10, -1},
        {10.6, 0.4, 11, 0},
        {180.49, 0.6, 180, 1},
        {0.2, 45.3, 0, 45},
        {90, -45.7, 90, -45},
    };
    placeStation(60.2, 24.9, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.azimuth) + " " + std::to_string(c.elevation));
        placeSatellite(c.azimuth, c.elevation, 2000);
        lookAngles(tracker);
        EXPECT_EQ(look.azimuthWhole, c.azimuthWhole);
        EXPECT_EQ(look.elevationWhole, c.elevationWhole);
    }
}

TEST_F(LookAnglesTest, SubSatellitePointAndVisibilityCircle) {
    struct Case {
        double x, y, z;             // km, Earth-fixed
        double latitude, longitude;  // degrees, geocentric, east positive
    };
    const std::vector<Case> cases = {
        {7000, 0, 0, 0, 0},
        {0, 7000, 0, 0, 90},
        {-7000, 0, 0, 0, 180},
        {0, -7000, 0, 0, -90},
        {5000, -5000, 0, 0, -45},
        {-4000, -4000, 4000 * std::sqrt(2.0), 45, -135},
        {3000, 0, -std::sqrt(7000.0 * 7000 - 3000 * 3000), -64.6230664748, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.latitude) + " " + std::to_string(c.longitude));
        const double radius = std::hypot(c.x, c.y, c.z);
        tracker.orbit.earthFixed = {c.x, c.y, c.z};
        // With the ratio at 1 the semi-major axis alone carries the distance, so it has to match
        // the length of the position for the sine of the latitude to be right.
        tracker.orbit.radiusRatio = 1;
        tracker.elements.semiMajorAxis = radius;
        subSatellitePoint(tracker);
        const SubSatellitePoint& p = tracker.subSatellite;
        EXPECT_NEAR(p.subSatLat / kDegree, c.latitude, 1e-5);
        EXPECT_NEAR(p.subSatLon / kDegree, c.longitude, 1e-5);
        EXPECT_NEAR(p.footprintCos, 6378.16 / radius, 1e-12);
        EXPECT_NEAR(p.footprintSin * p.footprintSin + p.footprintCos * p.footprintCos, 1, 1e-12);
        // The 1.00001 keeps the root positive at a pole, where the cosine becomes about 0.0032
        // instead of 0.
        EXPECT_NEAR(p.subSatCosLat, std::sqrt(1.00001 - p.subSatSinLat * p.subSatSinLat), 1e-15);
    }
}

TEST_F(LookAnglesTest, BelowTheSurfaceThereIsNoVisibilityCircle) {
    tracker.orbit.earthFixed = {5000, 0, 0};
    tracker.orbit.radiusRatio = 1;
    // The cosine is 6378.16 / 5000, about 1.28, so one minus its square is negative and a plain
    // root would be NaN; the sine must be 0 instead.
    tracker.elements.semiMajorAxis = 5000;
    subSatellitePoint(tracker);
    EXPECT_GT(tracker.subSatellite.footprintCos, 1);
    EXPECT_EQ(tracker.subSatellite.footprintSin, 0);
}

TEST_F(LookAnglesTest, OverAPoleTheLatitudeIs90EvenWhenRoundingPassesOne) {
    tracker.orbit.earthFixed = {0, 0, 7000};
    tracker.orbit.radiusRatio = 1;
    tracker.elements.semiMajorAxis = 6999.999999;  // the sine comes out a hair above 1
    subSatellitePoint(tracker);
    EXPECT_GT(tracker.subSatellite.subSatSinLat, 1);
    // An arcsine is undefined above 1, so this latitude requires the excess of about 1.4e-10 to be
    // handled before the angle is taken.
    EXPECT_NEAR(tracker.subSatellite.subSatLat, std::numbers::pi / 2, 1e-12);
}

}  // namespace
}  // namespace kiertola::orbit
