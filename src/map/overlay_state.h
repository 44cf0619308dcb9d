#pragma once
// What is drawn on the world map besides the map itself: the shared point
// buffer of the toggled overlays, the visibility circle, the satellite disc and
// the station disc. The overlays live on the screen; these records only
// remember where their pixels are, so each overlay can be toggled away again.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/video.h"

namespace kiertola::map {

// Index ranges of OverlayPoints. A point is two pixels wide (x and x + 1)
// except on the direction line.
inline constexpr int kScratchPoint = 0;            // the scale ticks pass through 0 and 1 while the map is built
inline constexpr int kAntennaMarkerStart = 0;      // pointCount before the antenna marker: points 1..6
inline constexpr int kAntennaMarkerLast = 6;
inline constexpr int kSatelliteMarkerStart = 6;    // points 7..12
inline constexpr int kSatelliteMarkerLast = 12;
inline constexpr int kDirectionLineStart = 50;     // points 51..150, one pixel wide
inline constexpr int kGroundTrackStart = 150;      // points 151..2000
inline constexpr int kGroundTrackLast = 2000;      // one more point erases the track and starts it again
inline constexpr int kOverlayPointCapacity = 2005; // indices 0..2004

struct OverlayPoints {
    std::array<std::int16_t, kOverlayPointCapacity> x{};
    std::array<std::int16_t, kOverlayPointCapacity> y{};
    int pointCount = kGroundTrackStart;  // index of the last point written
    int trackEnd = 0;                    // last ground-track point; 0: no track
    int lineEnd = 0;                     // last direction-line point; 0: no line
    bool antennaElevationShown = false;
    bool satelliteElevationShown = false;
    std::optional<double> lineAzimuth;   // degrees of the line last drawn; none: draw at the next check
};

inline constexpr int kFootprintCapacity = 500;  // indices 1..499

// The visibility circle: where the satellite is above the horizon.
struct FootprintPoints {
    std::array<std::int16_t, kFootprintCapacity> x{};
    std::array<std::int16_t, kFootprintCapacity> y{};
    int footprintCount = 0;
    double footprintStart = 0;  // radians: bearing of the first circle point
    double footprintStep = 0;   // radians between circle points
    // Computation time of the last refresh of disc and circle (day number);
    // none before the first and after the table viewer.
    std::optional<double> lastFootprintTime;
    // After the table viewer the circle went with the old screen: the next
    // refresh draws it without erasing it first.
    bool goneWithScreen = false;
};

// The white disc with the satellite's number.
struct SatelliteMarker {
    std::int16_t markerX = 0;          // pixels: disc centre
    std::int16_t markerY = 0;
    platform::Image markerBackground;  // the 13 x 13 square under the disc
    bool markerDrawn = false;
    bool satelliteOnMap = false;       // the sub-satellite point lies within 75 degrees of the equator
};

struct StationMarker {
    std::int16_t stationDiscX = 0;  // pixels: disc centre
    std::int16_t stationDiscY = 0;
    bool stationOnMap = false;      // false until the station disc is drawn once
};

// How the direction line follows the azimuth, by the start mode.
enum class DirectionLineStyle {
    FollowsAzimuth,     // redrawn when the azimuth changes
    RedrawnEveryCheck,  // redrawn at every check, so it pulses
    None,               // never drawn
};

struct OverlayState {
    DirectionLineStyle lineStyle = DirectionLineStyle::FollowsAzimuth;
    OverlayPoints points;
    FootprintPoints footprint;
    SatelliteMarker marker;
    StationMarker station;
};

}  // namespace kiertola::map
