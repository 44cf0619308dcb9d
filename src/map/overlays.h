#pragma once
// Everything drawn on the world map over the map itself: the station and
// satellite discs, the predicted ground track, the visibility circle, the
// direction line of the antenna and the two elevation markers on the scale.
//
// Apart from the two discs every overlay is drawn by toggling pixels between
// sea and land colour, so it shows over both and toggling the same pixels
// again removes it without redrawing the map. Coordinates are viewport pixels.

#include "map/overlay_state.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::map {

// ---- the shared point buffer ----

// Appends one point after pointCount and toggles it on. A ground-track point
// (index above 150) is brought onto the map first and is not added while the
// satellite is off the map; the 1851st track point erases the whole track and
// the next one starts it again at 151.
void plotPoint(Tracker& tracker, int x, int y);
// Toggles points first..last again: removes them from a map that shows them,
// draws them again on a freshly restored map.
void togglePoints(Tracker& tracker, int first, int last);

// ---- station ----

// The red disc at the station, or "Ulkona kartalta" at (6,18) for a station
// beyond 75 degrees of latitude.
void drawStationMarker(Tracker& tracker);
// The station disc filled again where drawStationMarker put it, at the end of
// every tracking step. A station off the map has no disc.
void fillStationDisc(Tracker& tracker);

// ---- satellite ----

// Runs the sub-satellite point, moves the white disc with the satellite's
// number in the pair (1 or 2) there (only in the tracking phase and within 75
// degrees of latitude) and writes "ULKONA" or blanks at (6,14). Takes the
// direction line away first; it comes back at its next check.
void drawSatelliteMarker(Tracker& tracker, int number);
// One step of the pass search: the marker's point, and the next point of the
// predicted ground track there.
void extendGroundTrack(Tracker& tracker, int number);
// A set-up that reads the clock takes the satellite as on the map until its
// marker says otherwise.
void markSatelliteOnMap(Tracker& tracker);
// After the search: the track drawn so far is the one to keep.
void endGroundTrack(Tracker& tracker);

// ---- visibility circle ----

// At satellite set-up: about sqrt(a) circle points for a semi-major axis of
// a km, never more than the footprint buffer holds.
void prepareFootprint(Tracker& tracker, double semiMajorAxisKm);
// The circle around the sub-satellite point of the last marker update; only in
// the tracking phase; points beyond 75 degrees of latitude are left out.
void drawFootprint(Tracker& tracker);
void eraseFootprint(Tracker& tracker);

// ---- direction line ----

// The start mode's style, chosen once at start-up.
void setDirectionLineStyle(Tracker& tracker, DirectionLineStyle style);
// The great circle from the station along lineAzimuth, from about 6 to 150
// degrees of arc, leaving out points near the satellite disc. Nothing with
// the style None (start mode "e") or without an azimuth.
void drawDirectionLine(Tracker& tracker);
void eraseDirectionLine(Tracker& tracker);
// The direction line for a new azimuth (degrees): redrawn when it differs from
// the one drawn, and every time with the style RedrawnEveryCheck ("s").
void updateDirectionLine(Tracker& tracker, double azimuthDeg);

// ---- elevation scale ----

enum class ElevationMarker { Antenna, Satellite };

// A 4 x 3 block beside the scale bar at the height of the elevation
// (degrees): x 21..24 for the antenna, 26..29 for the satellite.
void drawElevationMarker(Tracker& tracker, ElevationMarker kind, double elevationDeg);
void eraseElevationMarkers(Tracker& tracker);

// ---- what the main cycle does with them ----

// At every satellite set-up: removes every overlay, blanks the end of row 1
// and puts the clean map back with the station and the title line (when the
// map is shown). Program control resets the other modules' per-satellite
// state with it (core::resetForSatellite).
void resetOverlays(Tracker& tracker);
// At a search start and at loss of signal: the disc, the visibility circle,
// the elevation markers and the ground track go; the track buffer restarts.
void removeSatelliteOverlays(Tracker& tracker);
// Whether the disc and the visibility circle are due again: 0.0003 days
// (about 26 s) of computation time since the last refresh, or test mode.
bool footprintRefreshDue(const Tracker& tracker);
// The circle erased (unless it went with the screen at the table viewer), the
// disc moved, the circle drawn again; lastFootprintTime is now.
void refreshMarkerAndFootprint(Tracker& tracker, int number);
// After the table viewer, once graphics are open again: the clean map, the
// station disc, the title line and the ground track from its stored points.
// The disc, the circle and the elevation markers are gone with the old screen
// and count as not drawn; the next refresh is due at once.
void redrawMapAfterTableViewer(Tracker& tracker);

}  // namespace kiertola::map
