#include "orbit/look_angles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/numbers.h"
#include "data/station_constants.h"
#include "orbit/attitude.h"
#include "tracker/tracker.h"

namespace kiertola::orbit {

using data::integerPart;
using data::kDegreesPerRadian;
using data::kEarthRadiusKm;
using data::kTwoPi;

namespace {
// (1 - 1/298.25)^2: tangent of the geocentric latitude per tangent of the geodetic.
constexpr double kGeocentricFactor = 0.993305458145;
}  // namespace

double fullCircleAngle(double along, double across) {
    if (along == 0) return across >= 0 ? data::kHalfPi : data::kThreeHalvesPi;
    const double angle = std::atan(across / along);
    if (along < 0) return angle + std::numbers::pi;
    return across >= 0 ? angle : angle + kTwoPi;
}

StationVector stationVector(const data::Station& station) {
    StationVector vector;
    vector.stationRadius =
        ((std::cos(2 * station.latitudeRad) - 1) / 596.5 + 1) * kEarthRadiusKm + station.heightKm;
    // atan2 rather than arctan of the quotient: at a pole cosLat is 0 (or, with
    // the station's degree, a hair below 0), and the quotient would divide by
    // zero or put a station at 90 N on the south pole.
    vector.stationGeoLat = std::atan2(kGeocentricFactor * station.sinLat, station.cosLat);
    const double equatorial = std::cos(vector.stationGeoLat) * vector.stationRadius;
    vector.stationX = equatorial * station.cosLon;
    vector.stationY = equatorial * station.sinLon;
    vector.stationZ = std::sin(vector.stationGeoLat) * vector.stationRadius;
    return vector;
}

LookAngles lookAngles(const Vector3& satellite, const StationVector& origin, const data::Station& station) {
    LookAngles look;
    look.rangeX = satellite.x - origin.stationX;
    look.rangeY = satellite.y - origin.stationY;
    look.rangeZ = satellite.z - origin.stationZ;
    look.rangeKm = std::sqrt(look.rangeX * look.rangeX + look.rangeY * look.rangeY + look.rangeZ * look.rangeZ);

    const double outward = look.rangeX * station.cosLon + look.rangeY * station.sinLon;
    look.north = look.rangeZ * station.cosLat - outward * station.sinLat;
    look.east = look.rangeY * station.cosLon - look.rangeX * station.sinLon;
    look.up = outward * station.cosLat + look.rangeZ * station.sinLat;

    const double sine = look.up / look.rangeKm;
    if (1 - sine * sine <= 0)
        look.elevationDeg = sine < 0 ? -90 : 90;  // straight up, or straight down through the Earth
    else
        look.elevationDeg = std::atan(sine / std::sqrt(1 - sine * sine)) * kDegreesPerRadian;
    look.azimuthRad = fullCircleAngle(look.north, look.east);
    look.azimuthWhole = integerPart(kDegreesPerRadian * look.azimuthRad + 0.5);
    look.elevationWhole = integerPart(look.elevationDeg + 0.5);
    return look;
}

SubSatellitePoint subSatellitePoint(const Vector3& position, double orbitRadiusKm) {
    SubSatellitePoint point;
    const double distance = std::sqrt(position.x * position.x + position.y * position.y + position.z * position.z);
    point.footprintCos = kEarthRadiusKm / distance;
    // No circle (sine 0) for a position below the surface, not NaN.
    point.footprintSin = std::sqrt(std::max(0.0, 1 - point.footprintCos * point.footprintCos));
    point.subSatSinLat = position.z / orbitRadiusKm;
    // 1.00001 rather than 1 keeps the cosine away from zero over the poles.
    point.subSatCosLat = std::sqrt(1.00001 - point.subSatSinLat * point.subSatSinLat);
    // atan2 of the same two sides: a sine a rounding above 1 over a pole gives
    // 90 degrees, not NaN.
    point.subSatLat =
        std::atan2(point.subSatSinLat, std::sqrt(std::max(0.0, 1 - point.subSatSinLat * point.subSatSinLat)));
    point.subSatLon = fullCircleAngle(position.x, position.y);
    if (point.subSatLon > std::numbers::pi) point.subSatLon -= kTwoPi;
    return point;
}

void stationVector(Tracker& tracker) { tracker.stationVector = stationVector(tracker.station); }

void lookAngles(Tracker& tracker) {
    tracker.look = lookAngles(tracker.orbit.earthFixed, tracker.stationVector, tracker.station);
    squintStep(tracker);
}

void subSatellitePoint(Tracker& tracker) {
    tracker.subSatellite =
        subSatellitePoint(tracker.orbit.earthFixed, tracker.orbit.radiusRatio * tracker.elements.semiMajorAxis);
}

}  // namespace kiertola::orbit
