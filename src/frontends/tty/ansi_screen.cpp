/*
 * Turns terminal frames into escape sequences in two ways. AnsiScreen::update compares a frame
 * with the previous one and writes only the differing cells, remembering cursor place, attributes
 * and cursor visibility between calls to leave out needless sequences. That memory holds only if
 * the returned bytes reach the terminal complete and in order. linesOf keeps no state and writes
 * coloured lines without positioning the cursor.
 */
#include "frontends/tty/ansi_screen.h"

#include <array>
#include <optional>

#include "platform/cp437.h"

namespace kiertola::frontends::tty {

namespace {

bool sameAttributes(const TerminalCell& a, const TerminalCell& b) {
    return a.foreground == b.foreground && a.background == b.background && a.blink == b.blink;
}

}  // namespace

int ansiColourOf(int vgaColour) {
    // VGA: black blue green cyan red magenta brown grey; ANSI: black red green
    // yellow blue magenta cyan white. The bright halves follow the same order.
    static constexpr std::array<int, 8> kAnsiOfVga = {0, 4, 2, 6, 1, 5, 3, 7};
    // The low three bits go through the table and the brightness bit is kept: VGA 9 gives 4 + 8 =
    // 12.
    return kAnsiOfVga[static_cast<std::size_t>(vgaColour & 7)] + (vgaColour & 8);
}

namespace {

bool showsNothing(const TerminalCell& cell) { return cell.character == U' ' && cell.background == 0; }

// The leading 0 resets everything, so a blink from an earlier cell cannot linger. Foreground VGA 9
// becomes 90 + 12 - 8 = 94.
std::string sgrOf(const TerminalCell& cell) {
    const int foreground = ansiColourOf(cell.foreground);
    const int background = ansiColourOf(cell.background);
    std::string out = "\x1b[0;";
    if (cell.blink) out += "5;";
    out += std::to_string(foreground < 8 ? 30 + foreground : 90 + foreground - 8);
    out += ';';
    out += std::to_string(background < 8 ? 40 + background : 100 + background - 8);
    out += 'm';
    return out;
}

}  // namespace

std::string linesOf(const TerminalFrame& frame) {
    // Gives 0 for a row that shows nothing, which also keeps trailing empty rows out of lastRow.
    const auto lastShown = [&](int row) {
        int last = 0;
        for (int column = 1; column <= frame.columns; ++column)
            if (!showsNothing(frame.at(column, row))) last = column;
        return last;
    };
    int lastRow = 0;
    for (int row = 1; row <= frame.rows; ++row)
        if (lastShown(row) > 0) lastRow = row;
    std::string out;
    for (int row = 1; row <= lastRow; ++row) {
        // Starts empty on each row because the previous row ended with a reset.
        std::optional<TerminalCell> attributes;
        for (int column = 1; column <= lastShown(row); ++column) {
            const TerminalCell& cell = frame.at(column, row);
            if (!attributes || !sameAttributes(*attributes, cell)) {
                out += sgrOf(cell);
                attributes = cell;
            }
            platform::appendUtf8(out, cell.character);
        }
        out += "\x1b[0m\r\n";
    }
    return out;
}

void AnsiScreen::moveTo(std::string& out, int column, int row) {
    // Neighbouring changed cells need one move only, as writing a cell advances the tracked
    // column. Column 0 matches no 1-based position and so forces a move.
    if (column == cursorColumn_ && row == cursorRow_) return;
    out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
    cursorColumn_ = column;
    cursorRow_ = row;
}

void AnsiScreen::setAttributes(std::string& out, const TerminalCell& cell) {
    if (attributesKnown_ && sameAttributes(cell, attributes_)) return;
    out += sgrOf(cell);
    attributes_ = cell;
    attributesKnown_ = true;
}

std::string AnsiScreen::update(const TerminalFrame& frame) {
    std::string out;
    const bool everything = !known_ || frame.columns != shown_.columns || frame.rows != shown_.rows;
    if (everything) {
        // Cursor hidden while drawing, no wrapping at the right edge.
        out += "\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
        cursorVisible_ = false;
        attributesKnown_ = false;
        cursorColumn_ = 0;
        cursorRow_ = 0;
    }
    for (int row = 1; row <= frame.rows; ++row) {
        for (int column = 1; column <= frame.columns; ++column) {
            const TerminalCell& cell = frame.at(column, row);
            // Testing everything first also keeps shown_ from being indexed when its size differs.
            if (!everything && cell == shown_.at(column, row)) continue;
            // Hidden only at the first changed cell, so an unchanged frame with an unchanged
            // cursor yields no bytes.
            if (cursorVisible_) {
                out += "\x1b[?25l";
                cursorVisible_ = false;
            }
            moveTo(out, column, row);
            setAttributes(out, cell);
            platform::appendUtf8(out, cell.character);
            // At the right edge the cursor stays (no wrapping): its place is unknown.
            cursorColumn_ = column < frame.columns ? column + 1 : 0;
        }
    }
    if (frame.cursor) {
        // Drawing left the cursor after the last changed cell, so it is put back before being
        // shown.
        moveTo(out, frame.cursor->first, frame.cursor->second);
        if (!cursorVisible_) out += "\x1b[?25h";
        cursorVisible_ = true;
    } else if (cursorVisible_) {
        out += "\x1b[?25l";
        cursorVisible_ = false;
    }
    shown_ = frame;
    known_ = true;
    return out;
}

}  // namespace kiertola::frontends::tty
