/*
 * Draws through a PC on a headless host, then checks which tiles an update reports as changed and
 * which colour numbers the tile picture holds. Each update is measured against the one before, so
 * the tests take a full picture first and then expect only the cells touched since.
 */
#include "frontends/sdl/screen_tiles.h"

#include <gtest/gtest.h>

#include "frontends/headless/headless_host.h"
#include "platform/cp437.h"
#include "platform/font.h"
#include "platform/pc.h"

namespace kiertola::frontends::sdl {
namespace {

class ScreenTilesTest : public ::testing::Test {
protected:
    ScreenTilesTest() : pc(host) { host.attach(pc); }

    std::vector<std::pair<int, int>> changedTiles(BlinkPhase phase = {}) {
        std::vector<std::pair<int, int>> out;
        for (const Tile& tile : tiles.update(pc.video, phase)) out.emplace_back(tile.column, tile.row);
        return out;
    }

    // Must stay declared before pc: members are built in this order, and the constructor hands the
    // host to the PC.
    headless::HeadlessHost host{headless::HeadlessOptions{}};
    platform::Pc pc;
    ScreenTiles tiles;
};

TEST_F(ScreenTilesTest, TextModeIsDrawnInItsCellsAndOnlyChangedCellsAreReported) {
    pc.video.setTextMode();
    pc.video.setTextColor(14);
    pc.video.setTextBackground(1);
    pc.video.gotoXY(10, 3);
    pc.video.write("A"_cp);
    EXPECT_EQ(changedTiles().size(), 80u * 25u);  // the first picture: all of it
    EXPECT_EQ(tiles.height(), 400);
    // The glyph's pixels in the text colour, the rest of the cell in the background.
    const auto& glyph = platform::kFont8x16[static_cast<unsigned char>('A')];
    // Column 10, row 3 counted from 1 starts at pixel (9 * 8, 2 * 16) = (72, 32). Bit 0x80 of a
    // glyph row is its leftmost pixel.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(tiles.at(72 + x, 32 + y), (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) ? 14 : 1);
    EXPECT_EQ(tiles.at(0, 0), 0);

    EXPECT_TRUE(changedTiles().empty());
    pc.video.gotoXY(20, 5);
    pc.video.write("B"_cp);
    EXPECT_EQ(changedTiles(), (std::vector<std::pair<int, int>>{{19, 4}}));
}

TEST_F(ScreenTilesTest, BlinkingTextAndTheCursorChangeWithThePhase) {
    pc.video.setTextMode();
    pc.video.setTextColor(15 + platform::kBlink);
    pc.video.gotoXY(2, 2);
    pc.video.write("*"_cp);
    // The first value of the phase is for blinking text, the second for the cursor. This full
    // update sets the base, so the next difference comes from the phase alone.
    changedTiles({true, true});
    EXPECT_TRUE(tiles.hasBlinking());
    EXPECT_EQ(changedTiles({false, true}), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(tiles.at(8 + 3, 16 + 8), 0);  // the glyph is hidden in the off phase

    pc.video.setTextColor(7);
    pc.video.gotoXY(40, 12);
    pc.video.setLineInput(true);
    // The text phase stays off, so the star's cell is not reported again and only the cursor's
    // cell differs.
    EXPECT_EQ(changedTiles({false, true}), (std::vector<std::pair<int, int>>{{39, 11}}));
    EXPECT_EQ(tiles.at(39 * 8, 11 * 16 + 15), 7);  // the underline cursor
    EXPECT_EQ(changedTiles({false, false}), (std::vector<std::pair<int, int>>{{39, 11}}));
}

TEST_F(ScreenTilesTest, GraphicsShowTheFramebufferAndAModeChangeRedrawsEverything) {
    pc.video.setTextMode();
    changedTiles();
    ASSERT_TRUE(pc.video.openGraphics());
    pc.video.putPixel(639, 479, 12);
    EXPECT_EQ(changedTiles().size(), 80u * 30u);
    EXPECT_EQ(tiles.height(), 480);
    EXPECT_EQ(tiles.at(639, 479), 12);
    // Nothing is drawn after this, yet the next update must report all 2400 tiles, as the picture
    // to compare with is gone.
    tiles.forget();
    EXPECT_EQ(changedTiles().size(), 80u * 30u);
}

}  // namespace
}  // namespace kiertola::frontends::sdl
