/*
 * Removes, refreshes and redraws the map overlays as a group, leaving the pixels to the other map
 * functions. These steps share the counts and flags in tracker.overlays, which must match the
 * screen, because toggling an overlay that is not there would draw it. A refresh stores the
 * computation time that the due check compares, and the redraw after the table viewer clears it.
 */
#include <string>

#include "map/map_geometry.h"
#include "map/overlays.h"
#include "map/satellite_disc.h"
#include "map/world_map.h"
#include "screen/screen.h"
#include "screen/tracking_layout.h"
#include "tracker/tracker.h"

namespace kiertola::map {

namespace {

constexpr double kFootprintRefreshDays = 0.0003;  // about 26 s of computation time

void removeGroundTrack(Tracker& tracker) {
    // togglePoints sets trackEnd to 0, so a second call leaves the erased track alone.
    const int trackEnd = tracker.overlays.points.trackEnd;
    if (trackEnd > 0) togglePoints(tracker, kGroundTrackStart + 1, trackEnd);
}

}  // namespace

void resetOverlays(Tracker& tracker) {
    OverlayPoints& points = tracker.overlays.points;
    if (points.trackEnd > 0) {
        removeSatelliteDisc(tracker);
        removeGroundTrack(tracker);
    }
    points.pointCount = kGroundTrackStart;
    eraseElevationMarkers(tracker);
    eraseDirectionLine(tracker);
    screen::writeTrackingText(tracker, screen::TrackingText::RowOneTail, std::string(34, ' '));
    tracker.overlays.footprint.footprintCount = 0;  // the circle goes with the map restore
    if (tracker.map.mapShown) {
        restoreMap(tracker);
        drawStationMarker(tracker);
        screen::showTitleLine(tracker, orbit::inTestMode(tracker.testMode));
    }
}

void removeSatelliteOverlays(Tracker& tracker) {
    // The disc goes before the track: its saved square can hold track pixels, which would reappear
    // if it were put back later.
    removeSatelliteDisc(tracker);
    if (tracker.overlays.footprint.footprintCount > 0) eraseFootprint(tracker);
    eraseElevationMarkers(tracker);
    removeGroundTrack(tracker);
    tracker.overlays.points.pointCount = kGroundTrackStart;
}

bool footprintRefreshDue(const Tracker& tracker) {
    const std::optional<double> last = tracker.overlays.footprint.lastFootprintTime;
    // Outside test mode, 0.0002 days since the last refresh is not due and 0.0004 is.
    return !last || tracker.time.computeTime - *last > kFootprintRefreshDays || orbit::inTestMode(tracker.testMode);
}

void refreshMarkerAndFootprint(Tracker& tracker, int number) {
    FootprintPoints& footprint = tracker.overlays.footprint;
    // Erased before the disc moves and drawn after it, so the square saved under the disc holds no
    // circle.
    if (!footprint.goneWithScreen) eraseFootprint(tracker);
    drawSatelliteMarker(tracker, number);
    drawFootprint(tracker);
    footprint.lastFootprintTime = tracker.time.computeTime;
    footprint.goneWithScreen = false;
}

void redrawMapAfterTableViewer(Tracker& tracker) {
    // The clean map takes the disc, the circle and the elevation markers
    // with it: none of them is to be toggled or put back later.
    tracker.overlays.footprint.lastFootprintTime.reset();
    tracker.overlays.footprint.goneWithScreen = true;
    tracker.overlays.marker.markerDrawn = false;
    tracker.overlays.footprint.footprintCount = 0;
    tracker.overlays.points.antennaElevationShown = false;
    tracker.overlays.points.satelliteElevationShown = false;
    setMapViewport(tracker);
    restoreMap(tracker);
    drawStationMarker(tracker);
    screen::showTitleLine(tracker, orbit::inTestMode(tracker.testMode));
    OverlayPoints& points = tracker.overlays.points;
    // On the clean map, toggling the stored points draws the track again.
    const int trackEnd = points.trackEnd;
    togglePoints(tracker, kGroundTrackStart + 1, trackEnd);
    // togglePoints has just zeroed trackEnd; without the old value the redrawn track could not be
    // removed. With no track the range 151 to 0 draws nothing.
    points.trackEnd = trackEnd;
}

}  // namespace kiertola::map
