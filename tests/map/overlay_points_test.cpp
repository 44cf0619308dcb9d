#include <gtest/gtest.h>

#include "map/map_fixture.h"

namespace kiertola::map::testing {
namespace {

class OverlayPointsTest : public MapFixture {
protected:
    void SetUp() override {
        buildMapAt(0, 0, {{40, 200, 260}});  // land at 60 N, x 200..260 (y 64)
        restoreMap(tracker);                  // without the title line over the map's bottom
        clean = screen();
        tracker.overlays.marker.satelliteOnMap = true;
    }
    std::vector<std::uint8_t> clean;
};

// Where a point of each index range goes and how wide it is.
TEST_F(OverlayPointsTest, EachIndexRangeHasItsWidth) {
    struct Case {
        int index;
        int width;
    };
    const Case cases[] = {{0, 2}, {1, 2}, {6, 2}, {12, 2}, {13, 2}, {49, 2}, {50, 1},
                          {51, 1}, {123, 1}, {150, 1}, {151, 2}, {2000, 2}};
    for (const Case& c : cases) {
        tracker.overlays.points.pointCount = c.index - 1;
        plotPoint(tracker, 400, 90);
        EXPECT_EQ(tracker.overlays.points.pointCount, c.index);
        const auto changed = differences(clean, screen());
        ASSERT_EQ(static_cast<int>(changed.size()), c.width) << c.index;
        EXPECT_EQ(changed[0].x, 400);
        EXPECT_EQ(changed[0].y, 90);
        if (c.width == 2) {
            EXPECT_EQ(changed[1].x, 401);
        }
        togglePoints(tracker, c.index, c.index);
        EXPECT_TRUE(differences(clean, screen()).empty()) << c.index;
    }
}

// Sea and land swap both ways; a pixel of a third colour (the frame) becomes
// land when plotted and sea when erased, and only the clean map brings it back.
TEST_F(OverlayPointsTest, PlottingAndErasingToggleBetweenSeaAndLand) {
    struct Case {
        int x, y;
        int before, plotted, erased;
    };
    int labelX = 0, labelY = 0;  // a lit pixel of the "90" label at the top of the scale
    for (int y = 67; y <= 74 && labelX == 0; ++y)
        for (int x = 1; x <= 15 && labelX == 0; ++x)
            if (pixel(x, y) == 12) labelX = x, labelY = y;
    ASSERT_NE(labelX, 0);
    const Case cases[] = {
        {300, 80, kSea, kLand, kSea},       // sea
        {230, 64, kLand, kSea, kLand},      // land
        {610, 150, 11, kLand, kSea},        // the inner frame
        {labelX, labelY, 12, kLand, kSea},  // a scale label
    };
    for (const Case& c : cases) {
        ASSERT_EQ(pixel(c.x, c.y), c.before) << c.x << "," << c.y;
        tracker.overlays.points.pointCount = kDirectionLineStart;  // one pixel wide
        plotPoint(tracker, c.x, c.y);
        EXPECT_EQ(pixel(c.x, c.y), c.plotted) << c.x << "," << c.y;
        togglePoints(tracker, kDirectionLineStart + 1, kDirectionLineStart + 1);
        EXPECT_EQ(pixel(c.x, c.y), c.erased) << c.x << "," << c.y;
    }
    restoreMap(tracker);
    EXPECT_EQ(pixel(610, 150), 11);
    EXPECT_EQ(pixel(labelX, labelY), 12);
}

// Track points stay within x 32..608 and y 49..199, so what they cross of a
// third colour is text over the map: the pass line at row 9, say.
TEST_F(OverlayPointsTest, ATrackPixelOverTextIsLandThenSeaUntilTheStripIsPutBack) {
    pc.video.setTextColor(14);
    pc.video.gotoXY(10, 9);  // viewport x 71..78, y 127..142
    const int x = 72, y = 135;
    const int mapColour = pixel(x, y);
    pc.video.write('#');
    ASSERT_NE(pixel(x, y), kSea);
    ASSERT_NE(pixel(x, y), kLand);
    tracker.overlays.points.pointCount = kGroundTrackStart;
    plotPoint(tracker, x, y);
    EXPECT_EQ(pixel(x, y), kLand);
    togglePoints(tracker, kGroundTrackStart + 1, tracker.overlays.points.trackEnd);
    EXPECT_EQ(pixel(x, y), kSea);
    restorePassLine1Strip(tracker);
    EXPECT_EQ(pixel(x, y), mapColour);
}

TEST_F(OverlayPointsTest, TrackPointsAreBroughtOntoTheMapOthersAreNot) {
    OverlayPoints& points = tracker.overlays.points;
    const std::pair<int, int> trackCases[] = {{20, 596}, {31, 607}, {32, 32}, {608, 608}, {609, 33}, {700, 124}};
    for (const auto& [given, stored] : trackCases) {
        points.pointCount = kGroundTrackStart;
        plotPoint(tracker, given, 100);
        EXPECT_EQ(points.x[151], stored) << given;
        EXPECT_EQ(points.trackEnd, 151);
        togglePoints(tracker, 151, 151);
        EXPECT_EQ(points.trackEnd, 0);
    }
    points.pointCount = kDirectionLineStart;
    plotPoint(tracker, 20, 100);
    EXPECT_EQ(points.x[51], 20);
    EXPECT_EQ(points.trackEnd, 0);
}

TEST_F(OverlayPointsTest, NoTrackPointWhileTheSatelliteIsOffTheMapButOtherPointsStillCome) {
    tracker.overlays.marker.satelliteOnMap = false;
    OverlayPoints& points = tracker.overlays.points;
    points.pointCount = kGroundTrackStart;
    plotPoint(tracker, 300, 100);
    EXPECT_EQ(points.pointCount, kGroundTrackStart);
    EXPECT_EQ(points.trackEnd, 0);
    EXPECT_TRUE(differences(clean, screen()).empty());
    points.pointCount = kSatelliteMarkerStart;
    plotPoint(tracker, 27, 100);
    EXPECT_EQ(points.pointCount, kSatelliteMarkerStart + 1);
    EXPECT_FALSE(differences(clean, screen()).empty());
}

TEST_F(OverlayPointsTest, TogglingRangesForgetsTheLineOrTheTrackOnlyForTheirOwnRanges) {
    OverlayPoints& points = tracker.overlays.points;
    struct Case {
        int first, last;
        bool lineForgotten, trackForgotten;
    };
    const Case cases[] = {
        {51, 123, true, false}, {51, 149, true, false}, {51, 150, false, false}, {50, 100, false, false},
        {151, 400, false, true}, {1, 6, false, false}, {152, 151, false, false},
    };
    for (const Case& c : cases) {
        points.lineEnd = 99;
        points.trackEnd = 999;
        togglePoints(tracker, c.first, c.last);
        togglePoints(tracker, c.first, c.last);  // and back, for the next case
        EXPECT_EQ(points.lineEnd, c.lineForgotten ? 0 : 99) << c.first << ".." << c.last;
        EXPECT_EQ(points.trackEnd, c.trackForgotten ? 0 : 999) << c.first << ".." << c.last;
    }
}

// A pass search of more than 1850 steps: the 1851st point erases the whole
// track, itself included, and the next point starts again at 151.
TEST_F(OverlayPointsTest, The1851stTrackPointErasesTheTrackAndTheNextStartsItAgain) {
    OverlayPoints& points = tracker.overlays.points;
    points.pointCount = kGroundTrackStart;
    const auto trackX = [](int i) { return 40 + 2 * (i % 280); };
    const auto trackY = [](int i) { return 60 + 2 * (i / 280); };
    for (int i = 0; i < 1850; ++i) plotPoint(tracker, trackX(i), trackY(i));
    EXPECT_EQ(points.pointCount, 2000);
    EXPECT_EQ(points.trackEnd, 2000);
    EXPECT_EQ(differences(clean, screen()).size(), 2u * 1850u);

    plotPoint(tracker, 500, 150);
    EXPECT_EQ(points.pointCount, kGroundTrackStart);
    EXPECT_EQ(points.trackEnd, 0);
    EXPECT_TRUE(differences(clean, screen()).empty());

    plotPoint(tracker, 510, 150);
    EXPECT_EQ(points.pointCount, 151);
    EXPECT_EQ(points.trackEnd, 151);
    EXPECT_EQ(points.x[151], 510);
    EXPECT_EQ(differences(clean, screen()).size(), 2u);
}

TEST_F(OverlayPointsTest, ACountOutsideTheBufferNeverWritesPastIt) {
    OverlayPoints& points = tracker.overlays.points;
    for (const int count : {-2, kOverlayPointCapacity - 1, 30000}) {
        points.pointCount = count;
        plotPoint(tracker, 300, 100);
        EXPECT_EQ(points.pointCount, count);
    }
    EXPECT_TRUE(differences(clean, screen()).empty());
    // A range beyond the buffer toggles the buffer's own points.
    points.pointCount = kGroundTrackStart;
    plotPoint(tracker, 300, 100);
    EXPECT_EQ(pixel(300, 100), kLand);
    togglePoints(tracker, -100, 100000);
    EXPECT_EQ(pixel(300, 100), kSea);
}

}  // namespace
}  // namespace kiertola::map::testing
