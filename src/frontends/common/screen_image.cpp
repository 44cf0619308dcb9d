/*
 * Turns the state of the video into a picture, a text dump or a colour dump, and writes pictures
 * as PNG files. renderScreen builds the pixels that writePng later splits into bytes; the two
 * dumps work from the visible rows and need no picture.
 */
#include "frontends/common/screen_image.h"

#include <png.h>

#include <cstdio>

#include "platform/cp437.h"
#include "platform/font.h"

namespace kiertola::frontends {

using platform::kCellHeight;
using platform::kCellWidth;
using platform::kTextColumns;
using platform::kTextRows;
using platform::kVgaPalette;

RgbImage renderScreen(const platform::Video& video, bool blinkVisible) {
    RgbImage image;
    image.width = platform::kGraphicsWidth;
    if (video.mode() == platform::VideoMode::Graphics) {
        image.height = platform::kGraphicsHeight;
        image.pixels.reserve(video.framebuffer().size());
        // The mask keeps the index within the palette's 16 colours.
        for (const std::uint8_t index : video.framebuffer()) image.pixels.push_back(kVgaPalette[index & 15]);
        return image;
    }
    image.height = kTextRows * kCellHeight;
    image.pixels.assign(static_cast<std::size_t>(image.width * image.height), 0);
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const platform::TextCell& cell = video.cell(column, row);
            const auto& glyph = platform::kFont8x16[cell.character];
            // In the hidden phase a blinking cell shows its background alone.
            const bool showGlyph = !cell.blink || blinkVisible;
            for (int y = 0; y < kCellHeight; ++y) {
                for (int x = 0; x < kCellWidth; ++x) {
                    // The top bit is the leftmost pixel: a glyph byte of 0x18 lights x = 3 and x =
                    // 4.
                    const bool on = showGlyph && (glyph[static_cast<std::size_t>(y)] & (0x80 >> x));
                    // Rows and columns count from 1, pixels from 0. Row 2, column 3, y = 1, x = 5
                    // gives (16 + 1) * 640 + 16 + 5 = 10901.
                    const std::size_t at = static_cast<std::size_t>(((row - 1) * kCellHeight + y) * image.width +
                                                                    (column - 1) * kCellWidth + x);
                    image.pixels[at] = kVgaPalette[on ? cell.foreground : cell.background];
                }
            }
        }
    }
    return image;
}

std::string screenText(const platform::Video& video) {
    std::string out;
    for (const std::string& row : video.visibleText()) {
        std::string line = platform::toUtf8(row);
        // A row of blanks becomes an empty line, so the lines of the dump still match the rows.
        const auto end = line.find_last_not_of(' ');
        line.erase(end == std::string::npos ? 0 : end + 1);
        out += line;
        out += '\n';
    }
    return out;
}

std::string screenColours(const platform::Video& video) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const auto& row : video.visibleColours()) {
        for (const auto& cell : row) {
            // Colour 15 on colour 1 is written F1.
            out += kHex[cell.foreground & 15];
            out += kHex[cell.background & 15];
        }
        out += '\n';
    }
    return out;
}

bool writePng(const RgbImage& image, const std::string& path) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (const std::uint32_t pixel : image.pixels) {
        // Each cast keeps the low eight bits: 0xAA5500 gives AA, 55, 00.
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // The row stride is width * 3 because the rows are packed without padding.
    const int ok = png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), image.width * 3, nullptr);
    png_image_free(&png);
    return ok != 0;
}

}  // namespace kiertola::frontends
