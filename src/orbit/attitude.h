#pragma once
// The antenna attitude and the squint angle: for a satellite whose
// eccentricity is above 0.2 the operator gives the attitude (Alon, Alat) once
// per satellite and pair slot, and every step shows the angle between the
// antenna axis and the line of sight to the station, in whole degrees.
//
// Frames and units as in propagation.h: kilometres, radians, the celestial
// frame of the orbit vectors and the Earth-fixed frame of the look angles.

#include <functional>
#include <string_view>

#include "orbit/attitude_state.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::orbit {

// Above this eccentricity a satellite carries attitude data (0.2 itself does not).
inline constexpr double kAttitudeEccentricity = 0.2;
// The same limit as the element file stores it, the six-byte real nearest
// 0.2 (0.2000000000000455), with which a stored eccentricity is compared: a
// set stored as 0.2 has no attitude data.
double storedAttitudeEccentricity();

// The attitude of the dialogue's answer, degrees in, radians out.
AttitudeAngles attitudeFromDegrees(double alonDeg, double alatDeg);

// ---- the numbers, as pure functions ----

// The orbit's perigee and 90-degrees-ahead unit vectors of the plane whose
// inclination is turned by the attitude latitude (its sine and cosine).
struct TiltedPlane {
    Vector3 p, q;
};
TiltedPlane tiltedPlane(double argPerigeeRad, double raanRad, double sinTilt, double cosTilt);

// The antenna axis in the celestial frame: apogeeAxis x P' + tan(alonRad) x
// apogeeAxis x Q', as a direction. It is formed as apogeeAxis (cos P' + sin Q')
// with the sign of the cosine, which points the same way wherever the tangent
// exists and never divides: at Alon 90 or 270 (cosine 0) the axis lies along
// Q', as the tangent form approaches it from the side of Alon 180.
Vector3 attitudeAxisCelestial(const TiltedPlane& plane, double apogeeAxis, double alonRad);

// A celestial vector turned by the Greenwich sidereal angle into the
// Earth-fixed frame and scaled to unit length (zero stays zero).
Vector3 earthFixedUnit(const Vector3& celestial, double sinSidereal, double cosSidereal);

// The angle, degrees 0..180, between the line of sight from the station to
// the satellite (any length) and the unit antenna axis. Along the axis it is
// 0 and against it 180; without a line of sight (zero or not finite) 90.
double squintAngleDegrees(const Vector3& lineOfSight, const Vector3& axisUnit);

// ---- the steps of the computation ----

// At each satellite set-up, after loadElements: attitudeOn from the
// eccentricity; while on, the satellite's pair slot (1 for the first
// satellite, 2 otherwise) asks the operator through askAttitude when the name
// differs from the one last asked for there, and otherwise takes the angles
// kept for it.
void attitudeSetUp(Tracker& tracker, int slot, std::string_view satellite,
                   const std::function<AttitudeAngles(Tracker&)>& askAttitude);

// Part of startPropagation while attitudeOn: sinTilt, cosTilt, apogeeAxis.
void attitudeConstants(Tracker& tracker);
// Part of newOrbit while attitudeOn: the tilted plane and the celestial axis
// for the refreshed node and perigee.
void attitudePlane(Tracker& tracker);
// Part of propagate while attitudeOn: the axis turned into the Earth-fixed
// frame by the step's sidereal angle.
void attitudeAxis(Tracker& tracker);
// Part of lookAngles while attitudeOn, once the range vector is known: the
// squint angle.
void squintStep(Tracker& tracker);

}  // namespace kiertola::orbit
