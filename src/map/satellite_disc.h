#pragma once
// The square under the satellite disc, put back where the disc was drawn.

namespace kiertola {
struct Tracker;
}

namespace kiertola::map {

void putBackMarkerBackground(Tracker& tracker);

// The disc taken off the map, if it is on it.
void removeSatelliteDisc(Tracker& tracker);

}  // namespace kiertola::map
