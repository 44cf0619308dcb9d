#pragma once
// The PC's screen as terminal cells: a character and two of the 16 colours
// each.
//
// Text mode is shown exactly: each of the 80 x 25 cells is one terminal cell
// at the top left, in its colours, blinking where it blinks.
//
// The graphics screen is shown as its text (console cells and the texts drawn
// at pixels, placed on their cells where no console cell has covered them
// since: platform::Video::visibleText) with the picture around it in half-block
// characters: a terminal cell shows two pixels one above the other (U+2580,
// the upper one in the foreground colour, the lower in the background; a blank
// where both are the same). Each text cell becomes a block of
// columnsPerCell x rowsPerCell terminal cells, the largest whole numbers with
// 80 and 30 blocks (the whole 640 x 480 screen) fitting the terminal, at least
// 1 x 1; what does not fit is cut off at the right and bottom. So a 80 x 25
// terminal shows one terminal cell per text cell (and the top 400 pixel rows),
// 80 x 30 the whole screen, 160 x 60 four terminal cells per text cell, each
// half-block pixel then standing for 4 x 4 screen pixels.
//
// Text is in its colours: console text as written, a character drawn at a
// pixel in the colour of its own pixels, on the colour that covers most of
// its cell. Text stays readable at every size: a run of text (text cells next to each
// other, single blanks between words included) is written with its characters
// side by side from the block of its first cell, on the top terminal row of
// the blocks; the rest of the run's blocks show the text's background. Every
// run thus starts exactly where it starts on the PC screen.
//
// A half-block pixel stands for a rectangle of screen pixels and takes the
// colour that covers the rectangle best, where colours rare on the whole
// screen count for more: a satellite's small disc or a track still shows on a
// coarse picture instead of vanishing under the sea and land around it.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/video.h"

namespace kiertola::frontends::tty {

// U+2580 UPPER HALF BLOCK.
inline constexpr char32_t kUpperHalfBlock = 0x2580;

struct TerminalCell {
    char32_t character = U' ';
    std::uint8_t foreground = 7;  // VGA colour 0..15
    std::uint8_t background = 0;
    bool blink = false;
    bool operator==(const TerminalCell&) const = default;
};

struct TerminalFrame {
    int columns = 0;
    int rows = 0;
    std::vector<TerminalCell> cells;  // row by row
    // Where the program reads a line (1-based terminal column and row).
    std::optional<std::pair<int, int>> cursor;

    const TerminalCell& at(int column, int row) const {  // 1-based
        return cells[static_cast<std::size_t>((row - 1) * columns + (column - 1))];
    }
    bool operator==(const TerminalFrame&) const = default;
};

struct TerminalLayout {
    int columnsPerCell = 1;
    int rowsPerCell = 1;
};

TerminalLayout layoutFor(platform::VideoMode mode, int terminalColumns, int terminalRows);

// Paints frame after frame, doing again only the rows of text cells whose
// areas changed (a tracking step changes a few numbers and a disc).
class TerminalPainter {
public:
    // The screen on a terminal of the given size (valid until the next painting).
    const TerminalFrame& paint(const platform::Video& video, int terminalColumns, int terminalRows);

    // Which of the 30 rows of 8 x 16 cell areas changed since the last painting.
    using ChangedRows = std::array<bool, platform::kCellAreaRows>;

    // The half-block picture of the whole graphics screen.
    struct Picture {
        TerminalLayout layout;
        int columns = 0;
        int rows = 0;
        std::vector<TerminalCell> cells;  // row by row
        void resize(TerminalLayout newLayout);
    };

private:
    // Samples again what changed; returns the rows to paint again.
    ChangedRows updatePicture(const platform::Video& video, TerminalLayout layout, bool fresh);
    void sampleTile(int tileColumn, int tileRow);
    void countTile(int tileColumn, int tileRow, long sign);

    Picture picture_;
    bool pictureValid_ = false;
    std::uint64_t paintedGeneration_ = 0;  // the video's generation at the last painting
    TerminalFrame frame_;                  // the last painting of the graphics screen
    TerminalFrame textFrame_;              // the last one of text mode
    std::vector<std::uint8_t> shownPixels_;  // the framebuffer as last sampled
    std::array<long, 16> colourCounts_{};    // pixels of each colour in it
    std::array<int, 16> countBits_{};        // bit width of each count, as the weights were taken
    std::array<double, 16> colourWeights_{};
};

// The screen on a terminal of the given size, painted afresh.
TerminalFrame renderFrame(const platform::Video& video, int terminalColumns, int terminalRows);

}  // namespace kiertola::frontends::tty
