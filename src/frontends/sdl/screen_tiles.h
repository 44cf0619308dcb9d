#pragma once
// The screen as the window shows it, in colour indexes, and which parts of it
// changed since it was last shown. The window redraws only those parts, so a
// tracking step that changes a few numbers costs a few small copies.
//
// Text mode is 640 x 400 (80 x 25 cells of 8 x 16), graphics 640 x 480. The
// screen is cut into tiles of one text cell (8 x 16 pixels).

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/video.h"

namespace kiertola::frontends::sdl {

inline constexpr int kTileWidth = platform::kCellWidth;
inline constexpr int kTileHeight = platform::kCellHeight;
inline constexpr int kTileColumns = platform::kGraphicsWidth / kTileWidth;     // 80
inline constexpr int kMaxTileRows = platform::kGraphicsHeight / kTileHeight;  // 30

struct Tile {
    int column;  // 0-based
    int row;
};

// What blinks right now: blinking text shows its glyph when textOn, and the
// line-input cursor is drawn when cursorOn.
struct BlinkPhase {
    bool textOn = true;
    bool cursorOn = true;
    bool operator==(const BlinkPhase&) const = default;
};

class ScreenTiles {
public:
    ScreenTiles();

    // Draws the screen as it looks in this blink phase and returns the tiles
    // that differ from the previous drawing (every tile when the height
    // changed, or after forget()), row by row. The graphics screen is drawn
    // again only in the areas the video says have changed.
    const std::vector<Tile>& update(const platform::Video& video, BlinkPhase phase);
    // The next update reports every tile (the window lost its picture).
    void forget() { forgotten_ = true; }

    int width() const { return platform::kGraphicsWidth; }
    int height() const { return height_; }
    std::uint8_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width() + x)]; }
    // Whether the last drawing had anything that blinks (text or cursor).
    bool hasBlinking() const { return hasBlinking_; }

private:
    void drawText(const platform::Video& video, BlinkPhase phase);
    void drawGraphics(const platform::Video& video, bool byArea);
    void copyTile(const platform::Video& video, const Tile& tile);
    void drawCursor(const platform::Video& video, BlinkPhase phase, bool byArea);
    void findChangedTiles(bool all);
    void findChangedCandidates();

    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> shown_;
    std::vector<Tile> changed_;
    std::vector<Tile> candidates_;  // the tiles drawn again, when drawn by area
    std::optional<Tile> cursorTile_;
    std::uint64_t drawnGeneration_ = 0;
    bool drawnGraphics_ = false;
    int height_ = 0;
    bool forgotten_ = true;
    bool hasBlinking_ = false;
};

}  // namespace kiertola::frontends::sdl
