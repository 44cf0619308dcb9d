#pragma once
// Bitmap fonts covering CP437: 8 x 16 for console cells, 8 x 8 for text drawn
// at a pixel. Each glyph is a list of rows from the top; bit 7 is the leftmost
// pixel. Generated from freely licensed fonts (see fonts/README.md).

#include <array>
#include <cstdint>

namespace kiertola::platform {

extern const std::array<std::array<std::uint8_t, 16>, 256> kFont8x16;
extern const std::array<std::array<std::uint8_t, 8>, 256> kFont8x8;

}  // namespace kiertola::platform
