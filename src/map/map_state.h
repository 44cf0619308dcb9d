#pragma once
// The world map: its projection, whether it is on the screen, and the saved
// images that restore it.

#include <vector>

#include "data/station_constants.h"
#include "platform/video.h"

namespace kiertola::map {

// One set of values, computed at start-up from the station's longitude and
// used by everything drawn on the map. Pixels are viewport pixels.
struct MapProjection {
    int mapShift = 0;                     // pixels the map moves so the station lies in the middle column
    double greenwichX = 320;              // pixels: x of the Greenwich meridian on the shifted map
    double equatorRow = 124;              // pixels: y of the equator
    double mapLatitudeLimit = 0.9659258;  // sin 75 degrees: beyond it a point is off the map
    double horizontalScale = 91.673246;   // pixels per radian of longitude (576 for the whole circle)
    double verticalScale = data::kDegreesPerRadian;  // pixels per radian of latitude (one per degree)
};

// One horizontal run of land after the shift to the station's longitude.
struct MapSpan {
    int row = 0;     // map row; drawn at row + 24
    int xStart = 0;  // pixels, viewport
    int xEnd = 0;
};

struct MapState {
    MapProjection projection;
    bool mapShown = false;
    // Taken once when the map is built and kept to the end of the run. An
    // image that could not be allocated stays empty.
    platform::Image cleanMap, passLine1Image, passLine2Image, speedLineImage;
    // The land runs are dropped once the map is drawn, except when the clean
    // map could not be saved: then they stay so that the map can be drawn again.
    std::vector<MapSpan> spansForRedraw;
};

}  // namespace kiertola::map
