#include "orbit/look_angles.h"

#include <cmath>
#include <numbers>

#include "tracker/tracker.h"

namespace kiertola::orbit {

namespace {
constexpr double kEarthRadiusKm = 6378.16;
constexpr double kTwoPi = 6.2831853;
}  // namespace

double fullCircleAngle(double along, double across) {
    if (along == 0) return across >= 0 ? 1.5707963 : 4.7123889;
    const double angle = std::atan(across / along);
    if (along < 0) return angle + std::numbers::pi;
    return across >= 0 ? angle : angle + kTwoPi;
}

void subSatellitePoint(Tracker& tracker) {
    const Vector3& position = tracker.orbit.earthFixed;
    SubSatellitePoint& point = tracker.subSatellite;
    const double distance = std::sqrt(position.x * position.x + position.y * position.y + position.z * position.z);
    point.footprintCos = kEarthRadiusKm / distance;
    point.footprintSin = std::sqrt(1 - point.footprintCos * point.footprintCos);
    point.subSatSinLat = position.z / (tracker.orbit.radiusRatio * tracker.elements.semiMajorAxis);
    // 1.00001 rather than 1 keeps the cosine away from zero over the poles.
    point.subSatCosLat = std::sqrt(1.00001 - point.subSatSinLat * point.subSatSinLat);
    point.subSatLat = std::atan(point.subSatSinLat / std::sqrt(1 - point.subSatSinLat * point.subSatSinLat));
    point.subSatLon = fullCircleAngle(position.x, position.y);
    if (point.subSatLon > std::numbers::pi) point.subSatLon -= kTwoPi;
}

}  // namespace kiertola::orbit
