#pragma once
// Direction, range and the point below the satellite, seen from the station.

namespace kiertola {
struct Tracker;
}

namespace kiertola::orbit {

// The angle, 0..2 pi, of the vector whose component along the reference axis
// is `along` and along the axis 90 degrees on is `across`.
double fullCircleAngle(double along, double across);

// The point below the satellite and the size of its visibility circle, from
// the Earth-fixed position of the last propagation. Run by the map's satellite
// marker, so it shows the point of the last marker update.
void subSatellitePoint(Tracker& tracker);

}  // namespace kiertola::orbit
