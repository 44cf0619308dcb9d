#pragma once
// The map's fixed geometry and colours, and the arithmetic every drawing on it
// shares: rounding to a pixel and bringing an x back onto the map.

#include <cstdint>

#include "platform/colours.h"

namespace kiertola::map {

// The map is 576 pixels wide (x 32..608), one circle of longitude; rows count
// degrees of latitude from 100 N, drawn 24 pixels down (y 124 is the equator).
inline constexpr int kMapLeft = 32;
inline constexpr int kMapRight = 608;
inline constexpr int kMapWidth = 576;
inline constexpr int kMapRowOffset = 24;
inline constexpr int kCentreColumn = 320;  // Greenwich on the unshifted map

inline constexpr int kSeaColour = platform::kBlue;
inline constexpr int kFrameColour = platform::kLightCyan;
inline constexpr int kScaleLabelColour = platform::kLightRed;
inline constexpr int kStationColour = platform::kLightRed;
inline constexpr int kSatelliteDiscColour = platform::kWhite;
inline constexpr int kSatelliteDigitColour = platform::kBlack;

// Beyond 75 degrees of latitude nothing is drawn on the map.
inline constexpr double kMapLatitudeLimitRad = 1.3089969507;

// The land runs one map holds; a shift can split a run at the map edge in two.
inline constexpr int kMaxMapSpans = 1599;

// A computed pixel coordinate, rounded with halves away from zero. Values
// beyond the 16-bit range (or not numbers at all) land far off the screen, so
// nothing they mark is ever drawn.
std::int16_t pixelOf(double value);

// The arc sine and arc cosine as the map's drawings compute them, through the
// arc tangent; only for |value| < 1.
double arcSine(double sine);
double arcCosine(double cosine);

// An x left of the map moves one map width right, an x right of it one map
// width left, once.
inline int bringIntoMap(int x) {
    if (x < kMapLeft) return x + kMapWidth;
    if (x > kMapRight) return x - kMapWidth;
    return x;
}

}  // namespace kiertola::map

namespace kiertola::map {

// An integer coordinate as the 16-bit point buffers hold it, clamped at the ends.
inline std::int16_t clampToInt16(int value) {
    if (value < -32768) return -32768;
    if (value > 32767) return 32767;
    return static_cast<std::int16_t>(value);
}

}  // namespace kiertola::map
