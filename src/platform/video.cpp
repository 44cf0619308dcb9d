/*
 * Keeps the PC's screen in memory: console characters as cells, the graphics screen as one colour
 * byte per pixel, and text drawn at pixels as a list that can still be read back. Console output
 * runs from write through putCharacter to setCell, which also draws the cell in graphics mode;
 * drawing calls go through clipPoint to setScreenPixel. What paints over text also has to drop it
 * from the cells and the list, so that visibleText and visibleColours agree with the pixels. Each
 * change raises the generation of the areas it touches, which is how setCell knows whether its own
 * drawing is still intact.
 */
#include "platform/video.h"

#include <algorithm>
#include <cstdlib>

#include "platform/font.h"
#include "platform/host.h"

namespace kiertola::platform {

namespace {

// Upper limit of graphicTexts_; keepGraphicText drops the oldest entry to stay within it.
constexpr std::size_t kMaxGraphicTexts = 512;

// Takes 1-based positions and checks nothing, so callers must stay on the screen: column 1 of row
// 2 gives kTextColumns, the first cell of the second line.
constexpr std::size_t cellIndex(int column, int row) {
    return static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1));
}

// A character drawn at a pixel is read on the text cell that holds the centre
// of its 8 x 8 glyph (0-based column and row; beyond the screen they may be
// negative or too large).
int textRowOf(const GraphicText& text) { return (text.y + 4) / kCellHeight; }
// With 8-pixel cells, the third character (index 2) of a text at x = 13 has its centre at 13 + 16
// + 4 = 33, and 33 / 8 puts it in column 4.
int textColumnOf(const GraphicText& text, std::size_t index) {
    return (text.x + static_cast<int>(index) * 8 + 4) / kCellWidth;
}

// Whether two texts drawn at pixels fall on some of the same text cells.
bool shareCells(const GraphicText& a, const GraphicText& b) {
    // Two column ranges overlap when each starts no later than the other ends: 3..6 and 6..9 share
    // column 6. An empty text has no last character, so it has to be ruled out before size() - 1
    // is taken.
    if (textRowOf(a) != textRowOf(b) || a.text.empty() || b.text.empty()) return false;
    const auto last = [](const GraphicText& text) { return textColumnOf(text, text.text.size() - 1); };
    return textColumnOf(a, 0) <= last(b) && textColumnOf(b, 0) <= last(a);
}

}  // namespace

Video::Video(Host& host)
    : host_(host), framebuffer_(static_cast<std::size_t>(kGraphicsWidth * kGraphicsHeight), 0) {}

// ---------------------------------------------------------------- modes

void Video::setTextMode() {
    mode_ = VideoMode::Text;
    textColour_ = 7;
    textBackground_ = 0;
    cells_.fill(TextCell{});
    graphicTexts_.clear();
    cursorColumn_ = 1;
    cursorRow_ = 1;
    changedAll();
}

// Without a VGA display it returns false before touching anything, so the text screen stays as it
// was. Otherwise drawing starts from a black screen with a full-size clipping viewport; the
// console's text colours are left as they are.
bool Video::openGraphics() {
    if (!host_.vgaPresent()) return false;
    mode_ = VideoMode::Graphics;
    std::fill(framebuffer_.begin(), framebuffer_.end(), std::uint8_t{0});
    cells_.fill(TextCell{});
    graphicTexts_.clear();
    viewLeft_ = 0;
    viewTop_ = 0;
    viewRight_ = kGraphicsWidth - 1;
    viewBottom_ = kGraphicsHeight - 1;
    clip_ = true;
    drawColour_ = 15;
    backgroundColour_ = 0;
    fillColour_ = 15;
    currentX_ = 0;
    currentY_ = 0;
    cursorColumn_ = 1;
    cursorRow_ = 1;
    changedAll();
    return true;
}

void Video::closeGraphics() {
    // Outside graphics mode a call must not wipe the text screen, so it returns at once.
    if (mode_ != VideoMode::Graphics) return;
    mode_ = VideoMode::Text;
    cells_.fill(TextCell{});
    graphicTexts_.clear();
    cursorColumn_ = 1;
    cursorRow_ = 1;
    changedAll();
}

// ---------------------------------------------------------------- console

void Video::setTextColor(int colour) { textColour_ = colour & 31; }

void Video::setTextBackground(int colour) { textBackground_ = colour & 15; }

// A position off the screen is ignored as a whole, not clamped. The cursor therefore stays on a
// valid cell, which setCell and cellIndex rely on because they do no checking.
void Video::gotoXY(int column, int row) {
    if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) return;
    cursorColumn_ = column;
    cursorRow_ = row;
}

void Video::write(std::string_view cp437) {
    for (const char c : cp437) write(c);
}

void Video::write(char cp437) {
    const auto c = static_cast<unsigned char>(cp437);
    switch (c) {
    case 7:
        host_.bell();
        return;
    case 8:
        // Backspace only moves the cursor; the character there stays until something is written
        // over it. It stops at column 1 and does not go back to the row above.
        if (cursorColumn_ > 1) --cursorColumn_;
        return;
    case 10:
        lineFeed();
        return;
    case 13:
        cursorColumn_ = 1;
        return;
    default:
        putCharacter(c);
    }
}

// The line feed leaves the column alone, so the carriage return is needed to start the next line
// at column 1.
void Video::writeLine(std::string_view cp437) {
    write(cp437);
    write('\r');
    write('\n');
}

void Video::putCharacter(unsigned char c) {
    const bool graphics = mode_ == VideoMode::Graphics;
    // With direct video writing on, text goes to text memory, which the
    // graphics screen does not show.
    if (!graphics || !directVideo_) {
        // In graphics the background is stored as 0 because drawCell paints 0 behind the glyph
        // whatever the text background is. The low four bits give the foreground, and colours from
        // kBlink up set the blink flag.
        setCell(cursorColumn_, cursorRow_,
                TextCell{c, static_cast<std::uint8_t>(textColour_ & 15),
                         static_cast<std::uint8_t>(graphics ? 0 : textBackground_), textColour_ >= kBlink});
    }
    // The cursor advances even when the character was not stored. It wraps as soon as the last
    // column is filled, so a character in the last column of the last row scrolls the screen
    // straight away.
    ++cursorColumn_;
    if (cursorColumn_ > kTextColumns) {
        cursorColumn_ = 1;
        lineFeed();
    }
}

// Stores the cell in both modes and draws it only in graphics mode. The cursor is not involved, so
// filling the last cell of the screen through here never scrolls.
void Video::setCell(int column, int row, const TextCell& cell) {
    const std::size_t index = cellIndex(column, row);
    TextCell& kept = cells_[index];
    const bool same = kept == cell;
    if (!same) {
        kept = cell;
        changedArea(column - 1, row - 1);
    }
    if (mode_ != VideoMode::Graphics) return;
    // The same cell again over its own drawing, untouched since: nothing to draw.
    if (same && cellDrawnAt_[index] == areaGenerations_[index]) return;
    drawCell(column, row);
    // Recorded after drawCell, since drawing may itself have raised the area's generation. Any
    // later change to the area makes the two differ, and the next write of the same cell draws it
    // again.
    cellDrawnAt_[index] = areaGenerations_[index];
}

void Video::lineFeed() {
    ++cursorRow_;
    if (cursorRow_ > kTextRows) {
        scrollUp();
        cursorRow_ = kTextRows;
    }
}

void Video::scrollUp() {
    // Copying forwards is right for the overlap, because the destination starts before the source.
    // The framebuffer below is moved the same way, by one cell height of pixel rows.
    std::copy(cells_.begin() + kTextColumns, cells_.end(), cells_.begin());
    const TextCell blank{' ', static_cast<std::uint8_t>(textColour_ & 15),
                         static_cast<std::uint8_t>(mode_ == VideoMode::Graphics ? 0 : textBackground_), false};
    std::fill(cells_.end() - kTextColumns, cells_.end(), blank);
    if (mode_ == VideoMode::Graphics) {
        const auto rowBytes = static_cast<std::ptrdiff_t>(kGraphicsWidth * kCellHeight);
        std::copy(framebuffer_.begin() + rowBytes, framebuffer_.end(), framebuffer_.begin());
        std::fill(framebuffer_.end() - rowBytes, framebuffer_.end(), std::uint8_t{0});
        for (auto& text : graphicTexts_) text.y -= kCellHeight;
        // A text goes only once its 8 pixel rows have all left the top. With 16-pixel cells, y = 8
        // becomes -8 and is dropped, while y = 12 becomes -4 and stays, its lower half still
        // showing.
        std::erase_if(graphicTexts_, [](const GraphicText& text) { return text.y + 8 <= 0; });
    }
    changedAll();
}

void Video::drawCell(int column, int row) {
    const TextCell& cell = cells_[cellIndex(column, row)];
    const auto& glyph = kFont8x16[cell.character];
    const int left = (column - 1) * kCellWidth;
    const int top = (row - 1) * kCellHeight;
    bool changed = false;
    for (int y = 0; y < kCellHeight; ++y) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        std::uint8_t* pixel = &framebuffer_[static_cast<std::size_t>((top + y) * kGraphicsWidth + left)];
        for (int x = 0; x < kCellWidth; ++x) {
            // The cell is opaque: pixels the glyph does not set become 0 and wipe whatever was
            // drawn there.
            const std::uint8_t colour = (bits & (0x80 >> x)) ? cell.foreground : 0;
            changed = changed || pixel[x] != colour;
            pixel[x] = colour;
        }
    }
    if (changed) changedArea(column - 1, row - 1);
    // Needed even if no pixel changed, because the cell now owns this place and the characters
    // listed there must not be read as well.
    hideGraphicCharacters(column - 1, row - 1);
}

// The opaque cell has painted over the characters drawn at pixels that stood
// on it, a blank cell as well as any other: they are no longer read there.
void Video::hideGraphicCharacters(int column, int row) {
    bool emptied = false;
    for (GraphicText& text : graphicTexts_) {
        if (textRowOf(text) != row) continue;
        bool hidden = false;
        for (std::size_t i = 0; i < text.text.size(); ++i) {
            if (text.text[i] == ' ' || textColumnOf(text, i) != column) continue;
            // A blank takes the character's place instead of the character being removed, since
            // the column of the others follows from their index in the string.
            text.text[i] = ' ';
            hidden = true;
        }
        if (!hidden) continue;
        changedArea(column, row);
        emptied = emptied || text.text.find_first_not_of(' ') == std::string::npos;
    }
    // Texts left with nothing but blanks are erased after the loop, as erasing inside it would
    // invalidate the iteration over graphicTexts_.
    if (emptied)
        eraseGraphicTexts([](const GraphicText& text) { return text.text.find_first_not_of(' ') == std::string::npos; });
}

void Video::fillCells(int firstColumn, int lastColumn, int row, const TextCell& cell) {
    for (int column = firstColumn; column <= lastColumn; ++column) setCell(column, row, cell);
}

// Marks the cells that the text's pixels touch, which can be more than the ones it is read on.
// Three characters at x = 100, y = 105 reach x = 123 and y = 112, so with 8 x 16 cells columns
// 12..15 of both rows 6 and 7 are marked.
void Video::changedUnder(const GraphicText& text) {
    const int right = text.x + static_cast<int>(text.text.size()) * 8 - 1;
    const int firstColumn = std::max(text.x, 0) / kCellWidth;
    const int lastColumn = std::min(right, kGraphicsWidth - 1) / kCellWidth;
    const int firstRow = std::max(text.y, 0) / kCellHeight;
    const int lastRow = std::min(text.y + 7, kGraphicsHeight - 1) / kCellHeight;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) changedArea(column, row);
}

// Every area gets a new, higher generation, so no value left in cellDrawnAt_ can match. Without
// this, rewriting an unchanged cell after a clear or scroll would be skipped and its glyph would
// be absent from the framebuffer.
void Video::changedAll() {
    ++generation_;
    areaGenerations_.fill(generation_);
}

template <typename Covered>
void Video::eraseGraphicTexts(Covered covered) {
    std::erase_if(graphicTexts_, [&](const GraphicText& text) {
        if (!covered(text)) return false;
        // Must come before the entry is erased, as the areas are worked out from its position and
        // length.
        changedUnder(text);
        return true;
    });
}

// Text mode blanks the cells in the current colours. Graphics mode clears pixels, cells and listed
// texts together, but with direct video on it leaves them all and only moves the cursor home.
void Video::clearScreen() {
    if (mode_ == VideoMode::Graphics) {
        if (!directVideo_) {
            std::fill(framebuffer_.begin(), framebuffer_.end(), std::uint8_t{0});
            cells_.fill(TextCell{});
            graphicTexts_.clear();
        }
    } else {
        cells_.fill(TextCell{' ', static_cast<std::uint8_t>(textColour_ & 15),
                             static_cast<std::uint8_t>(textBackground_), false});
    }
    cursorColumn_ = 1;
    cursorRow_ = 1;
    changedAll();
}

void Video::clearToEndOfLine() {
    const bool graphics = mode_ == VideoMode::Graphics;
    if (graphics && directVideo_) return;
    const TextCell blank{' ', static_cast<std::uint8_t>(textColour_ & 15),
                         static_cast<std::uint8_t>(graphics ? 0 : textBackground_), false};
    // The cell under the cursor is included and the cursor does not move.
    fillCells(cursorColumn_, kTextColumns, cursorRow_, blank);
}

// A position off the screen gives the nearest cell on it, so the returned reference is valid for
// any arguments.
const TextCell& Video::cell(int column, int row) const {
    column = std::clamp(column, 1, kTextColumns);
    row = std::clamp(row, 1, kTextRows);
    return cells_[cellIndex(column, row)];
}

std::string Video::rowText(int row) const {
    std::string text(kTextColumns, ' ');
    for (int column = 1; column <= kTextColumns; ++column)
        text[static_cast<std::size_t>(column - 1)] = static_cast<char>(cell(column, row).character);
    return text;
}

// ---------------------------------------------------------------- graphics

void Video::setViewport(int x1, int y1, int x2, int y2, bool clip) {
    viewLeft_ = std::clamp(x1, 0, kGraphicsWidth - 1);
    viewTop_ = std::clamp(y1, 0, kGraphicsHeight - 1);
    // The right and bottom edges are clamped against the left and top just set, so the viewport
    // never becomes empty: x1 = 100 with x2 = 50 gives a viewport one pixel wide at 100.
    viewRight_ = std::clamp(x2, viewLeft_, kGraphicsWidth - 1);
    viewBottom_ = std::clamp(y2, viewTop_, kGraphicsHeight - 1);
    clip_ = clip;
    currentX_ = 0;
    currentY_ = 0;
}

// Turns viewport coordinates into screen coordinates in place and tells whether the point may be
// drawn. The arguments are shifted even when the result is false, so callers that still need the
// originals pass copies. The screen's edges are checked with clipping off too, because
// setScreenPixel indexes the framebuffer unchecked.
bool Video::clipPoint(int& x, int& y) const {
    x += viewLeft_;
    y += viewTop_;
    if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) return false;
    if (clip_ && (x < viewLeft_ || x > viewRight_ || y < viewTop_ || y > viewBottom_)) return false;
    return true;
}

void Video::setScreenPixel(int x, int y, std::uint8_t colour) {
    std::uint8_t& pixel = framebuffer_[static_cast<std::size_t>(y * kGraphicsWidth + x)];
    // Painting a pixel in the colour it already has does not count as a change, so redrawing the
    // same picture leaves the generations alone.
    if (pixel == colour) return;
    pixel = colour;
    changedArea(x / kCellWidth, y / kCellHeight);
}

// Whether every pixel of the cell's glyph lies within the rectangle (screen
// coordinates, inclusive): once they are painted over nobody can read the
// character, even where a rim of its cell is left.
bool Video::glyphCovered(int column, int row, int x1, int y1, int x2, int y2) const {
    const auto& glyph = kFont8x16[cells_[cellIndex(column, row)].character];
    const int left = (column - 1) * kCellWidth;
    const int top = (row - 1) * kCellHeight;
    bool inked = false;
    for (int y = 0; y < kCellHeight; ++y) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        for (int x = 0; x < kCellWidth; ++x) {
            if (!(bits & (0x80 >> x))) continue;
            inked = true;
            if (left + x < x1 || left + x > x2 || top + y < y1 || top + y > y2) return false;
        }
    }
    // A glyph with no set pixel gives false, since there is no ink to cover; such a cell is
    // forgotten only when the rectangle covers all of it.
    return inked;
}

// Takes an inclusive rectangle in screen coordinates that has just been painted over. With 8-pixel
// cells, x from 4 to 20 visits columns 1 to 3, but only column 2 (pixels 8..15) is covered across
// its full width; the other two are forgotten only if their glyph's ink lies inside.
void Video::forgetTextUnder(int x1, int y1, int x2, int y2) {
    const int firstColumn = std::max(x1 / kCellWidth + 1, 1);
    const int lastColumn = std::min(x2 / kCellWidth + 1, kTextColumns);
    const int firstRow = std::max(y1 / kCellHeight + 1, 1);
    const int lastRow = std::min(y2 / kCellHeight + 1, kTextRows);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int left = (column - 1) * kCellWidth;
            const int top = (row - 1) * kCellHeight;
            const bool wholeCell =
                left >= x1 && left + kCellWidth - 1 <= x2 && top >= y1 && top + kCellHeight - 1 <= y2;
            if (wholeCell || glyphCovered(column, row, x1, y1, x2, y2)) {
                TextCell& cell = cells_[cellIndex(column, row)];
                if (cell != TextCell{}) changedArea(column - 1, row - 1);
                cell = TextCell{};
            }
        }
    }
    // A text drawn at a pixel goes only when its whole box lies inside the rectangle; one that
    // sticks out keeps all its characters.
    eraseGraphicTexts([&](const GraphicText& text) {
        const int right = text.x + static_cast<int>(text.text.size()) * 8 - 1;
        return text.x >= x1 && right <= x2 && text.y >= y1 && text.y + 7 <= y2;
    });
}

// Works on the whole screen regardless of the viewport, which keeps its bounds; only the current
// point returns to 0, 0.
void Video::clearDevice() {
    std::fill(framebuffer_.begin(), framebuffer_.end(), backgroundColour_);
    cells_.fill(TextCell{});
    graphicTexts_.clear();
    currentX_ = 0;
    currentY_ = 0;
    changedAll();
}

void Video::clearViewport() {
    // The viewport's bounds are already clamped screen coordinates, so the pixels are set without
    // going through clipPoint, which would add the offset a second time.
    for (int y = viewTop_; y <= viewBottom_; ++y)
        for (int x = viewLeft_; x <= viewRight_; ++x) setScreenPixel(x, y, backgroundColour_);
    forgetTextUnder(viewLeft_, viewTop_, viewRight_, viewBottom_);
    currentX_ = 0;
    currentY_ = 0;
}

void Video::putPixel(int x, int y, int colour) {
    if (!clipPoint(x, y)) return;
    setScreenPixel(x, y, static_cast<std::uint8_t>(colour & 15));
}

// Reads relative to the viewport but is not limited by its clipping; points off the screen read as
// 0.
int Video::getPixel(int x, int y) const {
    x += viewLeft_;
    y += viewTop_;
    if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) return 0;
    return framebuffer_[static_cast<std::size_t>(y * kGraphicsWidth + x)];
}

void Video::line(int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    // Bresenham's line with dy held negative, so one error term serves every direction. From (0,0)
    // to (3,1) it starts at 3 - 1 = 2 and the points are (0,0), (1,0), (2,1) and (3,1).
    int error = dx + dy;
    int x = x1;
    int y = y1;
    for (;;) {
        // Copies, because clipPoint shifts its arguments while the walk has to go on in viewport
        // coordinates. Points outside are skipped, not the end of the line, which may come back
        // into view.
        int sx = x;
        int sy = y;
        if (clipPoint(sx, sy)) setScreenPixel(sx, sy, drawColour_);
        if (x == x2 && y == y2) break;
        // Taken once before either step, so that both tests judge the same error and a diagonal
        // move can happen in a single pass.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void Video::fillEllipse(int x, int y, int radiusX, int radiusY) {
    radiusX = std::abs(radiusX);
    radiusY = std::abs(radiusY);
    // A pixel is inside when its centre lies within the ellipse widened by half
    // a pixel, which gives round small discs.
    const double ax = radiusX + 0.5;
    const double ay = radiusY + 0.5;
    const auto inside = [&](int dx, int dy) {
        if (std::abs(dx) > radiusX || std::abs(dy) > radiusY) return false;
        return (dx * dx) / (ax * ax) + (dy * dy) / (ay * ay) <= 1.0;
    };
    for (int dy = -radiusY; dy <= radiusY; ++dy) {
        for (int dx = -radiusX; dx <= radiusX; ++dx) {
            if (!inside(dx, dy)) continue;
            // A pixel with at least one of its four neighbours outside belongs to the outline.
            // With radius 1 only the centre gets the fill colour, and with radius 0 the single
            // pixel is all outline.
            const bool edge = !inside(dx - 1, dy) || !inside(dx + 1, dy) || !inside(dx, dy - 1) || !inside(dx, dy + 1);
            int sx = x + dx;
            int sy = y + dy;
            if (clipPoint(sx, sy)) setScreenPixel(sx, sy, edge ? drawColour_ : fillColour_);
        }
    }
}

void Video::moveTo(int x, int y) {
    currentX_ = x;
    currentY_ = y;
}

// Only the glyph's set pixels are painted, so the picture shows through between them. The text
// starts relative to the viewport but is cut only at the screen's edges, not at the viewport's.
void Video::outTextXY(int x, int y, std::string_view cp437) {
    const int left = x + viewLeft_;
    const int top = y + viewTop_;
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        const auto& glyph = kFont8x8[static_cast<unsigned char>(cp437[i])];
        for (int row = 0; row < 8; ++row) {
            const int sy = top + row;
            if (sy < 0 || sy >= kGraphicsHeight) continue;
            for (int column = 0; column < 8; ++column) {
                const int sx = left + static_cast<int>(i) * 8 + column;
                if (sx < 0 || sx >= kGraphicsWidth) continue;
                if (glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) setScreenPixel(sx, sy, drawColour_);
            }
        }
    }
    keepGraphicText(GraphicText{left, top, drawColour_, std::string(cp437)});
}

// The newest text at a place takes the place of the one before.
void Video::keepGraphicText(GraphicText text) {
    const auto same = std::find(graphicTexts_.begin(), graphicTexts_.end(), text);
    if (same != graphicTexts_.end()) {
        // Written again as it was: only its place in the order changes, which
        // shows only where it shares text cells with a newer one.
        if (std::any_of(same + 1, graphicTexts_.end(), [&](const GraphicText& newer) { return shareCells(*same, newer); }))
            changedUnder(text);
        std::rotate(same, same + 1, graphicTexts_.end());
        return;
    }
    // A different text at exactly the same position replaces the old entry whole, even if the new
    // one is shorter.
    eraseGraphicTexts([&](const GraphicText& kept) { return kept.x == text.x && kept.y == text.y; });
    // When the list is full the oldest text can no longer be read back, though its pixels stay on
    // the screen.
    if (graphicTexts_.size() >= kMaxGraphicTexts) {
        changedUnder(graphicTexts_.front());
        graphicTexts_.erase(graphicTexts_.begin());
    }
    // Has to precede the push_back, which moves the string out of text.
    changedUnder(text);
    graphicTexts_.push_back(std::move(text));
}

// Writes at the current point and moves it 8 pixels to the right per character, so successive
// calls join up; outTextXY leaves the point where it is.
void Video::outText(std::string_view cp437) {
    outTextXY(currentX_, currentY_, cp437);
    currentX_ += static_cast<int>(cp437.size()) * 8;
}

Image Video::getImage(int x1, int y1, int x2, int y2) const {
    Image image;
    if (x2 < x1 || y2 < y1) return image;
    image.width = x2 - x1 + 1;
    image.height = y2 - y1 + 1;
    image.pixels.reserve(static_cast<std::size_t>(image.width * image.height));
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) image.pixels.push_back(static_cast<std::uint8_t>(getPixel(x, y)));
    // getPixel adds the viewport's offset itself, but the listed texts are in screen coordinates,
    // so the corner is converted before comparing. Only texts wholly inside are taken, with
    // positions relative to the image's corner.
    const int left = x1 + viewLeft_;
    const int top = y1 + viewTop_;
    for (const GraphicText& text : graphicTexts_) {
        const int right = text.x + static_cast<int>(text.text.size()) * 8 - 1;
        if (text.x >= left && right <= left + image.width - 1 && text.y >= top && text.y + 7 <= top + image.height - 1)
            image.texts.push_back(GraphicText{text.x - left, text.y - top, text.colour, text.text});
    }
    return image;
}

void Video::putImage(int x, int y, const Image& image) {
    if (image.width <= 0 || image.height <= 0) return;
    // Bounds of the pixels really painted, starting inside out so that the first one sets all
    // four. An image 16 pixels wide put at screen x = 632 covers only 632..639, and coveredRight
    // stays -1 if nothing was painted.
    int coveredLeft = kGraphicsWidth, coveredTop = kGraphicsHeight, coveredRight = -1, coveredBottom = -1;
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            int sx = x + column;
            int sy = y + row;
            if (!clipPoint(sx, sy)) continue;
            setScreenPixel(sx, sy, image.pixels[static_cast<std::size_t>(row * image.width + column)]);
            coveredLeft = std::min(coveredLeft, sx);
            coveredTop = std::min(coveredTop, sy);
            coveredRight = std::max(coveredRight, sx);
            coveredBottom = std::max(coveredBottom, sy);
        }
    }
    if (coveredRight < 0) return;
    // Old text is forgotten before the image's own texts are listed; the other way round they
    // would be erased again at once.
    forgetTextUnder(coveredLeft, coveredTop, coveredRight, coveredBottom);
    for (const GraphicText& text : image.texts)
        keepGraphicText(GraphicText{x + viewLeft_ + text.x, y + viewTop_ + text.y, text.colour, text.text});
}

// ---------------------------------------------------------------- inspection

std::array<std::string, kTextRows> Video::visibleText() const {
    std::array<std::string, kTextRows> rows;
    for (int row = 1; row <= kTextRows; ++row) rows[static_cast<std::size_t>(row - 1)] = rowText(row);
    if (mode_ != VideoMode::Graphics) return rows;
    for (const GraphicText& text : graphicTexts_) {
        const int row = textRowOf(text);
        if (row < 0 || row >= kTextRows) continue;
        for (std::size_t i = 0; i < text.text.size(); ++i) {
            const int column = textColumnOf(text, i);
            if (column < 0 || column >= kTextColumns || text.text[i] == ' ') continue;
            char& target = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // A cell that already shows a character keeps it, so console text comes before text
            // drawn at pixels, which only fills blanks.
            if (target == ' ') target = text.text[i];
        }
    }
    return rows;
}

std::array<std::array<Video::CellColours, kTextColumns>, kTextRows> Video::visibleColours() const {
    std::array<std::array<CellColours, kTextColumns>, kTextRows> colours{};
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const TextCell& c = cell(column, row);
            auto& out = colours[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
            if (mode_ != VideoMode::Graphics || c.character != ' ') {
                out = {c.foreground, c.background};
                continue;
            }
            // A blank cell in graphics is reported in its commonest pixel colour, the lowest
            // number winning a tie because max_element returns the first maximum. Framebuffer
            // values index this array, so they must stay within 0..15.
            std::array<int, 16> counts{};
            for (int y = 0; y < kCellHeight; ++y)
                for (int x = 0; x < kCellWidth; ++x)
                    ++counts[framebuffer_[static_cast<std::size_t>(((row - 1) * kCellHeight + y) * kGraphicsWidth +
                                                                   (column - 1) * kCellWidth + x)]];
            const auto dominant = static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
            out = {dominant, dominant};
        }
    }
    if (mode_ == VideoMode::Graphics) {
        const auto text = visibleText();
        for (const GraphicText& item : graphicTexts_) {
            const int row = textRowOf(item);
            if (row < 0 || row >= kTextRows) continue;
            for (std::size_t i = 0; i < item.text.size(); ++i) {
                const int column = textColumnOf(item, i);
                if (column < 0 || column >= kTextColumns || item.text[i] == ' ') continue;
                const TextCell& c = cell(column + 1, row + 1);
                // The colour is taken over only where visibleText shows this text's character, so
                // the reported colour belongs to the character that is read there. The background
                // keeps the dominant colour found above.
                if (c.character == ' ' && text[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == item.text[i])
                    colours[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].foreground = item.colour;
            }
        }
    }
    return colours;
}

}  // namespace kiertola::platform
