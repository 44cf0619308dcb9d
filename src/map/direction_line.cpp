#include <cmath>
#include <cstdint>
#include <numbers>

#include "data/station_constants.h"
#include "map/map_geometry.h"
#include "map/overlays.h"
#include "tracker/tracker.h"

namespace kiertola::map {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFirstDistance = 0.07;       // radians of arc from the station, before the first step
constexpr double kDistanceStep = 0.035;       // radians: one point per 2 degrees
constexpr double kLastDistance = 2.62;        // radians: about 150 degrees
constexpr double kNearPole = 0.0001;          // 1 - sin^2: within about half a degree of a pole
constexpr std::int64_t kClearOfDisc = 100;   // squared pixels: points within 10 pixels of the disc centre stay out

// How far east or west of the station's meridian a point of the line lies,
// from the cosine of that longitude difference. Straight along a meridian the
// difference is 0 on the station's side of the pole and half a circle on the
// far side: a line over the pole goes on down the opposite meridian.
double longitudeDifference(double c) {
    if (1 - c * c < kNearPole) return c > 0 ? 0 : kPi;
    return arcCosine(c);
}

bool clearOfSatelliteDisc(const SatelliteMarker& marker, int x, int y) {
    const std::int64_t dx = x - marker.markerX;
    const std::int64_t dy = y - marker.markerY;
    return dx * dx + dy * dy > kClearOfDisc;
}

}  // namespace

void setDirectionLineStyle(Tracker& tracker, DirectionLineStyle style) { tracker.overlays.lineStyle = style; }

void drawDirectionLine(Tracker& tracker) {
    OverlayPoints& points = tracker.overlays.points;
    if (tracker.overlays.lineStyle == DirectionLineStyle::None || !points.lineAzimuth) return;
    const data::Station& station = tracker.station;
    const MapProjection& projection = tracker.map.projection;
    const double azimuthDeg = *points.lineAzimuth;
    const double cosAzimuth = std::cos(azimuthDeg / data::kDegreesPerRadian);
    points.pointCount = kDirectionLineStart;
    double distance = kFirstDistance;
    for (;;) {
        distance += kDistanceStep;
        const double s = station.cosLat * std::sin(distance) * cosAzimuth + station.sinLat * std::cos(distance);
        if (!(1 - s * s < kNearPole)) {
            const double latitude = arcSine(s);
            // Beyond 75 degrees no point is drawn, and the line goes on past
            // its usual end until it is back on the map.
            if (std::abs(latitude) > kMapLatitudeLimitRad) continue;
            const double c = (std::cos(distance) - std::sin(latitude) * station.sinLat) /
                             (std::cos(latitude) * station.cosLat);
            const double difference = longitudeDifference(c);
            double longitude = azimuthDeg <= 180 ? station.longitudeRad + difference : station.longitudeRad - difference;
            if (std::abs(longitude) > kPi) longitude -= 2 * kPi;
            const int x = bringIntoMap(pixelOf(projection.horizontalScale * longitude + projection.greenwichX));
            const int y = pixelOf(projection.equatorRow - projection.verticalScale * latitude);
            if (clearOfSatelliteDisc(tracker.overlays.marker, x, y)) plotPoint(tracker, x, y);
        }
        if (distance >= kLastDistance) break;
    }
    points.lineEnd = points.pointCount;
}

void eraseDirectionLine(Tracker& tracker) {
    const int lineEnd = tracker.overlays.points.lineEnd;
    if (lineEnd > 0) togglePoints(tracker, kDirectionLineStart + 1, lineEnd);
}

void updateDirectionLine(Tracker& tracker, double azimuthDeg) {
    OverlayPoints& points = tracker.overlays.points;
    const bool everyCheck = tracker.overlays.lineStyle == DirectionLineStyle::RedrawnEveryCheck;
    if (points.lineAzimuth == azimuthDeg && !everyCheck) return;
    points.lineAzimuth = azimuthDeg;
    eraseDirectionLine(tracker);
    drawDirectionLine(tracker);
}

}  // namespace kiertola::map
