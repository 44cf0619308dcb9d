#include <cmath>
#include <numbers>

#include "map/map_geometry.h"
#include "map/overlays.h"
#include "map/pixel_rules.h"
#include "tracker/tracker.h"

namespace kiertola::map {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kLastFootprintPoint = kFootprintCapacity - 1;
// The circle has about sqrt(a) points; beyond this many steps round the circle
// (a above about 248 000 km) the step stays at this size so the whole circle
// still fits the buffer, a little coarser.
constexpr double kMostFootprintSteps = 498;

// Stores one circle point and toggles its two pixels on; false when the buffer
// is full, and then nothing is drawn that could not be erased again.
bool addFootprintPoint(Tracker& tracker, int x, int y) {
    FootprintPoints& footprint = tracker.overlays.footprint;
    if (footprint.footprintCount >= kLastFootprintPoint) return false;
    ++footprint.footprintCount;
    const auto slot = static_cast<std::size_t>(footprint.footprintCount);
    footprint.x[slot] = clampToInt16(x);
    footprint.y[slot] = clampToInt16(y);
    plotRuleToggle(tracker, footprint.x[slot], footprint.y[slot]);
    plotRuleToggle(tracker, footprint.x[slot] + 1, footprint.y[slot]);
    return true;
}

}  // namespace

void prepareFootprint(Tracker& tracker, double semiMajorAxisKm) {
    FootprintPoints& footprint = tracker.overlays.footprint;
    const double steps = std::min(std::sqrt(semiMajorAxisKm), kMostFootprintSteps);
    footprint.footprintStep = kPi * (2 / steps);
    footprint.footprintStart = kPi * (2 / steps) / 2;
}

void drawFootprint(Tracker& tracker) {
    if (!tracker.search.trackingEntered) return;
    FootprintPoints& footprint = tracker.overlays.footprint;
    const orbit::SubSatellitePoint& point = tracker.subSatellite;
    const MapProjection& projection = tracker.map.projection;
    footprint.footprintCount = 0;
    double bearing = footprint.footprintStart;  // radians from north at the sub-satellite point
    do {
        // Sine of the latitude of the circle point at this bearing.
        const double s = point.footprintSin * point.subSatCosLat * std::cos(bearing) +
                         point.footprintCos * point.subSatSinLat;
        // Cosine of its longitude difference from the sub-satellite point.
        const double c = 1 - s * s <= 0 ? 1000000
                                        : (point.footprintCos - s * point.subSatSinLat) /
                                              (std::sqrt(1 - s * s) * point.subSatCosLat);
        if (1 - c * c > 0 && std::abs(s) < projection.mapLatitudeLimit) {
            const double latitude = arcSine(s);
            const double difference = arcCosine(c);
            const int y = pixelOf(projection.equatorRow - projection.verticalScale * latitude);
            const int east = bringIntoMap(
                pixelOf(projection.horizontalScale * (point.subSatLon + difference) + projection.greenwichX));
            if (!addFootprintPoint(tracker, east, y)) return;
            const int west = pixelOf(projection.horizontalScale * (point.subSatLon - difference) + projection.greenwichX);
            // At the top and bottom of the circle both sides fall on one column.
            if (west != east && !addFootprintPoint(tracker, bringIntoMap(west), y)) return;
        }
        bearing += footprint.footprintStep;
    } while (bearing < kPi);
}

void eraseFootprint(Tracker& tracker) {
    FootprintPoints& footprint = tracker.overlays.footprint;
    const int last = std::min(footprint.footprintCount, kLastFootprintPoint);
    for (int index = 1; index <= last; ++index) {
        const auto slot = static_cast<std::size_t>(index);
        eraseRuleToggle(tracker, footprint.x[slot], footprint.y[slot]);
        eraseRuleToggle(tracker, footprint.x[slot] + 1, footprint.y[slot]);
    }
    footprint.footprintCount = 0;
}

}  // namespace kiertola::map
