#pragma once
// The world map: its projection, whether it is on the screen, and the saved
// images that restore it.

#include "platform/video.h"

namespace kiertola::map {

struct MapProjection {
    int mapShift = 0;              // pixels
    double greenwichX = 320;
    double equatorRow = 124;
    double mapLatitudeLimit = 0.9659258;  // sin 75 degrees
};

struct MapState {
    MapProjection projection;
    bool mapShown = false;
    platform::Image cleanMap, passLine1Image, passLine2Image, speedLineImage;
};

}  // namespace kiertola::map
