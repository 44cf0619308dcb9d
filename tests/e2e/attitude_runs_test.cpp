// A satellite in a highly elliptical orbit followed in real time: the
// attitude dialogue at its set-up, and the squint angle of every step checked
// against the angle between the antenna axis and the line of sight computed
// here from the element set with rotation matrices of its own.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/program.h"
#include "data/numbers.h"
#include "e2e/tracking_runs.h"
#include "support/tracker_harness.h"

namespace kiertola::testing {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

struct Vec {
    double x = 0, y = 0, z = 0;
};
double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec minus(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec rotateZ(const Vec& v, double angle) {
    return {std::cos(angle) * v.x - std::sin(angle) * v.y, std::sin(angle) * v.x + std::cos(angle) * v.y, v.z};
}
Vec rotateX(const Vec& v, double angle) {
    return {v.x, std::cos(angle) * v.y - std::sin(angle) * v.z, std::sin(angle) * v.y + std::cos(angle) * v.z};
}
// The orbit plane's frame turned into the celestial one: perigee, then
// inclination, then node.
Vec fromOrbitPlane(const Vec& v, double argPerigee, double inclination, double node) {
    return rotateZ(rotateX(rotateZ(v, argPerigee), inclination), node);
}

struct Reference {
    double squintDeg;
    double elevationDeg;
};

// The angle between the antenna axis and the line of sight from the station
// (geodetic 60.17 N 24.94 E, 20 m) at the day number, for Alon and Alat in
// degrees. The orbit is the station's: a Kepler ellipse whose node and
// perigee drift at the J2 rates, held from the start of each revolution; the
// Earth turns by the station's sidereal formula of the clock year 2026.
Reference reference(const StoredElements& e, double dayNumber, double alonDeg, double alatDeg) {
    const double mu = 398600.8;  // km^3/s^2: the set's semi-major axis from its mean motion
    const double n = e.meanMotion * 2 * std::numbers::pi / 86400;
    const double a = std::cbrt(mu / (n * n));
    const double revsAtEpoch = e.meanAnomaly / 360 + e.epochRev;
    const double revolutions = (dayNumber - e.epochDay) * e.meanMotion + revsAtEpoch;
    const double revolutionStart = e.epochDay + (std::floor(revolutions) - revsAtEpoch) / e.meanMotion;
    const double rate = 9.95 * std::pow(6378.16 / a, 3.5) / std::pow(1 - e.eccentricity * e.eccentricity, 2) * kDegree;
    const double incl = e.inclination * kDegree;
    const double sinceEpoch = revolutionStart - e.epochDay;
    const double node = e.raan * kDegree - rate * std::cos(incl) * sinceEpoch;
    const double perigee = e.argPerigee * kDegree + rate * (2.5 * std::cos(incl) * std::cos(incl) - 0.5) * sinceEpoch;

    const double meanAnomaly = (revolutions - std::floor(revolutions)) * 2 * std::numbers::pi;
    double E = meanAnomaly;
    for (int i = 0; i < 100; ++i) E -= (E - e.eccentricity * std::sin(E) - meanAnomaly) / (1 - e.eccentricity * std::cos(E));
    const Vec inPlane{a * (std::cos(E) - e.eccentricity), a * std::sqrt(1 - e.eccentricity * e.eccentricity) * std::sin(E), 0};
    const Vec satellite = fromOrbitPlane(inPlane, perigee, incl, node);
    // The antenna axis: in the plane tilted by Alat, Alon from perigee.
    const Vec axis = fromOrbitPlane({std::cos(alonDeg * kDegree), std::sin(alonDeg * kDegree), 0}, perigee,
                                    incl + alatDeg * kDegree, node);

    const double yearsSince1989 = 2026 - 1989;
    const double sidereal0 = (99.6367 - 0.2387 * yearsSince1989 + 0.9856 * std::trunc(yearsSince1989 / 4)) / 360;
    const double turns = dayNumber * 1.0027379093 + sidereal0;
    const double theta = (turns - std::floor(turns)) * 2 * std::numbers::pi;
    const Vec satelliteEarth = rotateZ(satellite, -theta), axisEarth = rotateZ(axis, -theta);

    // The station on the ellipsoid of 6378.16 km and flattening 1/298.25.
    const double lat = 60.17 * kDegree, lon = 24.94 * kDegree, height = 0.02;
    const double f = 1 / 298.25, e2 = f * (2 - f);
    const double N = 6378.16 / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
    const Vec station{(N + height) * std::cos(lat) * std::cos(lon), (N + height) * std::cos(lat) * std::sin(lon),
                      (N * (1 - e2) + height) * std::sin(lat)};
    const Vec line = minus(satelliteEarth, station);
    const double range = std::sqrt(dot(line, line));
    const double squint = std::acos(dot(line, axisEarth) / range / std::sqrt(dot(axisEarth, axisEarth))) / kDegree;
    const Vec up{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    return {squint, std::asin(dot(line, up) / range) / kDegree};
}

TEST(AttitudeRuns, TheDialogueAtTheSetUpAndTheSquintAngleOfTheAxisAndTheLineOfSight) {
    TrackingData data({heoDemo()});
    TempDirectory out;
    HarnessSettings settings;
    settings.clock = "2026-11-12T22:00:00";
    settings.parameters = {"s"};
    settings.script = std::string(kToChoice) + chooseOne(1) + "wait \"annetaan k/e ?\"\n" +
                      dumpLine(out, "question.txt") + "key k\nwait \"Alon asteissa ? \"\ntype 200\n" +
                      "wait \"Alat asteissa ? \"\ntype 10\nwait \"Antennikulma\"\nsleep 3\n" +
                      dumpLine(out, "tracking.txt");
    TrackerHarness harness(data.directory.path(), settings);
    ASSERT_EQ(harness.run(core::runProgram), 124) << harness.dump();

    EXPECT_EQ(readDump(out, "question.txt").rows[0], "   HEO-DEMO asentotiedot (ohjelmaselostus) annetaan k/e ?");
    const Tracker& t = harness.tracker();
    ASSERT_TRUE(t.attitude.attitudeOn);
    // The last step computed for the instant before the last clock reading,
    // a few hundredths of a second earlier: the angle moves far less meanwhile.
    const Reference expected = reference(heoDemo(), t.time.computeTime, 200, 10);
    EXPECT_NEAR(t.look.elevationDeg, expected.elevationDeg, 0.05);
    EXPECT_NEAR(t.attitude.squintDeg, expected.squintDeg, 0.1);
    const DumpedScreen tracking = readDump(out, "tracking.txt");
    EXPECT_EQ(tracking.text(53, 2, 24), "Antennikulma " + data::formatReal(expected.squintDeg, 3, 0) + " astetta")
        << tracking.all();
}

}  // namespace
}  // namespace kiertola::testing
