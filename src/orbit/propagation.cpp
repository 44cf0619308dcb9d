/*
 * Turns tracker.time.computeTime into a position and keeps it in tracker.orbit, where each stage
 * reads what the one before it left. startPropagation derives the constants in tracker.elements
 * and must run before the first advanceOrbit for a satellite. advanceOrbit then sets the
 * revolution count, calls newOrbit when its whole part differs from the stored one, and ends in
 * propagate, which needs the unit vectors newOrbit last wrote. With an SGP4 orbit present,
 * sgp4Step takes the place of these stages.
 */
#include "orbit/propagation.h"

#include <cmath>

#include "data/numbers.h"
#include "data/station_constants.h"
#include "orbit/attitude.h"
#include "orbit/kepler.h"
#include "orbit/look_angles.h"
#include "orbit/orbit_model.h"
#include "tracker/tracker.h"

namespace kiertola::orbit {

using data::fractionPart;
using data::integerPart;
using data::kDegreesPerRadian;
using data::kEarthRadiusKm;
using data::kPhaseUnitsPerRadian;
using data::kTwoPi;

namespace {

constexpr double kSiderealPerSolarDay = 1.0027379093;
constexpr double kOblatenessRate = 9.95;  // degrees per day at a = 6378.16 km, e = 0

}  // namespace

void siderealAtYearStart(Tracker& tracker) {
    const double yearsSince1989 = tracker.clock.fourDigitYear - 1989;
    // The integer part adds one day's turn for each leap day since 1989. For 2024 it is Int(35 /
    // 4) = 8, so the angle is (99.6367 - 8.3545 + 7.8848) / 360 = 0.27546 revolutions.
    tracker.orbit.siderealAtYearStart =
        (99.6367 - 0.2387 * yearsSince1989 + 0.9856 * integerPart(yearsSince1989 / 4)) / 360;
}

void startPropagation(Tracker& tracker) {
    ElementSet& elements = tracker.elements;
    elements.revsAtEpoch = elements.meanAnomaly / 360 + elements.epochRev;
    // Stays fixed until the next set-up: advanceOrbit multiplies this one value by the days since
    // the epoch, also for the trial times of the pass search.
    elements.meanMotionNow = elements.meanMotion + elements.decay * (tracker.time.computeTime - elements.epochDay);
    elements.oneMinusE2 = 1 - elements.eccentricity * elements.eccentricity;
    elements.sqrtOneMinusE2 = std::sqrt(elements.oneMinusE2);
    // exp(log(x) * 3.5) is x to the power 3.5, so the semi-major axis must be positive and the
    // eccentricity below 1. The result is in radians per day, before the inclination factors that
    // newOrbit applies.
    elements.precessionRate = kOblatenessRate * std::exp(std::log(kEarthRadiusKm / elements.semiMajorAxis) * 3.5) /
                              (elements.oneMinusE2 * elements.oneMinusE2) / kDegreesPerRadian;
    elements.sinIncl = std::sin(elements.inclination);
    elements.cosIncl = std::cos(elements.inclination);
    stationVector(tracker);
    attitudeConstants(tracker);
    // The first step refreshes the orbit whatever orbit number the previous
    // satellite left, also for a satellite still in its revolution 0.
    tracker.orbit.refreshDue = true;
}

void advanceOrbit(Tracker& tracker) {
    if (tracker.orbitModel.sgp4) {
        sgp4Step(tracker);
        return;
    }
    OrbitState& orbit = tracker.orbit;
    const ElementSet& elements = tracker.elements;
    orbit.sinceEpoch = tracker.time.computeTime - elements.epochDay;
    orbit.revolutions = orbit.sinceEpoch * elements.meanMotionNow + elements.revsAtEpoch;
    // The test is for unequal, not greater: the pass search steps ahead and then puts the present
    // time back, and the orbit plane must follow in both directions.
    if (orbit.refreshDue || integerPart(orbit.revolutions) != orbit.orbitNumber) newOrbit(tracker);
    propagate(tracker);
}

void newOrbit(Tracker& tracker) {
    OrbitState& orbit = tracker.orbit;
    const ElementSet& elements = tracker.elements;
    orbit.refreshDue = false;
    orbit.orbitNumber = integerPart(orbit.revolutions);
    orbit.raanNow = elements.raan - elements.precessionRate * elements.cosIncl * orbit.sinceEpoch;
    // The factor is zero where the squared cosine of the inclination is 0.2, at about 63.4
    // degrees; below that the perigee advances, and just above it the perigee falls back.
    orbit.argPerigeeNow = elements.argPerigee + orbit.sinceEpoch * elements.precessionRate *
                                                    (2.5 * elements.cosIncl * elements.cosIncl - 0.5);
    const double sinPerigee = std::sin(orbit.argPerigeeNow), cosPerigee = std::cos(orbit.argPerigeeNow);
    const double sinNode = std::sin(orbit.raanNow), cosNode = std::cos(orbit.raanNow);
    const double ci = elements.cosIncl, si = elements.sinIncl;
    orbit.perigee = {cosPerigee * cosNode - sinPerigee * sinNode * ci, cosPerigee * sinNode + sinPerigee * cosNode * ci,
                     sinPerigee * si};
    orbit.ahead = {-(sinPerigee * cosNode + cosPerigee * sinNode * ci), cosPerigee * cosNode * ci - sinPerigee * sinNode,
                   cosPerigee * si};
    attitudePlane(tracker);
}

void propagate(Tracker& tracker) {
    OrbitState& orbit = tracker.orbit;
    const ElementSet& elements = tracker.elements;
    const double e = elements.eccentricity;

    orbit.meanAnomalyNow = (orbit.revolutions - orbit.orbitNumber) * kTwoPi;
    const KeplerSolution kepler =
        solveKepler(orbit.meanAnomalyNow, e, sineCosineNear(orbit.meanAnomalyAnchor, orbit.meanAnomalyNow));
    orbit.eccAnomaly = kepler.eccAnomaly;
    const double sinE = kepler.sinE, cosE = kepler.cosE;
    orbit.radiusRatio = 1 - e * cosE;
    // Adding 0.5 rounds to the nearest 256th, so the very end of a revolution gives 256 and not 0.
    orbit.phase256 = integerPart(kPhaseUnitsPerRadian * orbit.meanAnomalyNow + 0.5);

    // The origin is the Earth's centre, a focus of the ellipse: at perigee, where E is 0, x is a(1
    // - e) and y is 0.
    const double inPlaneX = (cosE - e) * elements.semiMajorAxis;
    const double inPlaneY = elements.semiMajorAxis * elements.sqrtOneMinusE2 * sinE;
    const Vector3& p = orbit.perigee;
    const Vector3& q = orbit.ahead;
    Vector3& position = orbit.celestial;
    position = {inPlaneX * p.x + inPlaneY * q.x, inPlaneX * p.y + inPlaneY * q.y, inPlaneX * p.z + inPlaneY * q.z};
    orbit.satHeightKm =
        std::sqrt(position.x * position.x + position.y * position.y + position.z * position.z) - kEarthRadiusKm;

    // siderealAtYearStart is the angle at 0h UT on 31 December, which is day
    // number 0.0: the day number itself counts the days since then.
    orbit.siderealAngle =
        fractionPart(tracker.time.computeTime * kSiderealPerSolarDay + orbit.siderealAtYearStart) * kTwoPi;
    const SineCosine sidereal = sineCosineNear(orbit.siderealAnchor, orbit.siderealAngle);
    orbit.sinSidereal = sidereal.sine;
    orbit.cosSidereal = sidereal.cosine;
    orbit.earthFixed = {position.x * orbit.cosSidereal + position.y * orbit.sinSidereal,
                        position.y * orbit.cosSidereal - position.x * orbit.sinSidereal, position.z};
    attitudeAxis(tracker);
}

}  // namespace kiertola::orbit
