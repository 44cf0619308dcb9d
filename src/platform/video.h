#pragma once
// The PC's screen: an 80 x 25 colour text mode and a 640 x 480 16-colour
// graphics mode.
//
// Text: cells of {character, colours}, a cursor, the text colour (0..15, plus
// 16 for blinking) and the background colour. Console output interprets the
// bell (7), backspace (8), line feed (10) and carriage return (13); every other
// byte is written as its glyph. Writing past column 80 wraps to the next row;
// past row 25 the screen scrolls.
//
// Graphics: a 4-bit framebuffer with a viewport. Drawing coordinates are
// relative to the viewport's top-left corner, and with clipping on nothing is
// drawn outside it. Text drawn at a pixel (8 x 8 font, transparent, drawing
// colour) is clipped at the screen edge only, so text placed below a clipping
// viewport still shows.
//
// While graphics are open and direct video writing is off, console output is
// drawn the way a video BIOS draws text in graphics modes: opaque 8 x 16 cells,
// the glyph in the text colour on colour 0. The cells written are also kept as
// text, so dumps and terminal frontends show them. Such a cell covers the
// characters drawn at pixels before it whose centres lie in it, a blank cell
// too: they are no longer read there. A graphics operation that
// paints over the whole of a cell, or over every pixel of its character
// (clearing, putting an image), removes its text. A saved rectangle keeps
// the texts drawn at pixels inside it, and putting it back puts them back.
//
// Frontends learn what changed from generations: every change of what a
// person sees (a pixel, a cell, a text drawn at a pixel) is a new generation,
// and each 8 x 16 area of a text cell remembers the generation of its last
// change. Writing what is already there changes nothing.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colours.h"

namespace kiertola::platform {

class Host;

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kGraphicsWidth = 640;
inline constexpr int kGraphicsHeight = 480;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

// The bytes console output acts on rather than shows: the bell, backspace,
// line feed and carriage return. A text from a file that holds one would
// move the cursor off its row.
constexpr bool isConsoleControl(char cp437) {
    return cp437 == '\a' || cp437 == '\b' || cp437 == '\n' || cp437 == '\r';
}

enum class VideoMode { Text, Graphics };

struct TextCell {
    unsigned char character = ' ';
    std::uint8_t foreground = 7;  // 0..15
    std::uint8_t background = 0;  // 0..15
    bool blink = false;
    bool operator==(const TextCell&) const = default;
};

// The standard VGA palette as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Text drawn at a pixel in graphics mode, remembered for dumps and terminal
// frontends (screen coordinates of its top-left corner).
struct GraphicText {
    int x = 0;
    int y = 0;
    std::uint8_t colour = 15;
    std::string text;  // CP437
    bool operator==(const GraphicText&) const = default;
};

// A rectangle of pixels taken by getImage, for putImage.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row
    // The texts drawn at pixels wholly inside it, placed from its top-left corner.
    std::vector<GraphicText> texts;
};

// The 8 x 16 areas of text cells: 80 x 25 in text mode, 80 x 30 on the
// graphics screen.
inline constexpr int kCellAreaRows = kGraphicsHeight / kCellHeight;

class Video {
public:
    explicit Video(Host& host);

    // ---- modes ----
    // 80 x 25 colour text mode: screen cleared, cursor at (1,1), light grey on black.
    void setTextMode();
    // The graphics screen: cleared, viewport the whole screen with clipping,
    // drawing colour 15, background 0, current position (0,0). Returns false when
    // the display offers no such screen.
    bool openGraphics();
    // Back to the text mode that was set before graphics.
    void closeGraphics();
    VideoMode mode() const { return mode_; }
    void setDirectVideo(bool on) { directVideo_ = on; }
    bool directVideo() const { return directVideo_; }

    // ---- console ----
    void setTextColor(int colour);       // 0..31; 16 and above blink
    void setTextBackground(int colour);  // 0..15
    int textColor() const { return textColour_; }
    int textBackground() const { return textBackground_; }
    void gotoXY(int column, int row);  // 1-based; out-of-range values are ignored
    int whereX() const { return cursorColumn_; }
    int whereY() const { return cursorRow_; }
    void write(std::string_view cp437);
    void write(char cp437);
    void writeLine(std::string_view cp437 = {});
    void clearScreen();
    void clearToEndOfLine();
    // Set while the program reads a typed line, so frontends can show the cursor.
    void setLineInput(bool active) { lineInput_ = active; }
    bool lineInput() const { return lineInput_; }

    const TextCell& cell(int column, int row) const;  // 1-based
    // The cell text of one row as CP437 (80 characters).
    std::string rowText(int row) const;

    // ---- graphics (coordinates relative to the viewport) ----
    void setViewport(int x1, int y1, int x2, int y2, bool clip);
    int viewportLeft() const { return viewLeft_; }
    int viewportTop() const { return viewTop_; }
    void setColor(int colour) { drawColour_ = static_cast<std::uint8_t>(colour & 15); }
    int color() const { return drawColour_; }
    void setBackgroundColor(int colour) { backgroundColour_ = static_cast<std::uint8_t>(colour & 15); }
    void setFillColor(int colour) { fillColour_ = static_cast<std::uint8_t>(colour & 15); }
    void clearDevice();    // whole screen in the background colour; position (0,0)
    void clearViewport();  // the viewport in the background colour; position (0,0)
    void putPixel(int x, int y, int colour);
    int getPixel(int x, int y) const;  // 0 outside the screen
    void line(int x1, int y1, int x2, int y2);
    // Solid ellipse: the inside in the fill colour, the edge in the drawing colour.
    void fillEllipse(int x, int y, int radiusX, int radiusY);
    void moveTo(int x, int y);
    int currentX() const { return currentX_; }
    int currentY() const { return currentY_; }
    void outTextXY(int x, int y, std::string_view cp437);
    void outText(std::string_view cp437);  // at the current position, which moves on
    Image getImage(int x1, int y1, int x2, int y2) const;
    void putImage(int x, int y, const Image& image);

    // ---- for frontends and tests ----
    const std::vector<std::uint8_t>& framebuffer() const { return framebuffer_; }  // 640 x 480 colour indexes
    const std::vector<GraphicText>& graphicTexts() const { return graphicTexts_; }
    // Grows whenever anything visible changes, and only then.
    std::uint64_t generation() const { return generation_; }
    // The generation of the last change within the 8 x 16 area of the text
    // cell at the 0-based column and row (rows up to 29 on the graphics screen).
    std::uint64_t areaGeneration(int column, int row) const {
        return areaGenerations_[static_cast<std::size_t>(row * kTextColumns + column)];
    }
    // The screen as a person reads it: in graphics mode the console cells and,
    // where they are blank, the graphic texts placed on the nearest cells
    // (those no console cell has covered since they were drawn).
    std::array<std::string, kTextRows> visibleText() const;  // CP437, 80 characters each
    // Foreground and background of each cell as seen; in graphics mode a cell
    // without text shows the colour most of its pixels have.
    struct CellColours {
        std::uint8_t foreground;
        std::uint8_t background;
    };
    std::array<std::array<CellColours, kTextColumns>, kTextRows> visibleColours() const;

private:
    void putCharacter(unsigned char c);
    void lineFeed();
    void scrollUp();
    void drawCell(int column, int row);
    void hideGraphicCharacters(int column, int row);  // 0-based
    void fillCells(int firstColumn, int lastColumn, int row, const TextCell& cell);
    void forgetTextUnder(int x1, int y1, int x2, int y2);  // screen coordinates, inclusive
    bool glyphCovered(int column, int row, int x1, int y1, int x2, int y2) const;
    bool clipPoint(int& x, int& y) const;                  // viewport to screen; false if clipped
    void setScreenPixel(int x, int y, std::uint8_t colour);
    void setCell(int column, int row, const TextCell& cell);
    // A new generation for what changed: one cell area (0-based), the area
    // under a text drawn at a pixel, or everything.
    void changedArea(int column, int row) {
        areaGenerations_[static_cast<std::size_t>(row * kTextColumns + column)] = ++generation_;
    }
    void changedUnder(const GraphicText& text);
    void changedAll();
    void keepGraphicText(GraphicText text);
    // Removes the texts drawn at pixels for which `covered` says so.
    template <typename Covered>
    void eraseGraphicTexts(Covered covered);

    Host& host_;
    VideoMode mode_ = VideoMode::Text;
    bool directVideo_ = true;
    bool lineInput_ = false;

    std::array<TextCell, kTextColumns * kTextRows> cells_{};
    int cursorColumn_ = 1;
    int cursorRow_ = 1;
    int textColour_ = 7;
    int textBackground_ = 0;

    std::vector<std::uint8_t> framebuffer_;
    std::vector<GraphicText> graphicTexts_;
    int viewLeft_ = 0, viewTop_ = 0, viewRight_ = kGraphicsWidth - 1, viewBottom_ = kGraphicsHeight - 1;
    bool clip_ = true;
    std::uint8_t drawColour_ = 15;
    std::uint8_t backgroundColour_ = 0;
    std::uint8_t fillColour_ = 15;
    int currentX_ = 0, currentY_ = 0;
    std::uint64_t generation_ = 0;
    std::array<std::uint64_t, kTextColumns * kCellAreaRows> areaGenerations_{};
    // The generation of each cell's area just after the cell was drawn on the graphics screen.
    std::array<std::uint64_t, kTextColumns * kTextRows> cellDrawnAt_{};
};

}  // namespace kiertola::platform
