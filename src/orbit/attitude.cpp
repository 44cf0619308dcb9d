/*
 * Carries the attitude angles through to the squint angle in stages that hand their results on in
 * tracker.attitude. attitudeSetUp decides from the loaded eccentricity whether the satellite has
 * an attitude; when it has not, the later stages return at once and leave their old results in
 * place. Order matters: the set-up's constants, the tilted plane with the celestial axis, the
 * Earth-fixed axis and last the squint angle, each built on the one before.
 */
#include "orbit/attitude.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/real6.h"
#include "data/station_constants.h"
#include "tracker/tracker.h"

namespace kiertola::orbit {

namespace {

using data::kDegreesPerRadian;
constexpr double kHalfTurnDegrees = 180;

double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(const Vector3& v) { return std::sqrt(dot(v, v)); }

}  // namespace

AttitudeAngles attitudeFromDegrees(double alonDeg, double alatDeg) {
    // Alon 210 and Alat 10 become 0.5236 and 0.1745 rad.
    return {(alonDeg - kHalfTurnDegrees) / kDegreesPerRadian, alatDeg / kDegreesPerRadian};
}

// q is p with the perigee angle advanced by 90 degrees, so the two stay perpendicular. With all
// three angles 0, p is (1, 0, 0) and q is (0, 1, 0).
TiltedPlane tiltedPlane(double argPerigeeRad, double raanRad, double sinTilt, double cosTilt) {
    const double sw = std::sin(argPerigeeRad), cw = std::cos(argPerigeeRad);
    const double sn = std::sin(raanRad), cn = std::cos(raanRad);
    return {{cw * cn - sw * sn * cosTilt, cw * sn + sw * cn * cosTilt, sw * sinTilt},
            {-(sw * cn + cw * sn * cosTilt), cw * cn * cosTilt - sw * sn, cw * sinTilt}};
}

Vector3 attitudeAxisCelestial(const TiltedPlane& plane, double apogeeAxis, double alonRad) {
    const double c = std::cos(alonRad), s = std::sin(alonRad);
    // Flipping the scale along with the cosine makes alonRad and alonRad + pi give the same axis:
    // at pi the cosine is -1 and the scale -apogeeAxis, so the product is again apogeeAxis along
    // p.
    const double scale = c < 0 ? -apogeeAxis : apogeeAxis;
    return {scale * (c * plane.p.x + s * plane.q.x), scale * (c * plane.p.y + s * plane.q.y),
            scale * (c * plane.p.z + s * plane.q.z)};
}

Vector3 earthFixedUnit(const Vector3& celestial, double sinSidereal, double cosSidereal) {
    const Vector3 turned{celestial.x * cosSidereal + celestial.y * sinSidereal,
                         celestial.y * cosSidereal - celestial.x * sinSidereal, celestial.z};
    const double size = length(turned);
    // Without this a zero vector would be divided by zero, and NaN would run on into the squint
    // angle.
    if (!(size > 0) || !std::isfinite(size)) return {};
    return {turned.x / size, turned.y / size, turned.z / size};
}

double squintAngleDegrees(const Vector3& lineOfSight, const Vector3& axisUnit) {
    const double range = length(lineOfSight);
    const double squintCos = dot(lineOfSight, axisUnit) / range;
    if (!(range > 0) || !std::isfinite(squintCos)) return 90;
    const double sineSquared = 1 - squintCos * squintCos;
    // Straight along the axis or against it the arc tangent below has no
    // quotient: the angle is 0 or 180 there.
    if (!(sineSquared > 0)) return squintCos > 0 ? 0 : kHalfTurnDegrees;
    // Arc cosine by way of the arc tangent: a cosine of 0.5 leaves a squared sine of 0.75, the
    // quotient is 0.577, its arc tangent 30 degrees and the angle 60.
    const double angle = std::abs((data::kHalfPi - std::atan(squintCos / std::sqrt(sineSquared))) * kDegreesPerRadian);
    return std::min(angle, kHalfTurnDegrees);
}

double storedAttitudeEccentricity() {
    static const double stored = data::decodeReal6(*data::encodeReal6(kAttitudeEccentricity));
    return stored;
}

void attitudeSetUp(Tracker& tracker, int slot, std::string_view satellite,
                   const std::function<AttitudeAngles(Tracker&)>& askAttitude) {
    AttitudeState& attitude = tracker.attitude;
    attitude.attitudeOn = tracker.elements.eccentricity > storedAttitudeEccentricity();
    if (!attitude.attitudeOn) return;
    const std::size_t kept = slot == 1 ? 1 : 2;
    // Each slot remembers its own name, so a satellite moved to the other slot is asked for again
    // unless that slot was last asked about it too.
    if (satellite != attitude.attitudeAskedFor[kept]) {
        attitude.attitudeAskedFor[kept] = std::string(satellite);
        attitude.attitudeSlot[kept] = askAttitude(tracker);
    }
    attitude.alonRad = attitude.attitudeSlot[kept].alonRad;
    attitude.alatRad = attitude.attitudeSlot[kept].alatRad;
}

void attitudeConstants(Tracker& tracker) {
    AttitudeState& attitude = tracker.attitude;
    if (!attitude.attitudeOn) return;
    const ElementSet& elements = tracker.elements;
    attitude.sinTilt = std::sin(elements.inclination + attitude.alatRad);
    attitude.cosTilt = std::cos(elements.inclination + attitude.alatRad);
    // Negative, so that with alonRad 0 the axis runs from the Earth's centre towards the apogee.
    // 26600 km and 0.7 give -45220.
    attitude.apogeeAxis = -elements.semiMajorAxis * (1 + elements.eccentricity);
}

void attitudePlane(Tracker& tracker) {
    AttitudeState& attitude = tracker.attitude;
    if (!attitude.attitudeOn) return;
    const TiltedPlane plane =
        tiltedPlane(tracker.orbit.argPerigeeNow, tracker.orbit.raanNow, attitude.sinTilt, attitude.cosTilt);
    attitude.tiltedP = plane.p;
    attitude.tiltedQ = plane.q;
    attitude.axisCelestial = attitudeAxisCelestial(plane, attitude.apogeeAxis, attitude.alonRad);
}

void attitudeAxis(Tracker& tracker) {
    AttitudeState& attitude = tracker.attitude;
    if (!attitude.attitudeOn) return;
    attitude.axisUnit = earthFixedUnit(attitude.axisCelestial, tracker.orbit.sinSidereal, tracker.orbit.cosSidereal);
}

void squintStep(Tracker& tracker) {
    AttitudeState& attitude = tracker.attitude;
    if (!attitude.attitudeOn) return;
    const LookAngles& look = tracker.look;
    const Vector3 lineOfSight{look.rangeX, look.rangeY, look.rangeZ};
    attitude.squintCos = look.rangeKm > 0 ? dot(lineOfSight, attitude.axisUnit) / look.rangeKm : 0;
    attitude.squintDeg = squintAngleDegrees(lineOfSight, attitude.axisUnit);
}

}  // namespace kiertola::orbit
