#include <string>

#include "map/map_geometry.h"
#include "map/overlays.h"
#include "map/satellite_disc.h"
#include "map/world_map.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::map {

namespace {

constexpr double kFootprintRefreshDays = 0.0003;  // about 26 s of computation time

void removeGroundTrack(Tracker& tracker) {
    const int trackEnd = tracker.overlays.points.trackEnd;
    if (trackEnd > 0) togglePoints(tracker, kGroundTrackStart + 1, trackEnd);
}

// What the previous satellite left in the other subsystems' records.
void clearPreviousSatellite(Tracker& tracker) {
    tracker.cycle.otherSatelliteLine.clear();
    tracker.cycle.otherSatelliteAosLine.clear();
    tracker.dopplerSample = {};
    tracker.overlays.footprint.footprintCount = 0;  // the circle goes with the map restore
    tracker.search.previousSearchElevation = -100;
    tracker.search.searchWindowEnd = 0;  // a search that gave up belonged to the previous satellite
    // Hook: the mode schedule's six window texts and twelve window values are emptied here.
}

// The first step after the set-up searches the next pass, even with the
// satellite up.
void startNewSatellite(Tracker& tracker) {
    // Hook: the rotator control and supervision return to their start values here (resetForSatellite).
    core::CycleState& cycle = tracker.cycle;
    cycle.staticTextsStale = true;
    cycle.forceSearch = true;
    cycle.searchRequest = true;
    cycle.trackingEntered = true;
    cycle.riseShown = false;
    tracker.frequency.catStartPending = false;
    tracker.orbit.orbitNumber = 0;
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
    tracker.pc.video.gotoXY(45, 1);
    tracker.pc.video.write(std::string(34, ' '));
    clearPreviousSatellite(tracker);
    if (tracker.map.mapShown) {
        restoreMap(tracker);
        drawStationMarker(tracker);
        screen::showTitleLine(tracker);
    }
    startNewSatellite(tracker);
}

void removeSatelliteOverlays(Tracker& tracker) {
    removeSatelliteDisc(tracker);
    if (tracker.overlays.footprint.footprintCount > 0) eraseFootprint(tracker);
    eraseElevationMarkers(tracker);
    removeGroundTrack(tracker);
    tracker.overlays.points.pointCount = kGroundTrackStart;
}

bool footprintRefreshDue(const Tracker& tracker) {
    return tracker.time.computeTime - tracker.cycle.lastFootprintTime > kFootprintRefreshDays ||
           tracker.testMode.testStep > 0;
}

void refreshMarkerAndFootprint(Tracker& tracker) {
    if (tracker.cycle.lastFootprintTime != 0) eraseFootprint(tracker);
    drawSatelliteMarker(tracker);
    drawFootprint(tracker);
}

void redrawMapAfterTableViewer(Tracker& tracker) {
    // The clean map takes the disc, the circle and the elevation markers
    // with it: none of them is to be toggled or put back later.
    tracker.overlays.marker.markerDrawn = false;
    tracker.overlays.footprint.footprintCount = 0;
    tracker.overlays.points.antennaElevationShown = false;
    tracker.overlays.points.satelliteElevationShown = false;
    restoreMap(tracker);
    drawStationMarker(tracker);
    screen::showTitleLine(tracker);
    OverlayPoints& points = tracker.overlays.points;
    // On the clean map, toggling the stored points draws the track again.
    const int trackEnd = points.trackEnd;
    togglePoints(tracker, kGroundTrackStart + 1, trackEnd);
    points.trackEnd = trackEnd;
}

}  // namespace kiertola::map
