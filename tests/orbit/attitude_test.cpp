#include "orbit/attitude.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "data/real6.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::orbit {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180;

double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double norm(const Vector3& a) { return std::sqrt(dot(a, a)); }
double angleDegrees(const Vector3& a, const Vector3& b) {
    return std::acos(std::clamp(dot(a, b) / (norm(a) * norm(b)), -1.0, 1.0)) / kDegree;
}

// The perigee direction and the one 90 degrees ahead, by turning the x and y
// axes through the argument of perigee, the inclination and the node.
Vector3 rotated(double argPerigee, double inclination, double node, double x, double y) {
    const double px = std::cos(argPerigee) * x - std::sin(argPerigee) * y;
    const double py = std::sin(argPerigee) * x + std::cos(argPerigee) * y;
    const double qy = std::cos(inclination) * py, qz = std::sin(inclination) * py;
    return {std::cos(node) * px - std::sin(node) * qy, std::sin(node) * px + std::cos(node) * qy, qz};
}

TEST(Attitude, TheTiltedPlaneIsTheOrbitPlaneTurnedByTheAttitudeLatitude) {
    const double w = 270 * kDegree, node = 35 * kDegree, incl = 63.4 * kDegree, alat = 12 * kDegree;
    const TiltedPlane plane = tiltedPlane(w, node, std::sin(incl + alat), std::cos(incl + alat));
    const Vector3 p = rotated(w, incl + alat, node, 1, 0), q = rotated(w, incl + alat, node, 0, 1);
    EXPECT_NEAR(angleDegrees(plane.p, p), 0, 1e-6);
    EXPECT_NEAR(angleDegrees(plane.q, q), 0, 1e-6);
    EXPECT_NEAR(norm(plane.p), 1, 1e-12);
    EXPECT_NEAR(dot(plane.p, plane.q), 0, 1e-12);
}

TEST(Attitude, TheAxisPointsAtTheApogeeAndTurnsWithTheAttitudeLongitude) {
    const TiltedPlane plane{{1, 0, 0}, {0, 1, 0}};
    const double apogee = -26000 * (1 + 0.7);
    // (0, 0): the apogee position itself, away from the Earth's centre.
    const Vector3 straight = attitudeAxisCelestial(plane, apogee, 0);
    EXPECT_DOUBLE_EQ(straight.x, apogee);
    EXPECT_DOUBLE_EQ(straight.y, 0);
    // Wherever the tangent exists the axis is apogee (P' + tan(alon) Q').
    for (const double alonDeg : {-170.0, -100.0, -60.0, -1.0, 30.0, 89.0, 91.0, 135.0, 250.0}) {
        const double alon = alonDeg * kDegree;
        const Vector3 tangentForm{apogee, apogee * std::tan(alon), 0};
        EXPECT_NEAR(angleDegrees(attitudeAxisCelestial(plane, apogee, alon), tangentForm), 0, 1e-5) << alonDeg;
    }
    // Alon 270 and 90 (alon +-90 degrees): along -Q' and +Q', the limits from
    // the side of Alon 180, finite.
    const Vector3 at270 = attitudeAxisCelestial(plane, apogee, kPi / 2);
    const Vector3 at90 = attitudeAxisCelestial(plane, apogee, -kPi / 2);
    EXPECT_NEAR(angleDegrees(at270, {0, -1, 0}), 0, 1e-9);
    EXPECT_NEAR(angleDegrees(at90, {0, 1, 0}), 0, 1e-9);
    EXPECT_NEAR(angleDegrees(attitudeAxisCelestial(plane, apogee, (-90 + 1e-9) * kDegree), {0, 1, 0}), 0, 1e-6);
    // The answer E is the same axis as Alon 180 and Alat 0.
    const AttitudeAngles e{}, typed = attitudeFromDegrees(180, 0);
    EXPECT_EQ(typed.alonRad, e.alonRad);
    EXPECT_EQ(typed.alatRad, e.alatRad);
    EXPECT_NEAR(attitudeFromDegrees(90, 30).alonRad, -90 / 57.295779, 1e-15);
}

TEST(Attitude, TheAxisTurnsIntoTheEarthFixedFrameAtUnitLength) {
    const double theta = 40 * kDegree;
    const Vector3 unit = earthFixedUnit({3, 0, 4}, std::sin(theta), std::cos(theta));
    EXPECT_NEAR(unit.x, 0.6 * std::cos(theta), 1e-12);
    EXPECT_NEAR(unit.y, -0.6 * std::sin(theta), 1e-12);
    EXPECT_NEAR(unit.z, 0.8, 1e-12);
    const Vector3 none = earthFixedUnit({0, 0, 0}, 0, 1);
    EXPECT_EQ(norm(none), 0);
}

TEST(Attitude, SquintIsTheAngleBetweenTheLineOfSightAndTheAxis) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Vector3 line, axis;
        double degrees;
    };
    const Case cases[] = {
        {{0, 0, 5000}, {0, 0, 1}, 0},                     // along the axis
        {{0, 0, -5000}, {0, 0, 1}, 180},                  // against it
        {{7000, 0, 0}, {0, 1, 0}, 90},
        {{1, std::sqrt(3.0), 0}, {1, 0, 0}, 60},
        {{-1, 1, 0}, {1, 0, 0}, 135},
        {{0, 0, 0}, {1, 0, 0}, 90},                       // no line of sight
        {{nan, 0, 0}, {1, 0, 0}, 90},
        {{1, 0, 0}, {0, 0, 0}, 90},                       // no axis
    };
    for (const Case& c : cases) {
        const double squint = squintAngleDegrees(c.line, c.axis);
        EXPECT_NEAR(squint, c.degrees, 1e-5) << c.line.x << " " << c.line.y << " " << c.line.z;
        EXPECT_TRUE(std::isfinite(squint));
    }
}

class AttitudeSetUpTest : public ::testing::Test {
protected:
    AttitudeSetUpTest() : harness(directory) {}
    // The set-up of one satellite; the dialogue answers with the next angles.
    void setUp(const std::string& name, double eccentricity) {
        Tracker& t = harness.tracker();
        t.elements.eccentricity = eccentricity;
        const int slot = name == first ? 1 : 2;
        attitudeSetUp(t, slot, name, [&](Tracker&) {
            ++asked;
            return attitudeFromDegrees(180 + asked, -asked);
        });
    }
    testing::TempDirectory directory;
    testing::TrackerHarness harness;
    std::string first;
    int asked = 0;
};

TEST_F(AttitudeSetUpTest, AskedOncePerSatelliteAndSlotAndOnlyAboveEccentricityPointTwo) {
    Tracker& t = harness.tracker();
    first = "AO-40";
    setUp("AO-40", 0.2);
    EXPECT_FALSE(t.attitude.attitudeOn);
    EXPECT_EQ(asked, 0);
    setUp("AO-40", 0.79);
    EXPECT_TRUE(t.attitude.attitudeOn);
    EXPECT_EQ(asked, 1);
    EXPECT_NEAR(t.attitude.alonRad, 1 / 57.295779, 1e-12);
    setUp("AO-10", 0.6);  // slot 2
    EXPECT_EQ(asked, 2);
    setUp("AO-40", 0.79);  // slot 1 again: the kept angles
    EXPECT_EQ(asked, 2);
    EXPECT_NEAR(t.attitude.alatRad, -1 / 57.295779, 1e-12);
    // Another pair with AO-10 first: new in slot 1, so asked again.
    first = "AO-10";
    setUp("AO-10", 0.6);
    EXPECT_EQ(asked, 3);
    setUp("ISS", 0.0007);
    EXPECT_FALSE(t.attitude.attitudeOn);
}

// The element file stores the eccentricity as a six-byte real, and the one
// nearest 0.2 is 0.2000000000000455: a set stored as 0.2 (so kiertola-data
// dump shows it) is not above 0.2; the next six-byte real above it is.
TEST_F(AttitudeSetUpTest, AnEccentricityStoredAsPointTwoHasNoAttitude) {
    Tracker& t = harness.tracker();
    first = "HEO-1";
    const auto stored = [](double value) { return data::decodeReal6(*data::encodeReal6(value)); };
    const double storedPointTwo = stored(0.2);
    ASSERT_GT(storedPointTwo, 0.2);  // the fault's cause: above the double 0.2
    struct Case {
        double eccentricity;
        bool attitude;
    } cases[] = {
        {storedPointTwo, false},
        {stored(0.1999999), false},
        {std::nextafter(storedPointTwo, 1.0), true},  // not a six-byte real, but above the stored 0.2
        {stored(0.2000001), true},
        {storedPointTwo + 0x1p-42, true},  // the next six-byte real: one unit of its 39-bit fraction
    };
    for (const Case& c : cases) {
        setUp("HEO-1", c.eccentricity);
        EXPECT_EQ(t.attitude.attitudeOn, c.attitude) << std::setprecision(17) << c.eccentricity;
    }
    EXPECT_EQ(stored(storedPointTwo + 0x1p-42), storedPointTwo + 0x1p-42);
}

}  // namespace
}  // namespace kiertola::orbit
