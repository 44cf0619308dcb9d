/*
 * Draws the video contents into a picture of colour indexes, one byte per pixel, and works out
 * which tiles differ from the picture last reported. update() runs the steps in order: text or
 * graphics goes into pixels_, the cursor is laid over it, and a comparison with shown_ yields the
 * tiles and brings shown_ up to date. When graphics follows graphics and nothing forces a full
 * report, candidates_ carries the redrawn tiles from step to step and only they are compared;
 * otherwise the whole height is.
 */
#include "frontends/sdl/screen_tiles.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/font.h"

namespace kiertola::frontends::sdl {

namespace {

using platform::kCellHeight;
using platform::kCellWidth;
using platform::kGraphicsWidth;

// The line-input cursor is the PC's underline: the two bottom rows of the cell.
constexpr int kCursorFirstRow = 14;

}  // namespace

// Both buffers have the graphics size, so a mode change never reallocates; text mode uses the
// upper 400 rows. shown_ takes its size from pixels_, which therefore has to stay declared first.
ScreenTiles::ScreenTiles()
    : pixels_(static_cast<std::size_t>(platform::kGraphicsWidth * platform::kGraphicsHeight), 0),
      shown_(pixels_.size(), 0) {}

// The returned reference is to changed_, which the next call overwrites.
const std::vector<Tile>& ScreenTiles::update(const platform::Video& video, BlinkPhase phase) {
    const bool graphics = video.mode() == platform::VideoMode::Graphics;
    const int height = graphics ? platform::kGraphicsHeight : platform::kTextRows * kCellHeight;
    // Worked out before height_ and forgotten_ are overwritten below. forgotten_ starts true, so
    // the zeros in a new shown_ are not taken for a picture the window has.
    const bool all = forgotten_ || height != height_;
    // The graphics screen is drawn again only where its areas changed (and
    // where the cursor was and is); text mode, a dialogue, is drawn whole.
    const bool byArea = graphics && !all && drawnGraphics_;
    height_ = height;
    forgotten_ = false;
    hasBlinking_ = false;
    candidates_.clear();
    if (graphics) {
        drawGraphics(video, byArea);
    } else {
        drawText(video, phase);
    }
    drawnGraphics_ = graphics;
    // Recorded only after drawGraphics() has compared the areas with the previous value; set
    // earlier, areas changed since the last drawing could be missed.
    drawnGeneration_ = video.generation();
    drawCursor(video, phase, byArea);
    if (byArea) {
        findChangedCandidates();
    } else {
        findChangedTiles(all);
    }
    return changed_;
}

void ScreenTiles::drawText(const platform::Video& video, BlinkPhase phase) {
    for (int row = 1; row <= platform::kTextRows; ++row) {
        for (int column = 1; column <= platform::kTextColumns; ++column) {
            const platform::TextCell& cell = video.cell(column, row);
            hasBlinking_ = hasBlinking_ || cell.blink;
            // In the off phase the glyph's bits count as 0, which fills the whole cell with its
            // background.
            const bool glyphShown = !cell.blink || phase.textOn;
            const auto& glyph = platform::kFont8x16[cell.character];
            // Cells count from 1, pixels from 0: row 2, column 3 starts at 16 * 640 + 16 = 10256.
            std::uint8_t* line = &pixels_[static_cast<std::size_t>((row - 1) * kCellHeight * kGraphicsWidth +
                                                                   (column - 1) * kCellWidth)];
            for (int y = 0; y < kCellHeight; ++y, line += kGraphicsWidth) {
                const unsigned bits = glyphShown ? glyph[static_cast<std::size_t>(y)] : 0u;
                for (int x = 0; x < kCellWidth; ++x) line[x] = (bits & (0x80u >> x)) ? cell.foreground : cell.background;
            }
        }
    }
}

void ScreenTiles::drawGraphics(const platform::Video& video, bool byArea) {
    if (!byArea) {
        std::memcpy(pixels_.data(), video.framebuffer().data(), pixels_.size());
        return;
    }
    for (int row = 0; row < kMaxTileRows; ++row)
        for (int column = 0; column < kTileColumns; ++column)
            if (video.areaGeneration(column, row) > drawnGeneration_) copyTile(video, Tile{column, row});
    // The cursor's cell as the framebuffer has it; the cursor is drawn again below.
    if (cursorTile_) copyTile(video, *cursorTile_);
}

void ScreenTiles::copyTile(const platform::Video& video, const Tile& tile) {
    for (int y = 0; y < kTileHeight; ++y) {
        const std::size_t at =
            static_cast<std::size_t>((tile.row * kTileHeight + y) * kGraphicsWidth + tile.column * kTileWidth);
        std::memcpy(&pixels_[at], &video.framebuffer()[at], kTileWidth);
    }
    // Listed even if the copy changed nothing; findChangedCandidates() drops such tiles.
    candidates_.push_back(tile);
}

void ScreenTiles::drawCursor(const platform::Video& video, BlinkPhase phase, bool byArea) {
    cursorTile_.reset();
    if (!video.lineInput()) return;
    // Set in the cursor's off phase too, or the caller would see nothing blinking and not come
    // back on time to draw it again.
    hasBlinking_ = true;
    cursorTile_ = Tile{video.whereX() - 1, video.whereY() - 1};
    // The cursor's new cell may lie in an area that has not changed, so it is listed here; its old
    // cell was restored and listed by drawGraphics().
    if (byArea) candidates_.push_back(*cursorTile_);
    if (!phase.cursorOn) return;
    const bool graphics = video.mode() == platform::VideoMode::Graphics;
    const auto colour = static_cast<std::uint8_t>(
        graphics ? (video.textColor() & 15) : video.cell(video.whereX(), video.whereY()).foreground);
    const int left = (video.whereX() - 1) * kCellWidth;
    const int top = (video.whereY() - 1) * kCellHeight;
    for (int y = kCursorFirstRow; y < kCellHeight; ++y)
        std::fill_n(&pixels_[static_cast<std::size_t>((top + y) * kGraphicsWidth + left)], kCellWidth, colour);
}

void ScreenTiles::findChangedTiles(bool all) {
    static_assert(kTileWidth == sizeof(std::uint64_t), "a tile's pixel row is compared as one 64-bit word");
    changed_.clear();
    const int tileRows = height_ / kTileHeight;
    std::array<bool, kTileColumns * kMaxTileRows> differs{};
    if (all) differs.fill(true);
    // Whole pixel rows are compared first: most of them have not changed.
    for (int y = 0; y < height_ && !all; ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y * kGraphicsWidth);
        if (std::memcmp(&pixels_[rowStart], &shown_[rowStart], kGraphicsWidth) == 0) continue;
        for (int column = 0; column < kTileColumns; ++column) {
            const std::size_t at = rowStart + static_cast<std::size_t>(column * kTileWidth);
            std::uint64_t now = 0;
            std::uint64_t before = 0;
            std::memcpy(&now, &pixels_[at], sizeof now);
            std::memcpy(&before, &shown_[at], sizeof before);
            // Pixel row 37 in column 5 marks row 37 / 16 = 2, index 2 * 80 + 5 = 165.
            if (now != before) differs[static_cast<std::size_t>((y / kTileHeight) * kTileColumns + column)] = true;
        }
    }
    for (int row = 0; row < tileRows; ++row)
        for (int column = 0; column < kTileColumns; ++column)
            if (differs[static_cast<std::size_t>(row * kTileColumns + column)]) changed_.push_back(Tile{column, row});
    // Rows below a text screen keep old pixels in shown_; the height change on returning to
    // graphics reports every tile, so they are not relied on.
    const std::size_t shownBytes = static_cast<std::size_t>(height_ * kGraphicsWidth);
    std::memcpy(shown_.data(), pixels_.data(), shownBytes);
}

void ScreenTiles::findChangedCandidates() {
    changed_.clear();
    std::array<bool, kTileColumns * kMaxTileRows> seen{};
    for (const Tile& tile : candidates_) {
        // A tile can be listed more than once, as a changed area and as the cursor's old and new
        // cell.
        bool& looked = seen[static_cast<std::size_t>(tile.row * kTileColumns + tile.column)];
        if (looked) continue;
        looked = true;
        bool differs = false;
        for (int y = 0; y < kTileHeight; ++y) {
            const std::size_t at =
                static_cast<std::size_t>((tile.row * kTileHeight + y) * kGraphicsWidth + tile.column * kTileWidth);
            if (std::memcmp(&pixels_[at], &shown_[at], kTileWidth) == 0) continue;
            std::memcpy(&shown_[at], &pixels_[at], kTileWidth);
            differs = true;
        }
        if (differs) changed_.push_back(tile);
    }
    // Cursor cells were appended after the areas, so the row-by-row order has to be restored.
    std::sort(changed_.begin(), changed_.end(),
              [](const Tile& a, const Tile& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
}

}  // namespace kiertola::frontends::sdl
