/*
 * Draws elevation markers on a restored map and compares the whole framebuffer with a snapshot
 * taken beforehand, so stray pixels fail as well as missing ones. Every erase must bring back that
 * snapshot exactly.
 */
#include <gtest/gtest.h>

#include <set>

#include "map/map_fixture.h"

namespace kiertola::map::testing {
namespace {

class ElevationMarkersTest : public MapFixture {
protected:
    void SetUp() override {
        buildMapAt(60, 25);
        restoreMap(tracker);
        // Taken after restoreMap, because the tests measure all their differences from this
        // picture.
        clean = screen();
    }
    std::vector<std::uint8_t> clean;
};

// A block 4 pixels wide and 3 high either side of the scale bar (x 25),
// centred on 124 - 0.6 x elevation.
TEST_F(ElevationMarkersTest, EachMarkerIsABlockBesideTheScaleAtItsElevation) {
    struct Case {
        ElevationMarker kind;
        double elevation;
        int firstX;
        int centreY;
        bool OverlayPoints::*shown;
        int firstPoint;
    };
    // 12.4 degrees pins the rounding: 124 - 7.44 = 116.56 lands on row 117, where truncation would
    // give 116.
    const Case cases[] = {
        {ElevationMarker::Antenna, 0, 21, 124, &OverlayPoints::antennaElevationShown, 1},
        {ElevationMarker::Antenna, 90, 21, 70, &OverlayPoints::antennaElevationShown, 1},
        {ElevationMarker::Satellite, 45, 26, 97, &OverlayPoints::satelliteElevationShown, 7},
        {ElevationMarker::Satellite, -90, 26, 178, &OverlayPoints::satelliteElevationShown, 7},
        {ElevationMarker::Satellite, 12.4, 26, 117, &OverlayPoints::satelliteElevationShown, 7},
    };
    for (const Case& c : cases) {
        drawElevationMarker(tracker, c.kind, c.elevation);
        EXPECT_TRUE(tracker.overlays.points.*c.shown);
        // Six points make the block, each covering two pixels side by side: 6 x 2 = 4 x 3. The
        // satellite's run from 7 to 12.
        EXPECT_EQ(tracker.overlays.points.pointCount, c.firstPoint + 5);
        std::set<std::pair<int, int>> changed;
        for (const Difference& d : differences(clean, screen())) changed.emplace(d.x, d.y);
        std::set<std::pair<int, int>> expected;
        for (int x = c.firstX; x < c.firstX + 4; ++x)
            for (int y = c.centreY - 1; y <= c.centreY + 1; ++y) expected.emplace(x, y);
        EXPECT_EQ(changed, expected) << c.elevation;
        // The next case compares with the same clean screen, so this marker has to go first.
        eraseElevationMarkers(tracker);
        EXPECT_FALSE(tracker.overlays.points.*c.shown);
        EXPECT_TRUE(differences(clean, screen()).empty()) << c.elevation;
    }
}

TEST_F(ElevationMarkersTest, BothMarkersAreErasedTogetherAndOnlyWhenShown) {
    drawElevationMarker(tracker, ElevationMarker::Antenna, 30);
    drawElevationMarker(tracker, ElevationMarker::Satellite, 32);
    // Two blocks of 12. Their rows overlap (centres 106 and 105), but columns 21-24 and 26-29 do
    // not, so no pixel is toggled twice.
    EXPECT_EQ(differences(clean, screen()).size(), 24u);
    eraseElevationMarkers(tracker);
    EXPECT_TRUE(differences(clean, screen()).empty());
    eraseElevationMarkers(tracker);  // nothing shown: nothing toggled back on
    EXPECT_TRUE(differences(clean, screen()).empty());
}

}  // namespace
}  // namespace kiertola::map::testing
