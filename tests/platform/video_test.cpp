#include "platform/video.h"

#include <gtest/gtest.h>

#include "frontends/headless/headless_host.h"
#include "platform/cp437.h"
#include "platform/font.h"
#include "platform/pc.h"

namespace kiertola::platform {
namespace {

class VideoTest : public ::testing::Test {
protected:
    VideoTest() : host({}), pc(host) { host.attach(pc); }
    frontends::headless::HeadlessHost host;
    Pc pc;
    Video& video = pc.video;
};

TEST_F(VideoTest, TextWrapsAtColumn80AndScrollsPastRow25) {
    video.setTextMode();
    video.gotoXY(79, 1);
    video.write("abc");
    EXPECT_EQ(video.cell(79, 1).character, 'a');
    EXPECT_EQ(video.cell(80, 1).character, 'b');
    EXPECT_EQ(video.cell(1, 2).character, 'c');
    EXPECT_EQ(video.whereX(), 2);

    video.gotoXY(1, 25);
    video.write("last");
    video.writeLine();
    EXPECT_EQ(video.rowText(24).substr(0, 4), "last");
    EXPECT_EQ(video.whereY(), 25);
    EXPECT_EQ(video.whereX(), 1);
}

TEST_F(VideoTest, ColoursBlinkAndClearToEndOfLineUseTheCurrentAttribute) {
    video.setTextMode();
    video.setTextColor(31);
    video.setTextBackground(9);
    video.gotoXY(5, 3);
    video.write("X");
    EXPECT_EQ(video.cell(5, 3), (TextCell{'X', 15, 9, true}));
    video.setTextColor(14);
    video.setTextBackground(1);
    video.gotoXY(10, 3);
    video.clearToEndOfLine();
    EXPECT_EQ(video.cell(10, 3), (TextCell{' ', 14, 1, false}));
    EXPECT_EQ(video.cell(80, 3), (TextCell{' ', 14, 1, false}));
    EXPECT_EQ(video.cell(5, 3).character, 'X');
    EXPECT_EQ(video.whereX(), 10);
}

TEST_F(VideoTest, ControlCharactersMoveTheCursorAndTheBellSounds) {
    video.setTextMode();
    video.gotoXY(10, 5);
    video.write("ab\b\x07" "c\rd");
    EXPECT_EQ(video.rowText(5).substr(0, 12), "d        ac ");
    EXPECT_EQ(video.whereX(), 2);
}

TEST_F(VideoTest, ConsoleTextOnTheGraphicsScreenIsDrawnInOpaqueCells) {
    ASSERT_TRUE(video.openGraphics());
    video.setDirectVideo(false);
    video.setColor(1);
    for (int y = 0; y < 480; ++y) video.line(0, y, 639, y);  // blue everywhere
    video.setTextColor(14);
    video.gotoXY(3, 2);
    video.write("Ä"_cp);

    EXPECT_EQ(video.cell(3, 2), (TextCell{0x8E, 14, 0, false}));
    const auto& glyph = kFont8x16[0x8E];
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool on = glyph[static_cast<std::size_t>(y)] & (0x80 >> x);
            ASSERT_EQ(video.getPixel(16 + x, 16 + y), on ? 14 : 0) << "pixel " << x << "," << y;
        }
    }
    EXPECT_EQ(video.getPixel(15, 16), 1);  // the cell to the left stays as drawn
    EXPECT_EQ(video.visibleText()[1].substr(2, 1), "\x8E");
}

TEST_F(VideoTest, DirectVideoWritingIsInvisibleOnTheGraphicsScreen) {
    ASSERT_TRUE(video.openGraphics());
    video.setDirectVideo(true);
    video.gotoXY(1, 1);
    video.write("hidden");
    EXPECT_EQ(video.cell(1, 1).character, ' ');
    EXPECT_EQ(video.getPixel(0, 0), 0);
    EXPECT_EQ(video.whereX(), 7);
}

TEST_F(VideoTest, SavedRectangleRestoresPixelsAndCoveredTextDisappears) {
    ASSERT_TRUE(video.openGraphics());
    video.setDirectVideo(false);
    video.setViewport(1, 1, 640, 210, true);
    video.setColor(2);
    video.line(0, 47, 200, 47);
    const Image saved = video.getImage(0, 40, 200, 70);
    ASSERT_EQ(saved.width, 201);
    ASSERT_EQ(saved.height, 31);

    video.setColor(12);
    video.line(0, 47, 200, 47);
    video.putPixel(5, 50, 9);
    video.gotoXY(2, 4);  // screen pixels 8..15 x 48..63: wholly under the image
    video.write("Z");
    ASSERT_EQ(video.getPixel(3, 47), 12);

    video.putImage(0, 40, saved);
    EXPECT_EQ(video.getPixel(3, 47), 2);
    EXPECT_EQ(video.getPixel(5, 50), 0);
    EXPECT_EQ(video.cell(2, 4).character, ' ');
}

// The pass-line strips of the tracking screen lie one pixel lower than the
// text row they clear: the cell's empty top pixel row stays, its character is
// gone all the same. An image that leaves part of the character keeps it.
TEST_F(VideoTest, AnImageOverEveryPixelOfACharacterRemovesItsText) {
    ASSERT_TRUE(video.openGraphics());
    video.setDirectVideo(false);
    video.setViewport(1, 1, 640, 210, true);
    const Image sea = [&] {
        video.setColor(1);
        for (int y = 120; y <= 170; ++y) video.line(0, y, 300, y);
        return video.getImage(20, 128, 230, 144);  // screen rows 129..145
    }();
    video.gotoXY(5, 9);  // screen rows 128..143
    video.write("1.  0.01 hh.mm   7 min");
    video.gotoXY(5, 10);
    video.write("AB");
    video.putImage(20, 128, sea);
    EXPECT_EQ(video.rowText(9).substr(4, 22), std::string(22, ' '));
    EXPECT_EQ(video.getPixel(40, 130), 1);
    // Row 10 (screen rows 144..159) is covered on its top two rows only.
    EXPECT_EQ(video.rowText(10).substr(4, 2), "AB");
    // A character whose right edge is left uncovered stays.
    video.gotoXY(29, 9);  // screen columns 224..231; the strip ends at 231
    video.write("M");
    video.gotoXY(30, 9);
    video.write("M");
    video.putImage(20, 128, sea);
    EXPECT_EQ(video.rowText(9).substr(28, 2), " M");
}

// The saved rectangle holds the texts drawn at pixels inside it: putting it
// back (elsewhere too) puts them back, as the pixels come back.
TEST_F(VideoTest, ASavedRectangleKeepsItsDrawnTexts) {
    ASSERT_TRUE(video.openGraphics());
    video.setDirectVideo(false);
    video.setViewport(1, 1, 640, 210, true);
    video.setColor(12);
    video.outTextXY(0, 66, "90"_cp);     // screen (1,67): inside
    video.outTextXY(30, 20, "EDGE"_cp);  // screen (31,21): beyond the rectangle's bottom
    const Image saved = video.getImage(0, 40, 40, 80);
    ASSERT_EQ(saved.texts.size(), 1u);
    EXPECT_EQ(saved.texts[0], (GraphicText{0, 26, 12, "90"}));  // from the rectangle's corner, screen (1,41)

    const Image blank{41, 41, std::vector<std::uint8_t>(41 * 41, 1), {}};
    video.putImage(0, 40, blank);
    EXPECT_EQ(video.visibleText()[4].substr(0, 2), "  ");
    video.putImage(0, 40, saved);
    EXPECT_EQ(video.visibleText()[4].substr(0, 2), "90");
    video.putImage(100, 40, saved);
    const auto rows = video.visibleText();
    EXPECT_EQ(rows[4].substr(13, 2), "90");  // screen (101,67)
    EXPECT_EQ(rows[1].substr(4, 4), "EDGE");
}

// Frontends show a screen again only where it changed: writing what is
// there already makes no new generation, and a change is told for the
// 8 x 16 areas it touches.
TEST_F(VideoTest, GenerationsGrowOnlyWithChangesAndMarkTheirAreas) {
    ASSERT_TRUE(video.openGraphics());
    video.setDirectVideo(false);
    video.setColor(2);
    video.line(0, 100, 639, 100);
    video.setTextColor(14);
    video.gotoXY(5, 3);
    video.write("12.34.56");
    video.setColor(12);
    video.outTextXY(70, 212, "F5=SAT"_cp);
    const std::uint64_t before = video.generation();
    video.setColor(2);
    video.line(0, 100, 639, 100);
    video.gotoXY(5, 3);
    video.write("12.34.56");
    video.setColor(12);
    video.outTextXY(70, 212, "F5=SAT"_cp);
    video.setFillColor(12);
    video.putPixel(300, 300, 0);
    EXPECT_EQ(video.generation(), before);

    video.gotoXY(11, 3);
    video.write("7");
    EXPECT_GT(video.generation(), before);
    for (int column = 0; column < 80; ++column)
        for (int row = 0; row < kCellAreaRows; ++row)
            EXPECT_EQ(video.areaGeneration(column, row) > before, column == 10 && row == 2) << column << "," << row;
}

TEST_F(VideoTest, ViewportMovesOriginAndClipsDrawing) {
    ASSERT_TRUE(video.openGraphics());
    video.setViewport(1, 1, 640, 210, true);
    video.putPixel(0, 0, 5);
    EXPECT_EQ(video.framebuffer()[1 * 640 + 1], 5);
    video.putPixel(10, 215, 5);  // below the viewport
    EXPECT_EQ(video.framebuffer()[216 * 640 + 11], 0);
    // Text at a pixel is clipped at the screen edge only.
    video.setColor(12);
    video.outTextXY(70, 212, "F"_cp);
    int lit = 0;
    for (int y = 213; y < 221; ++y)
        for (int x = 71; x < 79; ++x) lit += video.framebuffer()[static_cast<std::size_t>(y * 640 + x)] == 12;
    EXPECT_GT(lit, 5);
}

TEST_F(VideoTest, FilledDiscHasEdgeAndInsideColours) {
    ASSERT_TRUE(video.openGraphics());
    video.setColor(12);
    video.setFillColor(15);
    video.fillEllipse(100, 100, 6, 6);
    EXPECT_EQ(video.getPixel(100, 100), 15);
    EXPECT_EQ(video.getPixel(106, 100), 12);
    EXPECT_EQ(video.getPixel(100, 94), 12);
    EXPECT_EQ(video.getPixel(107, 100), 0);
    EXPECT_EQ(video.getPixel(106, 106), 0);
}

TEST_F(VideoTest, GraphicTextAppearsInTheVisibleTextWhereNoCellText) {
    ASSERT_TRUE(video.openGraphics());
    video.setDirectVideo(false);
    video.setColor(12);
    video.outTextXY(1, 67, "90"_cp);  // centre on text row 5
    video.gotoXY(10, 14);
    video.write("ULKONA"_cp);
    video.outTextXY(70, 212, "    F5=SAT"_cp);  // row 14, column 10 onwards
    const auto rows = video.visibleText();
    EXPECT_EQ(rows[4].substr(0, 2), "90");
    EXPECT_EQ(rows[13].substr(9, 6), "ULKONA");  // console text wins
    EXPECT_EQ(rows[13].substr(15, 3), "=SA");
    EXPECT_EQ(video.visibleColours()[4][0].foreground, 12);
}


// A console cell drawn later paints over what was drawn at pixels under it,
// blanks as well as characters, so the text shows what the window shows; a
// text drawn again shows again where the console has only blanks.
TEST_F(VideoTest, ConsoleCellsWrittenLaterCoverTheTextsDrawnUnderThem) {
    const std::string keys = "    F1=SUUNTA  F5=SAT  F6=SATPARIT  F7=ALKUPARI  F8=ROTAATT  F10=EXIT";
    struct Case {
        int column;  // 1-based
        std::string prompt;
    };
    const std::vector<Case> cases = {
        {14, "Suuntakorjaus (on   0) ? "},
        {48, "Korkeuskorjaus (on   0) ? "},
        {48, "Korkeuskorjaus (on  -3) ? 12"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(video.openGraphics());
        video.setDirectVideo(false);
        video.setColor(12);
        video.outTextXY(70, 212, keys);  // its characters on columns 10 onwards
        video.setTextColor(14);
        video.gotoXY(c.column, 14);
        video.write(c.prompt);
        std::string expected(80, ' ');
        expected.replace(9, keys.size(), keys);
        expected.replace(static_cast<std::size_t>(c.column - 1), c.prompt.size(), c.prompt);
        EXPECT_EQ(video.visibleText()[13], expected) << c.prompt;
        // Not a pixel of the keys is left inside the prompt's cells.
        int keyPixels = 0;
        const int right = (c.column - 1 + static_cast<int>(c.prompt.size())) * 8;
        for (int y = 208; y < 224; ++y)
            for (int x = (c.column - 1) * 8; x < right; ++x) keyPixels += video.getPixel(x, y) == 12;
        EXPECT_EQ(keyPixels, 0) << c.prompt;

        // Blanked and drawn again, the keys show whole, in their colour.
        video.gotoXY(c.column, 14);
        video.write(std::string(c.prompt.size(), ' '));
        expected.replace(static_cast<std::size_t>(c.column - 1), c.prompt.size(), std::string(c.prompt.size(), ' '));
        EXPECT_EQ(video.visibleText()[13], expected) << c.prompt;
        video.outTextXY(70, 212, keys);
        EXPECT_EQ(video.visibleText()[13].substr(9, keys.size()), keys) << c.prompt;
        EXPECT_EQ(video.visibleColours()[13][c.column].foreground, 12) << c.prompt;
    }
}

// A text wholly painted over is dropped, so a saved rectangle does not bring it back.
TEST_F(VideoTest, ATextWhollyCoveredByConsoleCellsIsGone) {
    ASSERT_TRUE(video.openGraphics());
    video.setDirectVideo(false);
    video.setColor(12);
    video.outTextXY(118, 228, "F9=LOC"_cp);  // row 15, columns 16 to 21
    video.gotoXY(13, 15);
    video.write(" Suunta: Ohjaus valmis"_cp);
    EXPECT_TRUE(video.graphicTexts().empty());
    EXPECT_EQ(video.visibleText()[14].substr(12, 22), " Suunta: Ohjaus valmis");
}

}  // namespace
}  // namespace kiertola::platform
