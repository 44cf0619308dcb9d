#include <gtest/gtest.h>

#include "map/map_fixture.h"
#include "platform/cp437.h"

namespace kiertola::map::testing {
namespace {

class MarkersTest : public MapFixture {
protected:
    void build(double stationLatitude, double stationLongitude) {
        buildMapAt(stationLatitude, stationLongitude, {{40, 200, 260}, {60, 100, 500}});
        restoreMap(tracker);
        clean = screen();
        tracker.search.trackingEntered = true;
    }
    std::string textAt(int column, int row, int length) const {
        return platform::toUtf8(pc.video.rowText(row).substr(static_cast<std::size_t>(column - 1),
                                                             static_cast<std::size_t>(length)));
    }
    std::vector<std::uint8_t> clean;
};

// ---------------------------------------------------------------- station

TEST_F(MarkersTest, TheStationDiscLiesInTheMiddleColumnWhateverTheLongitude) {
    struct Case {
        double latitude, longitude;
        int y;
    };
    const Case cases[] = {{60, 25, 64}, {-33.9, 18.4, 158}, {40, -100, 84}, {0, 0, 124}, {-74.9, 179.9, 199}};
    for (const Case& c : cases) {
        build(c.latitude, c.longitude);
        drawStationMarker(tracker);
        const StationMarker& marker = tracker.overlays.station;
        EXPECT_TRUE(marker.stationOnMap);
        EXPECT_EQ(marker.stationDiscX, 320) << c.longitude;
        EXPECT_EQ(marker.stationDiscY, c.y) << c.latitude;
        for (const Difference& d : differences(clean, screen())) {
            EXPECT_LE((d.x - 320) * (d.x - 320) + (d.y - c.y) * (d.y - c.y), 16 + 4) << d.x << "," << d.y;
            EXPECT_EQ(d.after, 12);
        }
        EXPECT_EQ(pixel(320, c.y), 12);
        EXPECT_EQ(pixel(324, c.y), 12);
        EXPECT_EQ(pixel(320, c.y - 4), 12);
    }
}

TEST_F(MarkersTest, AStationBeyond75DegreesIsOffTheMapAndGetsNoDisc) {
    build(78.2, 15.6);  // Svalbard
    drawStationMarker(tracker);
    EXPECT_EQ(textAt(6, 18, 15), "Ulkona kartalta");
    EXPECT_FALSE(tracker.overlays.station.stationOnMap);
    fillStationDisc(tracker);  // the end of every tracking step
    for (const Difference& d : differences(clean, screen())) EXPECT_GE(d.y, 17 * 16 - 1) << d.x << "," << d.y;
}

// ---------------------------------------------------------------- satellite

TEST_F(MarkersTest, TheSatelliteDiscIsWhiteWithItsNumberAndLeavesTheMapAsItWas) {
    build(60, 25);
    placeSatellite(30, 50);
    drawSatelliteMarker(tracker, 1);
    const SatelliteMarker& marker = tracker.overlays.marker;
    EXPECT_TRUE(marker.satelliteOnMap);
    EXPECT_TRUE(marker.markerDrawn);
    EXPECT_EQ(marker.markerX, 360);  // 25 degrees east of the station: 40 pixels
    EXPECT_EQ(marker.markerY, 94);
    EXPECT_EQ(textAt(6, 14, 6), "      ");
    for (const Difference& d : differences(clean, screen())) {
        ASSERT_LE(std::abs(d.x - 360), 6);
        ASSERT_LE(std::abs(d.y - 94), 6);
    }
    EXPECT_EQ(pixel(360 + 6, 94), 15);
    EXPECT_EQ(pixel(360, 94 - 6), 15);
    EXPECT_EQ(pixel(360 + 5, 94 + 5), clean[static_cast<std::size_t>((94 + 5 + 1) * 640 + 360 + 5 + 1)]);
    bool digit = false;
    for (const platform::GraphicText& text : pc.video.graphicTexts())
        digit = digit || (text.text == "1" && text.colour == 0 && text.x == 357 + 1 && text.y == 91 + 1);
    EXPECT_TRUE(digit);

    // Moved: the old square is put back before the new disc is drawn.
    placeSatellite(-10, 100);
    drawSatelliteMarker(tracker, 2);  // the second satellite of a pair
    EXPECT_EQ(marker.markerX, 440);
    EXPECT_EQ(marker.markerY, 134);
    for (const Difference& d : differences(clean, screen())) {
        ASSERT_LE(std::abs(d.x - 440), 6);
        ASSERT_LE(std::abs(d.y - 134), 6);
    }
    digit = false;
    for (const platform::GraphicText& text : pc.video.graphicTexts()) digit = digit || text.text == "2";
    EXPECT_TRUE(digit);
}

TEST_F(MarkersTest, ADiscNearTheMapEdgeIsBroughtOntoTheMap) {
    build(60, 25);
    placeSatellite(0, -150);  // 175 degrees west of the station
    drawSatelliteMarker(tracker, 1);
    EXPECT_EQ(tracker.overlays.marker.markerX, 40);  // 320 - 280 = 40 (x 40 before being brought in too)
    placeSatellite(0, -160);  // 185 degrees west: x 24, brought in to 600
    drawSatelliteMarker(tracker, 1);
    EXPECT_EQ(tracker.overlays.marker.markerX, 600);
    EXPECT_EQ(pixel(600, 124), 15);
}

// The notice is written only when it changes: a search step, which moves the
// marker point at every trial, writes no text.
TEST_F(MarkersTest, TheOffMapNoticeIsWrittenOnlyWhenItChanges) {
    build(60, 25);
    tracker.search.trackingEntered = false;  // a search: no disc either
    pc.video.setTextColor(14);
    placeSatellite(50, 25);
    drawSatelliteMarker(tracker, 1);
    EXPECT_EQ(pc.video.cell(6, 14), (platform::TextCell{' ', 14, 0, false}));
    for (const double longitude : {30.0, 35.0}) {
        pc.video.gotoXY(1, 1);
        placeSatellite(50, longitude);
        drawSatelliteMarker(tracker, 1);
        EXPECT_EQ(pc.video.whereX(), 1);
        EXPECT_EQ(pc.video.whereY(), 1);
    }
    placeSatellite(82, 40);
    drawSatelliteMarker(tracker, 1);
    EXPECT_EQ(textAt(6, 14, 6), "ULKONA");
    EXPECT_EQ(pc.video.whereX(), 12);
    // In another colour the notice is written again.
    pc.video.setTextColor(12);
    drawSatelliteMarker(tracker, 1);
    EXPECT_EQ(pc.video.cell(6, 14).foreground, 12);
}

// A satellite over 80 N: "ULKONA", no disc, no track point; back on the map
// the notice goes and the disc comes.
TEST_F(MarkersTest, ASatelliteOver80NorthIsOffTheMap) {
    build(60, 25);
    tracker.overlays.points.pointCount = kGroundTrackStart;
    placeSatellite(50, 25);
    drawSatelliteMarker(tracker, 1);
    const std::vector<std::uint8_t> withDisc = screen();

    placeSatellite(82, 40);
    extendGroundTrack(tracker, 1);
    EXPECT_EQ(textAt(6, 14, 6), "ULKONA");
    EXPECT_FALSE(tracker.overlays.marker.satelliteOnMap);
    EXPECT_EQ(tracker.overlays.points.pointCount, kGroundTrackStart);
    // The old disc is gone and nothing new is drawn on the map.
    for (const Difference& d : differences(clean, screen())) EXPECT_GE(d.y, 13 * 16 - 1) << d.x << "," << d.y;

    placeSatellite(70, 40);
    drawSatelliteMarker(tracker, 1);
    EXPECT_EQ(textAt(6, 14, 6), "      ");
    EXPECT_TRUE(tracker.overlays.marker.satelliteOnMap);
    EXPECT_EQ(pixel(tracker.overlays.marker.markerX, tracker.overlays.marker.markerY), 15);
    EXPECT_NE(withDisc, screen());
}

// In the pass search there is no disc; the marker's point, not yet brought
// onto the map, becomes the next ground-track point.
TEST_F(MarkersTest, DuringTheSearchOnlyTheTrackGrows) {
    build(60, 25);
    tracker.search.trackingEntered = false;
    tracker.overlays.marker.satelliteOnMap = true;
    tracker.overlays.points.pointCount = kGroundTrackStart;
    placeSatellite(10, -170);  // 195 degrees west of the station: x 8
    extendGroundTrack(tracker, 1);
    const SatelliteMarker& marker = tracker.overlays.marker;
    EXPECT_FALSE(marker.markerDrawn);
    EXPECT_EQ(marker.markerX, 8);
    EXPECT_EQ(tracker.overlays.points.pointCount, 151);
    EXPECT_EQ(tracker.overlays.points.x[151], 584);
    const auto changed = differences(clean, screen());
    int mapPixels = 0;
    for (const Difference& d : changed) mapPixels += d.y < 13 * 16 - 1;
    EXPECT_EQ(mapPixels, 2);
    EXPECT_EQ(pixel(584, 114), kLand);
    EXPECT_EQ(pixel(585, 114), kLand);
    endGroundTrack(tracker);
    EXPECT_EQ(tracker.overlays.points.trackEnd, 151);
}

TEST_F(MarkersTest, TheDirectionLineGivesWayToTheMarkerAndIsDrawnAgainAtItsNextCheck) {
    build(60, 25);
    tracker.overlays.points.lineAzimuth = 90;
    drawDirectionLine(tracker);
    ASSERT_GT(tracker.overlays.points.lineEnd, 51);
    placeSatellite(30, 50);
    drawSatelliteMarker(tracker, 1);
    EXPECT_EQ(tracker.overlays.points.lineEnd, 0);
    EXPECT_FALSE(tracker.overlays.points.lineAzimuth);
    for (const Difference& d : differences(clean, screen())) ASSERT_LE(std::abs(d.x - 360), 6);
    updateDirectionLine(tracker, 90);
    EXPECT_GT(tracker.overlays.points.lineEnd, 51);
}

}  // namespace
}  // namespace kiertola::map::testing
