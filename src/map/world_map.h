#pragma once
// The world map: its projection, the one-time build of the graphics screen
// and the saved images that put the map and three text strips back later.

#include <array>
#include <string_view>

#include "map/map_state.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::map {

// At start-up, once the station is known: centres the map on the station's
// longitude. Reads Station::longitudeDeg.
void computeProjection(Tracker& tracker);
// The start-up of the map: the projection, and no map on the screen yet.
void prepareMap(Tracker& tracker);

// Once per run, when the tracking screen is first needed: reads KARPISTE.DTA
// (a missing file ends the program with its own screen, exit code 0), opens
// the graphics screen with the map viewport (1,1)-(640,210), draws sea, land,
// frame, equator, meridians and the elevation scale, saves the clean map and
// the three strips, writes the title line and sets mapShown.
void buildMap(Tracker& tracker);

// Puts the clean map back at (0,48): every overlay and every text over the
// map area is gone.
void restoreMap(Tracker& tracker);

// The map's viewport, (1,1)-(640,210) with clipping: every drawing of the
// map and its overlays is in its coordinates. Set by buildMap, and again
// when the graphics screen comes back after the table viewer.
void setMapViewport(Tracker& tracker);

// The map behind the pass line of the first satellite (text row 9), of the
// second satellite (row 10), and behind the approaching/receding speed line,
// each put back at its top-left corner before the line is written again.
void restorePassLine1Strip(Tracker& tracker);
void restorePassLine2Strip(Tracker& tracker);
void restoreSpeedLineStrip(Tracker& tracker);

// The images buildMap saves, as viewport rectangles.
struct SavedImageArea {
    std::string_view name;
    int x1, y1, x2, y2;
    platform::Image MapState::*image;
};

// The pass-line strips are those of text rows 9 and 10 exactly, screen rows
// 128 to 143 and 144 to 159 (the viewport begins at (1,1)), so that a strip
// put back leaves nothing of its row's text cells.
inline constexpr std::array<SavedImageArea, 4> kSavedImages = {{
    {"cleanMap", 0, 48, 620, 204, &MapState::cleanMap},
    {"passLine1Image", 19, 127, 229, 142, &MapState::passLine1Image},
    {"passLine2Image", 19, 143, 229, 158, &MapState::passLine2Image},
    {"speedLineImage", 416, 160, 616, 176, &MapState::speedLineImage},
}};

}  // namespace kiertola::map
