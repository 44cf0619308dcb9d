#include "frontends/tty/terminal_frame.h"

#include <gtest/gtest.h>

#include <functional>

#include "frontends/headless/headless_host.h"
#include "frontends/tty/ansi_screen.h"
#include "map/map_fixture.h"
#include "map/world_map.h"
#include "platform/cp437.h"
#include "platform/pc.h"
#include "support/two_colour_screen.h"

namespace kiertola::frontends::tty {
namespace {

// The character passes through CP437 on its way to UTF-8, so two characters that map to the same
// CP437 byte read the same here.
std::string describe(const TerminalCell& cell) {
    std::string text = "'" + platform::toUtf8(std::string(1, static_cast<char>(platform::cp437Of(cell.character)))) +
                       "' fg " + std::to_string(cell.foreground) + " bg " + std::to_string(cell.background);
    if (cell.blink) text += " blink";
    return text;
}

// Blink is off in the result; a test that expects blinking sets it on the returned cell.
TerminalCell text(char32_t character, int foreground, int background) {
    return {character, static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background), false};
}
// A cell shows two pixels, one above the other: pixels(14, 2) is a half block in 14 over a
// background of 2. Two equal pixels are a space instead, with the same colour as foreground and
// background, because describe compares both.
TerminalCell pixels(int upper, int lower) {
    if (upper == lower) return text(U' ', upper, lower);
    return text(kUpperHalfBlock, upper, lower);
}

// A PC to draw on; nothing runs on it.
class TerminalFrameTest : public ::testing::Test {
protected:
    // Attaching waits for the constructor body, where pc is already built.
    TerminalFrameTest() : pc(host) { host.attach(pc); }

    // The graphics screen: blue sea on the left half, green land on the
    // right, a small yellow disc on the land, console text and a drawn label.
    void drawMap() {
        auto& video = pc.video;
        kiertola::testing::openTwoColourScreen(video, 1, 2);
        // A failed ASSERT returns from drawMap only; the calling test goes on with what has been
        // drawn so far.
        ASSERT_EQ(video.mode(), platform::VideoMode::Graphics);
        video.setColor(14);
        video.setFillColor(14);
        // The disc reaches x 402..406 and y 242..246. With 8 x 16 pixels to a text cell that is
        // all in column 51, row 16, in the upper 8 of its 16 lines.
        video.fillEllipse(404, 244, 2, 2);
        video.setTextColor(15);
        video.gotoXY(3, 2);
        video.write("AB C"_cp);
        video.setColor(4);
        // Pixel (80,160) is the corner of a text cell: 80 / 8 + 1 = column 11 and 160 / 16 + 1 =
        // row 11.
        video.outTextXY(80, 160, "X"_cp);
    }

    void expectCells(const TerminalFrame& frame, const std::vector<std::tuple<int, int, TerminalCell>>& expected) {
        for (const auto& [column, row, cell] : expected)
            EXPECT_EQ(describe(frame.at(column, row)), describe(cell)) << "at column " << column << ", row " << row;
    }

    // Must stay above pc: members are built in the order of declaration, and pc is constructed
    // from host.
    headless::HeadlessHost host{headless::HeadlessOptions{}};
    platform::Pc pc;
};

TEST_F(TerminalFrameTest, TextModeIsCellForCellAtTheTopLeft) {
    auto& video = pc.video;
    video.setTextMode();
    video.setTextColor(14 + platform::kBlink);
    video.setTextBackground(1);
    video.gotoXY(5, 3);
    video.write("Hä"_cp);
    video.setLineInput(true);
    // The terminal is larger than the text screen, so cells such as (90,3) and (80,25) on it and
    // beyond it are expected as blanks in 7 on 0.
    const TerminalFrame frame = renderFrame(video, 100, 30);
    ASSERT_EQ(frame.columns, 100);
    ASSERT_EQ(frame.rows, 30);
    TerminalCell blinking = text(U'H', 14, 1);
    blinking.blink = true;
    TerminalCell finnish = text(U'ä', 14, 1);
    finnish.blink = true;
    expectCells(frame, {{5, 3, blinking}, {6, 3, finnish}, {4, 3, text(U' ', 7, 0)}, {90, 3, text(U' ', 7, 0)},
                        {80, 25, text(U' ', 7, 0)}});
    ASSERT_TRUE(frame.cursor.has_value());
    // Two characters written from column 5 leave the cursor at column 7.
    EXPECT_EQ(*frame.cursor, std::make_pair(7, 3));
}

TEST_F(TerminalFrameTest, GraphicsOnAnEightyByThirtyTerminalIsOneTerminalCellPerTextCell) {
    drawMap();
    const TerminalFrame frame = renderFrame(pc.video, 80, 30);
    // Each terminal cell covers 8 x 16 pixels here, and each half of it 8 x 8. The blank inside
    // "AB C" is expected as text in 0 on 0, not as sea.
    expectCells(frame, {
                           {3, 2, text(U'A', 15, 0)},
                           {4, 2, text(U'B', 15, 0)},
                           {5, 2, text(U' ', 0, 0)},
                           {6, 2, text(U'C', 15, 0)},
                           {11, 11, text(U'X', 4, 1)},    // the label on the sea
                           {10, 20, pixels(1, 1)},        // sea
                           {40, 20, pixels(1, 1)},        // the last sea column (x 312..319)
                           {41, 20, pixels(2, 2)},        // the first land column
                           {51, 16, pixels(14, 2)},       // the disc (x 402..406, y 242..246) in the upper half
                           {80, 30, pixels(2, 2)},        // the bottom right corner of the screen
                       });
}

TEST_F(TerminalFrameTest, GraphicsOnALargerTerminalHasMorePixelsAndTheSameReadableText) {
    drawMap();
    const TerminalFrame frame = renderFrame(pc.video, 170, 61);
    // 170 x 61 has room for two columns and two rows per text cell, 160 x 60 in all, which leaves
    // ten columns and one row outside the picture. The block of text cell (c,r) starts at column
    // 2c - 1 and row 2r - 1, so cell (3,2) starts at (5,3) and the label's cell (11,11) at
    // (21,21).
    const TerminalLayout layout = layoutFor(platform::VideoMode::Graphics, 170, 61);
    EXPECT_EQ(layout.columnsPerCell, 2);
    EXPECT_EQ(layout.rowsPerCell, 2);
    expectCells(frame, {
                           // The run "AB C" from cell (3,2): its characters side by side
                           // from the block of its first cell, the rest of its blocks blank.
                           {5, 3, text(U'A', 15, 0)},
                           {6, 3, text(U'B', 15, 0)},
                           {7, 3, text(U' ', 0, 0)},
                           {8, 3, text(U'C', 15, 0)},
                           {9, 3, text(U' ', 0, 0)},
                           {12, 3, text(U' ', 0, 0)},
                           {5, 4, text(U' ', 0, 0)},
                           {13, 3, pixels(1, 1)},
                           {21, 21, text(U'X', 4, 1)},
                           {80, 40, pixels(1, 1)},
                           {81, 40, pixels(2, 2)},
                           {102, 31, pixels(14, 14)},  // the disc over 4 x 4 pixel squares
                           {160, 60, pixels(2, 2)},
                           {161, 3, text(U' ', 7, 0)},  // beyond the picture
                           {170, 61, text(U' ', 7, 0)},
                       });
}

TEST_F(TerminalFrameTest, ASmallTerminalShowsTheTopOfTheScreenAndTheCursorFollowsTypedText) {
    drawMap();
    pc.video.gotoXY(3, 2);
    pc.video.write("12"_cp);
    pc.video.setLineInput(true);
    // Five rows too few for the picture: the scale stays as at 80 x 30, with the disc still at
    // (51,16), and the bottom rows are cut off.
    const TerminalFrame small = renderFrame(pc.video, 80, 25);
    EXPECT_EQ(small.rows, 25);
    expectCells(small, {{3, 2, text(U'1', 15, 0)}, {51, 16, pixels(14, 2)}, {80, 25, pixels(2, 2)}});
    ASSERT_TRUE(small.cursor.has_value());
    EXPECT_EQ(*small.cursor, std::make_pair(5, 2));
    // On a larger terminal the cursor stays right after the typed characters.
    const TerminalFrame large = renderFrame(pc.video, 160, 60);
    ASSERT_TRUE(large.cursor.has_value());
    // The block of cell 3 starts at column 5 and "12" fills columns 5 and 6, so the cursor is at
    // 7. The block of text cell 5 would start at column 9, away from the typed text.
    EXPECT_EQ(*large.cursor, std::make_pair(7, 3));
}

// Console text written over the function keys drawn at pixels covers them on
// the terminal as in the window, its blanks too: the question reads whole,
// the keys beyond it stay.
TEST_F(TerminalFrameTest, AQuestionWrittenOverDrawnKeysReadsAsInTheWindow) {
    drawMap();
    auto& video = pc.video;
    video.setColor(12);
    video.outTextXY(70, 212, "    F1=SUUNTA  F5=SAT  F6=SATPARIT  F7=ALKUPARI"_cp);  // from column 10
    video.setTextColor(14);
    video.gotoXY(14, 14);
    video.write("Suuntakorjaus (on   0) ? "_cp);
    const auto textAt = [](const TerminalFrame& frame, int column, int row, std::size_t length) {
        std::u32string shown;
        for (std::size_t i = 0; i < length; ++i) shown += frame.at(column + static_cast<int>(i), row).character;
        return shown;
    };
    // One terminal cell per text cell: row 14 as the window shows it.
    const TerminalFrame frame = renderFrame(video, 80, 30);
    EXPECT_EQ(textAt(frame, 14, 14, 30), U"Suuntakorjaus (on   0) ? PARIT");
    // Four per text cell: each run of text where it starts on the screen.
    const TerminalFrame large = renderFrame(video, 160, 60);
    const struct {
        int column;  // of the text screen
        std::u32string text;
    } runs[] = {{14, U"Suuntakorjaus (on "}, {34, U"0) ? PARIT "}, {46, U"F7=ALKUPARI"}};
    for (const auto& run : runs) EXPECT_EQ(textAt(large, (run.column - 1) * 2 + 1, 27, run.text.size()), run.text);
}

TEST_F(TerminalFrameTest, PaintingFrameAfterFrameGivesWhatAFreshPaintingGives) {
    drawMap();
    TerminalPainter small;
    TerminalPainter large;
    auto& video = pc.video;
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"nothing changed", [] {}},
        {"console text written", [&] {
             video.gotoXY(60, 1);
             video.write("12.34.56"_cp);
         }},
        {"the disc moved", [&] {
             video.setFillColor(2);
             video.setColor(2);
             video.fillEllipse(404, 244, 2, 2);
             video.setFillColor(14);
             video.setColor(14);
             video.fillEllipse(420, 244, 2, 2);
         }},
        {"a colour's count doubled", [&] {
             video.setColor(14);
             for (int x = 0; x < 30; ++x) video.putPixel(100 + x, 400, 14);
         }},
        {"a track drawn across the screen", [&] {
             video.setColor(12);
             video.line(0, 470, 639, 300);
         }},
        {"a label drawn over and put back", [&] {
             const platform::Image under = video.getImage(72, 152, 95, 175);
             video.setColor(2);
             for (int y = 152; y <= 175; ++y) video.line(72, y, 95, y);
             video.putImage(72, 152, under);
         }},
        {"the same label written again, and another beside it", [&] {
             video.setColor(4);
             video.outTextXY(80, 160, "X"_cp);
             video.outTextXY(200, 160, "Y"_cp);
         }},
        {"keys drawn, then a question written over them", [&] {
             video.setColor(12);
             video.outTextXY(70, 212, "    F1=SUUNTA  F5=SAT  F6=SATPARIT"_cp);
             video.gotoXY(14, 14);
             video.write("Korjaus (on   0) ? "_cp);
         }},
    };
    for (const auto& [what, change] : steps) {
        change();
        EXPECT_TRUE(small.paint(video, 80, 30) == renderFrame(video, 80, 30)) << what << " at 80 x 30";
        EXPECT_TRUE(large.paint(video, 160, 60) == renderFrame(video, 160, 60)) << what << " at 160 x 60";
    }
}

// The elevation scale of the world map is drawn at pixels; after the clean
// map has been put back (a change of satellite, the table viewer) its digits
// are text still, not blocks of red pixels.
class TerminalMapTest : public map::testing::MapFixture {};

TEST_F(TerminalMapTest, TheScaleDigitsStayDigitsAfterTheMapIsPutBack) {
    buildMapAt(60, 25);
    // The freshly built map has to come first, since restoreMap changes the screen for the pass
    // after it.
    for (const bool putBack : {false, true}) {
        if (putBack) map::restoreMap(tracker);
        const TerminalFrame frame = renderFrame(pc.video, 80, 30);
        // 90 60 30 0 30 60 90 down the left edge, on text rows 5 to 12.
        for (const auto& [row, digits] : std::vector<std::pair<int, std::u32string>>{
                 {5, U"90"}, {6, U"60"}, {7, U"30"}, {8, U" 0"}, {10, U"30"}, {11, U"60"}, {12, U"90"}}) {
            const std::u32string shown{frame.at(1, row).character, frame.at(2, row).character};
            EXPECT_TRUE(shown == digits) << "row " << row << (putBack ? " after the map was put back" : "") << ": "
                                         << describe(frame.at(1, row)) << ", " << describe(frame.at(2, row));
            // Column 2 holds a digit on each of these rows, while column 1 is a space on the row
            // of " 0".
            EXPECT_EQ(frame.at(2, row).foreground, 12) << "row " << row;
        }
    }
}

TEST(AnsiColours, VgaColoursBecomeTheirAnsiNumbers) {
    // VGA order: black blue green cyan red magenta brown grey, then the bright ones.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int vga = 0; vga < 16; ++vga) EXPECT_EQ(ansiColourOf(vga), expected[vga]) << "VGA colour " << vga;
}

TEST(AnsiScreenLines, TheFinalScreenStaysOnTheTerminalAsLinesInTheirColours) {
    TerminalFrame frame;
    frame.columns = 6;
    frame.rows = 4;
    frame.cells.assign(24, TerminalCell{});
    // With six columns, index 7 is row 2, column 2, so that line begins with one blank in 37;40.
    // Colour 12 is ANSI 9, written as 91, and 14 is 11, written as 93. The blanks after the c are
    // not written.
    frame.cells[7] = {U'Ä', 12, 0, false};
    frame.cells[8] = {U'b', 12, 0, false};
    frame.cells[9] = {U'c', 14, 0, false};
    // Row 1 is blank, rows 3 and 4 hold nothing: two lines, the first empty.
    EXPECT_EQ(linesOf(frame), "\x1b[0m\r\n\x1b[0;37;40m \x1b[0;91;40m\xc3\x84" "b\x1b[0;93;40mc\x1b[0m\r\n");
}

TEST(AnsiScreenUpdates, FirstEverythingThenOnlyWhatChanged) {
    TerminalFrame frame;
    frame.columns = 4;
    frame.rows = 2;
    frame.cells.assign(8, TerminalCell{});
    // Blink gives the 5, foreground 14 the 93 and background 1 the 44 in the sequence looked for
    // below.
    frame.cells[1] = {U'ä', 14, 1, true};
    AnsiScreen screen;
    const std::string first = screen.update(frame);
    EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(first.find("\x1b[0;5;93;44m\xc3\xa4"), std::string::npos) << first;

    // An unchanged frame gives no output at all.
    EXPECT_EQ(screen.update(frame), "");

    frame.cells[6] = {kUpperHalfBlock, 9, 2, false};
    // Index 6 in a frame four columns wide is row 2, column 3. The sequence names the row first,
    // and only this one cell is written.
    EXPECT_EQ(screen.update(frame), "\x1b[2;3H\x1b[0;94;42m\xe2\x96\x80");

    frame.cursor = std::make_pair(2, 1);
    // The pair is column, then row, the reverse of the order in the sequence. No cell has changed,
    // so only the cursor is placed and shown.
    EXPECT_EQ(screen.update(frame), "\x1b[1;2H\x1b[?25h");

    // After this the same frame is drawn from the start again, with the screen cleared.
    screen.forget();
    EXPECT_NE(screen.update(frame).find("\x1b[2J"), std::string::npos);
}

}  // namespace
}  // namespace kiertola::frontends::tty
