#pragma once
// Direction, range and the point below the satellite, seen from the station,
// from the Earth-fixed position of the last propagation.
//
// The Earth is an ellipsoid of equatorial radius 6378.16 km and flattening
// 1/298.25. The horizon frame (north, east, up) uses the station's geodetic
// latitude; azimuth runs from north through east.

#include "data/station.h"
#include "orbit/look_state.h"
#include "orbit/orbit_state.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::orbit {

// ---- the computations, as functions of their inputs ----

// The station's Earth-fixed position (km) and geocentric latitude. A station
// at a pole is placed on the polar axis.
StationVector stationVector(const data::Station& station);
// Direction and range of an Earth-fixed position (km) from the station.
LookAngles lookAngles(const Vector3& earthFixed, const StationVector& origin, const data::Station& station);
// The point below an Earth-fixed position at orbitRadiusKm from the Earth's
// centre, and its visibility circle.
SubSatellitePoint subSatellitePoint(const Vector3& earthFixed, double orbitRadiusKm);

// ---- the same on the tracker's records ----

// The angle, 0..2 pi, of the vector whose component along the reference axis
// is `along` and along the axis 90 degrees on is `across`.
double fullCircleAngle(double along, double across);

// The station vector of the chosen station. Part of startPropagation.
void stationVector(Tracker& tracker);

// Range vector and range, the horizon components, exact elevation (degrees)
// and azimuth (radians), and both in whole degrees: azimuthWhole 0..360,
// elevationWhole = Int(elevation + 0.5) truncated towards zero, so it is 0 from
// -1.5 to 0.5 degrees and the satellite counts as set only at -1.5. Run in
// every step right after propagate, search steps included.
void lookAngles(Tracker& tracker);

// The point below the satellite and the size of its visibility circle, from
// the Earth-fixed position of the last propagation. Run by the map's satellite
// marker, so it shows the point of the last marker update.
void subSatellitePoint(Tracker& tracker);

}  // namespace kiertola::orbit
