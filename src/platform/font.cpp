/*
 * Defines the two glyph tables; the header's extern declarations give these const arrays external
 * linkage.
 */
#include "platform/font.h"

namespace kiertola::platform {

const std::array<std::array<std::uint8_t, 16>, 256> kFont8x16 = {{
#include "platform/fonts/font_8x16.inc"
}};

const std::array<std::array<std::uint8_t, 8>, 256> kFont8x8 = {{
#include "platform/fonts/font_8x8.inc"
}};

}  // namespace kiertola::platform
