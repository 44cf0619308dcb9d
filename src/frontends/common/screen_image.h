#pragma once
// The screen as a person sees it, for pictures, windows and text dumps.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video.h"

namespace kiertola::frontends {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

// Graphics mode: the 640 x 480 framebuffer. Text mode: 640 x 400, 8 x 16 cells.
// Blinking text is drawn when blinkVisible is true.
RgbImage renderScreen(const platform::Video& video, bool blinkVisible = true);

// One line per row, UTF-8, trailing blanks removed.
std::string screenText(const platform::Video& video);

// One line per row, two hex digits per cell: foreground, background.
std::string screenColours(const platform::Video& video);

// Writes a PNG file; false on failure.
bool writePng(const RgbImage& image, const std::string& path);

}  // namespace kiertola::frontends
