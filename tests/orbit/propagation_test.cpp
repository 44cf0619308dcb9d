/*
 * These tests solve Kepler's equation on its own and then drive a tracker through set-up and
 * single steps, comparing the state it leaves with closed formulas and independent values. A
 * shared fixture supplies a circular orbit of 7000 km. Each test adjusts the elements, calls
 * setUpAt, which derives the constants of the set, and then stepAt, which writes position, angles
 * and counters into tracker.orbit. The order matters: elements changed after a set-up are not in
 * its derived constants. Times are day numbers of the year, in which 0.0 is 31 December.
 */
#include "orbit/propagation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "data/numbers.h"
#include "orbit/kepler.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::orbit {
namespace {

using testing::TempDirectory;
using testing::TrackerHarness;

// Multiplying by this gives radians, dividing gives degrees. The check of precessionRate asks for
// 1e-12, closer than the rounding of this constant (about 1 part in 10^8), so the tests and the
// code must round it alike.
constexpr double kDegree = 1 / 57.295779;

double length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// With e = 0 the equation M = E - e sin E becomes E = M, so exact equality is asked, without a
// tolerance.
TEST(Kepler, ACircularOrbitNeedsOnePassAndGivesTheMeanAnomaly) {
    for (const double meanAnomaly : {0.0, 0.3, 3.0, 6.2}) {
        const KeplerSolution solution = solveKepler(meanAnomaly, 0);
        EXPECT_EQ(solution.eccAnomaly, meanAnomaly);
        EXPECT_EQ(solution.passes, 1);
    }
}

TEST(Kepler, SolvesTheEquationAgainstIndependentValues) {
    struct Case {
        double meanAnomaly, eccentricity, eccAnomaly;  // radians; E found by bisection outside this code
    };
    const std::vector<Case> cases = {
        {1.0, 0.5, 1.4987011335178484},
        {0.2, 0.9, 0.9112350046181907},
        {3.0, 0.7, 3.0582631616768783},
        {6.0, 0.1, 5.969105895165413},
    };
    for (const Case& c : cases) {
        const KeplerSolution solution = solveKepler(c.meanAnomaly, c.eccentricity);
        EXPECT_NEAR(solution.eccAnomaly, c.eccAnomaly, 1e-9) << c.meanAnomaly << " " << c.eccentricity;
        EXPECT_FALSE(solution.bisected);
    }
}

// The residual M - (E - e sin E) of every solution is within the tolerance,
// from near-circular orbits to eccentricities where Newton from this start
// wanders for thousands of passes (e = 0.998 and up).
TEST(Kepler, EveryEccentricityBelowOneConvergesWithinTheGuard) {
    int mostPassesUpTo0997 = 0;
    int bisected = 0;
    for (const double e : {0.0007, 0.1, 0.5, 0.73, 0.9, 0.99, 0.997, 0.998, 0.9999, 0.999999, 1 - 1e-12}) {
        // Both ends of the revolution are included: step 0 gives M = 0 and step 2000 gives M =
        // 6.2831853.
        for (int step = 0; step <= 2000; ++step) {
            const double meanAnomaly = step * 6.2831853 / 2000;
            const KeplerSolution solution = solveKepler(meanAnomaly, e);
            const double residual = solution.eccAnomaly - e * std::sin(solution.eccAnomaly) - meanAnomaly;
            ASSERT_LT(std::fabs(residual), 1e-6) << "e " << e << " M " << meanAnomaly;
            ASSERT_LE(solution.passes, kKeplerPassLimit);
            // The tight bound of nine passes is kept only up to e = 0.997; above that just the
            // general limit applies.
            if (e <= 0.997) mostPassesUpTo0997 = std::max(mostPassesUpTo0997, solution.passes);
            bisected += solution.bisected ? 1 : 0;
        }
    }
    EXPECT_LE(mostPassesUpTo0997, 9);
    EXPECT_GT(bisected, 0);  // the guard was needed and held
}

// A comparison with NaN is false, so no residual can count as small enough. The pass limit alone
// ends the loop, and the solution is marked as bisected.
TEST(Kepler, ANumberThatIsNoNumberEndsTheSearchAllTheSame) {
    const KeplerSolution solution = solveKepler(std::nan(""), 0.5);
    EXPECT_TRUE(solution.bisected);
    EXPECT_EQ(solution.passes, kKeplerPassLimit);
}

class PropagationTest : public ::testing::Test {
protected:
    // The year has to be set before siderealAtYearStart, which computes its constant from it.
    // Tests that leave the angles and the eccentricity alone count on their being zero.
    PropagationTest() {
        tracker.clock.fourDigitYear = 2026;
        siderealAtYearStart(tracker);
        ElementSet& e = tracker.elements;
        e.epochYear = 26;
        e.epochDay = 100;
        e.semiMajorAxis = 7000;
        // Axis and mean motion belong together: n squared times a cubed is constant. For 7000 km
        // this gives about 14.82 revolutions a day, a period of some 97 minutes.
        e.meanMotion = std::sqrt(7.5369793e13 / (7000.0 * 7000.0 * 7000.0));
        tracker.station.cosLat = 1;
    }
    // The time is stored first because the set-up reads it: the mean motion is corrected for the
    // days between epoch and this instant.
    void setUpAt(double dayNumber) {
        tracker.time.computeTime = dayNumber;
        startPropagation(tracker);
    }
    void stepAt(double dayNumber) {
        tracker.time.computeTime = dayNumber;
        advanceOrbit(tracker);
    }
    // Members are built in this order and destroyed in reverse: the harness needs the directory's
    // path, and the tracker reference needs the harness.
    TempDirectory data;
    TrackerHarness harness{data.path()};
    Tracker& tracker = harness.tracker();
};

TEST_F(PropagationTest, SiderealConstantOfTheYearAgreesWithTheSiderealTimeOfTheAlmanac) {
    struct Case {
        int year;
        double formulaDegrees;     // the formula's own value
        double greenwichDegrees;   // GMST at 0h UT on 31 December of the year before (IAU 1982)
    };
    const std::vector<Case> cases = {
        {1989, 99.6367, 99.63669},
        {1994, 99.4288, 99.42878},
        {2026, 99.6752, 99.67520},
    };
    for (const Case& c : cases) {
        tracker.clock.fourDigitYear = c.year;
        siderealAtYearStart(tracker);
        // The constant is a fraction of a revolution, hence the 360: 99.6752 degrees is stored as
        // about 0.27688.
        EXPECT_NEAR(tracker.orbit.siderealAtYearStart * 360, c.formulaDegrees, 1e-9) << c.year;
        EXPECT_NEAR(tracker.orbit.siderealAtYearStart * 360, c.greenwichDegrees, 0.001) << c.year;
    }
}

TEST_F(PropagationTest, TheSiderealAngleRunsFromTheStartOfTheDayCount) {
    setUpAt(100);
    // Day number 0.0 (0h UT on 31 December) is the instant of the constant.
    stepAt(0.0);
    // The rounded 6.2831853 is intended here: with an exact two pi the product would differ by
    // about 2e-9, far more than 1e-12.
    EXPECT_NEAR(tracker.orbit.siderealAngle, tracker.orbit.siderealAtYearStart * 6.2831853, 1e-12);
    // 1 January 0h UT 2026: GMST 100.66084 degrees; 12 November 0h UT: 51.13976.
    stepAt(1.0);
    EXPECT_NEAR(tracker.orbit.siderealAngle / kDegree, 100.66084, 0.002);
    stepAt(316.0);
    // The angle is reduced to one revolution: 99.6752 + 316 * 0.985647 is 411.14, less 360 is
    // 51.14 degrees.
    EXPECT_NEAR(tracker.orbit.siderealAngle / kDegree, 51.13976, 0.01);
    EXPECT_DOUBLE_EQ(tracker.orbit.sinSidereal, std::sin(tracker.orbit.siderealAngle));
    EXPECT_DOUBLE_EQ(tracker.orbit.cosSidereal, std::cos(tracker.orbit.siderealAngle));
}

TEST_F(PropagationTest, SetUpConstantsOfTheElementSet) {
    ElementSet& e = tracker.elements;
    e.meanAnomaly = 90;
    e.epochRev = 1000;
    e.eccentricity = 0.6;
    e.inclination = 63.4 * kDegree;
    e.decay = 0.001;
    e.semiMajorAxis = 26600;
    setUpAt(102);
    // The mean anomaly is added as part of a revolution: 1000 + 90 / 360. The next check has the
    // decay times the two days since epoch, 0.001 * 2.
    EXPECT_DOUBLE_EQ(e.revsAtEpoch, 1000.25);
    EXPECT_DOUBLE_EQ(e.meanMotionNow, e.meanMotion + 0.002);
    EXPECT_DOUBLE_EQ(e.oneMinusE2, 0.64);
    EXPECT_DOUBLE_EQ(e.sqrtOneMinusE2, 0.8);
    // 9.95 (6378.16 / a)^3.5 / (1 - e^2)^2 degrees per day.
    EXPECT_NEAR(e.precessionRate / kDegree, 9.95 * std::pow(6378.16 / 26600, 3.5) / (0.64 * 0.64), 1e-12);
    EXPECT_DOUBLE_EQ(e.sinIncl, std::sin(63.4 * kDegree));
    EXPECT_DOUBLE_EQ(e.cosIncl, std::cos(63.4 * kDegree));
}

TEST_F(PropagationTest, ACircularEquatorialOrbitStartsOnTheVernalEquinoxAndTurnsEastward) {
    setUpAt(100);
    stepAt(100);
    const OrbitState& orbit = tracker.orbit;
    EXPECT_NEAR(orbit.celestial.x, 7000, 1e-9);
    EXPECT_NEAR(orbit.celestial.y, 0, 1e-9);
    EXPECT_NEAR(orbit.celestial.z, 0, 1e-9);
    EXPECT_NEAR(orbit.satHeightKm, 7000 - 6378.16, 1e-9);
    // Earth-fixed: the equinox lies at longitude -theta.
    EXPECT_NEAR(orbit.earthFixed.x, 7000 * std::cos(orbit.siderealAngle), 1e-9);
    EXPECT_NEAR(orbit.earthFixed.y, -7000 * std::sin(orbit.siderealAngle), 1e-9);

    stepAt(100 + 0.25 / tracker.elements.meanMotion);  // a quarter revolution on
    // Here x is looser than y because near a quarter turn an angle error moves x in proportion,
    // but y only by its square.
    EXPECT_NEAR(orbit.celestial.x, 0, 1e-3);
    EXPECT_NEAR(orbit.celestial.y, 7000, 1e-6);
    EXPECT_NEAR(orbit.phase256, 64, 0.5);
}

TEST_F(PropagationTest, TheOrbitIsAnEllipseWithThePlaneOfItsElements) {
    ElementSet& e = tracker.elements;
    e.eccentricity = 0.7;
    e.semiMajorAxis = 26600;
    e.meanMotion = std::sqrt(7.5369793e13 / (26600.0 * 26600.0 * 26600.0));
    e.inclination = 63.4 * kDegree;
    e.raan = 120 * kDegree;
    e.argPerigee = 270 * kDegree;
    setUpAt(100);
    const OrbitState& orbit = tracker.orbit;
    // The unit normal of the plane from node and inclination; a position in the plane has a zero
    // dot product with it.
    const double normalX = std::sin(e.raan) * std::sin(e.inclination);
    const double normalY = -std::cos(e.raan) * std::sin(e.inclination);
    const double normalZ = std::cos(e.inclination);
    for (int step = 0; step < 40; ++step) {
        stepAt(100 + step * 0.013);
        EXPECT_NEAR(length(orbit.perigee), 1, 1e-12);
        EXPECT_NEAR(length(orbit.ahead), 1, 1e-12);
        EXPECT_NEAR(dot(orbit.perigee, orbit.ahead), 0, 1e-12);
        const double radius = length(orbit.celestial);
        EXPECT_NEAR(radius, orbit.radiusRatio * e.semiMajorAxis, 1e-6);
        // Perigee and apogee distances, a(1 - e) = 7980 km and a(1 + e) = 45220 km, bound the
        // radius.
        EXPECT_GE(radius, 26600 * 0.3 - 1e-6);
        EXPECT_LE(radius, 26600 * 1.7 + 1e-6);
        // Within the first revolution the plane is that of the set itself.
        if (orbit.orbitNumber == 0) {
            const Vector3& p = orbit.celestial;
            EXPECT_NEAR((p.x * normalX + p.y * normalY + p.z * normalZ) / radius, 0, 1e-9);
        }
        EXPECT_NEAR(length(orbit.earthFixed), radius, 1e-6);
    }
    // Perigee at 270 degrees: below the equator at perigee (revolution start).
    stepAt(100);
    EXPECT_NEAR(orbit.celestial.z, -26600 * 0.3 * std::sin(63.4 * kDegree), 1e-6);
}

// The steps fall at revolutions 500.1, 500.9, 501.2 and 500.5. A refresh takes the node for the
// instant of the step that caused it, not for the start of the revolution, so the value held
// depends on which step came first.
TEST_F(PropagationTest, NodeAndPerigeeAreRefreshedOnlyWhenTheWholeRevolutionChanges) {
    ElementSet& e = tracker.elements;
    e.inclination = 51.6 * kDegree;
    e.epochRev = 500;
    setUpAt(100);
    const OrbitState& orbit = tracker.orbit;
    const double period = 1 / e.meanMotion;

    stepAt(100 + 0.1 * period);
    EXPECT_EQ(orbit.orbitNumber, 500);
    const double nodeInRevolution = orbit.raanNow;
    EXPECT_NEAR(nodeInRevolution, e.raan - e.precessionRate * e.cosIncl * 0.1 * period, 1e-15);
    stepAt(100 + 0.9 * period);
    EXPECT_EQ(orbit.raanNow, nodeInRevolution);  // held through the revolution

    stepAt(100 + 1.2 * period);
    EXPECT_EQ(orbit.orbitNumber, 501);
    EXPECT_NEAR(orbit.raanNow, e.raan - e.precessionRate * e.cosIncl * 1.2 * period, 1e-15);
    // The factor is about 0.46 at 51.6 degrees, so perigee advances; it vanishes where cos squared
    // is 0.2, near 63.4 degrees.
    const double argPerigee = e.argPerigee + 1.2 * period * e.precessionRate * (2.5 * e.cosIncl * e.cosIncl - 0.5);
    EXPECT_NEAR(orbit.argPerigeeNow, argPerigee, 1e-15);

    // Back into an earlier revolution (as when a pass search restores the time).
    stepAt(100 + 0.5 * period);
    EXPECT_EQ(orbit.orbitNumber, 500);
    EXPECT_NEAR(orbit.raanNow, e.raan - e.precessionRate * e.cosIncl * 0.5 * period, 1e-15);
}

TEST_F(PropagationTest, TheFirstStepAfterASetUpRefreshesEvenInRevolutionZero) {
    // A satellite in its first revolution (or a revolution counter that has
    // wrapped to 0) has Int(revolutions) 0, the orbit number a set-up leaves.
    ElementSet& e = tracker.elements;
    e.inclination = 98 * kDegree;
    e.meanAnomaly = 10;
    e.epochRev = 0;
    // Makes the old number equal to the new one, so a comparison of orbit numbers alone would skip
    // the refresh and leave the vectors unset.
    tracker.orbit.orbitNumber = 0;
    setUpAt(100);
    stepAt(100);
    EXPECT_EQ(tracker.orbit.orbitNumber, 0);
    EXPECT_NEAR(length(tracker.orbit.perigee), 1, 1e-12);
    EXPECT_NEAR(length(tracker.orbit.celestial), 7000, 1e-6);

    // Another satellite set up at the same whole revolution gets its own plane.
    const Vector3 before = tracker.orbit.perigee;
    e.raan = 200 * kDegree;
    setUpAt(100);
    stepAt(100);
    // With the argument of perigee 0 the vector points to the node, so it turns from (1, 0) to
    // about (-0.94, -0.34), a difference near 2.3.
    EXPECT_GT(std::fabs(tracker.orbit.perigee.x - before.x) + std::fabs(tracker.orbit.perigee.y - before.y), 0.1);
}

TEST_F(PropagationTest, PhaseCountsTheMeanAnomalyIn256ths) {
    struct Case {
        double fractionOfRevolution;
        double phase;
    };
    // The phase is rounded to the nearest whole and not wrapped: 0.999 * 256 = 255.74 gives 256,
    // while 0.997 * 256 = 255.23 gives 255.
    const std::vector<Case> cases = {{0.0, 0}, {0.25, 64}, {0.5, 128}, {0.999, 256}, {0.997, 255}};
    tracker.elements.epochRev = 300;
    setUpAt(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fractionOfRevolution);
        // propagate is called directly with a chosen revolution count. The matching orbit number
        // and the cleared flag keep a node refresh out of the step.
        tracker.orbit.orbitNumber = 300;
        tracker.orbit.refreshDue = false;
        tracker.orbit.revolutions = 300 + c.fractionOfRevolution;
        propagate(tracker);
        EXPECT_EQ(tracker.orbit.phase256, c.phase);
        EXPECT_NEAR(tracker.orbit.meanAnomalyNow, c.fractionOfRevolution * 6.2831853, 1e-9);
    }
}

TEST_F(PropagationTest, TheMeanMotionOfTheSetUpInstantCarriesTheDecay) {
    ElementSet& e = tracker.elements;
    e.decay = 0.0002;
    setUpAt(101);
    stepAt(101.5);
    EXPECT_DOUBLE_EQ(tracker.orbit.sinceEpoch, 1.5);
    // The correction stays that of day 101, one day of decay, although the step is at 101.5.
    // Recomputing it there would add 0.00015 revolutions and fail the tolerance.
    EXPECT_NEAR(tracker.orbit.revolutions, 1.5 * (e.meanMotion + 0.0002) + e.revsAtEpoch, 1e-9);
    EXPECT_EQ(tracker.orbit.orbitNumber, data::integerPart(tracker.orbit.revolutions));
}

}  // namespace
}  // namespace kiertola::orbit
