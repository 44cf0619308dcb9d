#include <array>

#include "map/map_geometry.h"
#include "map/overlays.h"
#include "tracker/tracker.h"

namespace kiertola::map {

namespace {

struct ElevationMarkerPlace {
    int columnBefore;      // pixels; the block starts two columns to the right
    int pointCountBefore;  // the marker takes the six points after it
    int lastPoint;
    bool OverlayPoints::*shown;
};

// The antenna's marker left of the scale bar (x 21..24), the satellite's right of it (x 26..29).
constexpr std::array<ElevationMarkerPlace, 2> kMarkerPlaces = {{
    {19, kAntennaMarkerStart, kAntennaMarkerLast, &OverlayPoints::antennaElevationShown},
    {24, kSatelliteMarkerStart, kSatelliteMarkerLast, &OverlayPoints::satelliteElevationShown},
}};

constexpr double kScalePixelsPerDegree = 0.6;

const ElevationMarkerPlace& placeOf(ElevationMarker kind) {
    return kMarkerPlaces[kind == ElevationMarker::Antenna ? 0 : 1];
}

}  // namespace

void drawElevationMarker(Tracker& tracker, ElevationMarker kind, double elevationDeg) {
    OverlayPoints& points = tracker.overlays.points;
    const ElevationMarkerPlace& place = placeOf(kind);
    points.pointCount = place.pointCountBefore;
    points.*place.shown = true;
    int column = place.columnBefore;
    for (int half = 0; half < 2; ++half) {
        const int y = pixelOf(tracker.map.projection.equatorRow - kScalePixelsPerDegree * elevationDeg + 1);
        column += 2;
        plotPoint(tracker, column, y);
        plotPoint(tracker, column, y - 1);
        plotPoint(tracker, column, y - 2);
    }
}

void eraseElevationMarkers(Tracker& tracker) {
    OverlayPoints& points = tracker.overlays.points;
    for (const ElevationMarkerPlace& place : kMarkerPlaces) {
        if (!(points.*place.shown)) continue;
        togglePoints(tracker, place.pointCountBefore + 1, place.lastPoint);
        points.*place.shown = false;
    }
}

}  // namespace kiertola::map
