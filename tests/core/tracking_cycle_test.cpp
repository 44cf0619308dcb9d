// The cycle run step by step on a headless PC, with the map's pixels looked
// at: the ground track grows during the search, the disc and the visibility
// circle come with the first tracking step, a pass that has set takes its
// overlays with it, and the table viewer's round trip brings the map back
// with the track.

#include "core/tracking_cycle.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "map/world_map.h"
#include "support/cycle_fixture.h"

namespace kiertola::core {
namespace {

using testing::Cycle;
using testing::insertAll;
using testing::describe;

TEST(CycleOnTheMap, TheSearchDrawsTheTrackAndTheFirstTrackingStepTheDiscAndCircle) {
    Cycle cycle;
    Tracker& t = cycle.tracker();
    cycle.follow("ISS");
    cycle.step();
    EXPECT_EQ(orbit::phaseOf(t.search), orbit::CyclePhase::AosSearch);
    EXPECT_EQ(cycle.text(38, 1, 5), "QRX !");
    EXPECT_EQ(t.overlays.points.trackEnd, 151);
    EXPECT_FALSE(t.overlays.marker.markerDrawn);

    const int searchSteps = cycle.stepUntil(
        [](Tracker& tracker) { return orbit::phaseOf(tracker.search) == orbit::CyclePhase::Tracking; });
    EXPECT_GT(searchSteps, 300);
    const map::OverlayPoints& points = t.overlays.points;
    ASSERT_GT(points.trackEnd, 151 + 300);
    EXPECT_GT(cycle.shownShare(151, points.trackEnd), 0.95);
    EXPECT_FALSE(t.overlays.marker.markerDrawn);  // no disc while searching

    // The first tracking step draws the line and the refresh of the disc
    // takes it away again; the next step, with no refresh due, draws it.
    cycle.step();
    EXPECT_EQ(t.overlays.points.lineEnd, 0);
    EXPECT_FALSE(t.overlays.points.lineAzimuth);
    cycle.step();
    const map::SatelliteMarker& marker = t.overlays.marker;
    ASSERT_TRUE(marker.markerDrawn);
    EXPECT_EQ(cycle.pixel(marker.markerX, marker.markerY + 5), 15);
    EXPECT_EQ(cycle.pixel(marker.markerX - 5, marker.markerY), 15);
    ASSERT_GT(t.overlays.footprint.footprintCount, 50);
    ASSERT_GT(points.lineEnd, 60);
    EXPECT_TRUE(points.satelliteElevationShown);
    EXPECT_EQ(cycle.pixel(t.overlays.station.stationDiscX, t.overlays.station.stationDiscY), 12);

    // Every changed map pixel belongs to an overlay.
    std::set<std::pair<int, int>> explained = cycle.pointPixels(151, points.trackEnd);
    insertAll(explained, cycle.pointPixels(51, points.lineEnd));
    insertAll(explained, cycle.pointPixels(7, 12));
    insertAll(explained, cycle.footprintPixels());
    insertAll(explained, cycle.square(marker.markerX, marker.markerY, 6));
    insertAll(explained, cycle.square(t.overlays.station.stationDiscX, t.overlays.station.stationDiscY, 4));
    const auto left = cycle.unexplained(explained);
    EXPECT_TRUE(left.empty()) << describe(cycle, left);
    // And the circle shows: most of its points are toggled.
    int shown = 0;
    for (const auto& [x, y] : cycle.footprintPixels()) shown += cycle.toggled(x, y);
    EXPECT_GT(shown, t.overlays.footprint.footprintCount);
}

// In test mode through the pass: once it has set and the next search starts,
// the track, the disc, the circle and the elevation marker are gone; the map
// shows the station, the direction line and the new track's first point.
TEST(CycleOnTheMap, APassThatHasSetTakesItsOverlaysWithIt) {
    Cycle cycle;
    Tracker& t = cycle.tracker();
    t.testMode.testStep = 30;
    cycle.follow("ISS");
    cycle.stepUntil([](Tracker& tracker) { return tracker.search.riseShown; });
    const int firstTrackEnd = t.overlays.points.trackEnd;
    EXPECT_GT(firstTrackEnd, 151);
    EXPECT_TRUE(t.overlays.marker.markerDrawn);
    cycle.stepUntil([](Tracker& tracker) { return orbit::phaseOf(tracker.search) == orbit::CyclePhase::AosSearch; });
    EXPECT_EQ(t.overlays.points.trackEnd, 151);
    EXPECT_FALSE(t.overlays.marker.markerDrawn);
    EXPECT_EQ(t.overlays.footprint.footprintCount, 0);
    EXPECT_FALSE(t.overlays.points.satelliteElevationShown);
    std::set<std::pair<int, int>> explained = cycle.pointPixels(151, 151);
    insertAll(explained, cycle.pointPixels(51, t.overlays.points.lineEnd));
    insertAll(explained, cycle.square(t.overlays.station.stationDiscX, t.overlays.station.stationDiscY, 4));
    // While the satellite was up the clean strip behind the first pass line
    // was put back at every step, over the track points drawn there: taking
    // the track away toggles those points on again.
    const map::SavedImageArea& strip = map::kSavedImages[1];
    for (int y = strip.y1; y <= strip.y2; ++y)
        for (int x = strip.x1; x <= strip.x2; ++x) explained.insert({x, y});
    const auto left = cycle.unexplained(explained);
    EXPECT_TRUE(left.empty()) << describe(cycle, left);
}

// F9 at key point 1: graphics closed and opened again with the map's
// viewport, the clean map where it was with the station and the ground
// track, and in the same step the disc and the circle again; the direction
// line waits for the next azimuth.
TEST(CycleOnTheMap, TheTableViewerRoundTripRestoresTheMapWithTheTrack) {
    Cycle cycle;
    Tracker& t = cycle.tracker();
    cycle.follow("ISS");
    cycle.stepUntil([](Tracker& tracker) { return orbit::phaseOf(tracker.search) == orbit::CyclePhase::Tracking; });
    cycle.step();
    cycle.step();
    const int trackEnd = t.overlays.points.trackEnd;
    ASSERT_GT(t.overlays.points.lineEnd, 0);
    ASSERT_TRUE(t.pc.keyboard.push({0, platform::scan::F9}));
    cycle.step();
    EXPECT_EQ(t.pc.video.viewportLeft(), 1);
    EXPECT_EQ(t.pc.video.viewportTop(), 1);
    EXPECT_EQ(t.overlays.points.trackEnd, trackEnd);
    EXPECT_EQ(t.overlays.points.lineEnd, 0);
    EXPECT_GT(cycle.shownShare(151, trackEnd), 0.95);
    const map::SatelliteMarker& marker = t.overlays.marker;
    ASSERT_TRUE(marker.markerDrawn);
    EXPECT_EQ(cycle.pixel(marker.markerX, marker.markerY + 5), 15);
    EXPECT_GT(t.overlays.footprint.footprintCount, 50);
    std::set<std::pair<int, int>> explained = cycle.pointPixels(151, trackEnd);
    insertAll(explained, cycle.pointPixels(7, 12));
    insertAll(explained, cycle.footprintPixels());
    insertAll(explained, cycle.square(marker.markerX, marker.markerY, 6));
    insertAll(explained, cycle.square(t.overlays.station.stationDiscX, t.overlays.station.stationDiscY, 4));
    const auto left = cycle.unexplained(explained);
    EXPECT_TRUE(left.empty()) << describe(cycle, left);
    EXPECT_EQ(cycle.text(53, 13, 24), " KIERTOLA VIRTA 08.03.94");
    EXPECT_EQ(cycle.text(1, 3, 2), "El");  // the fixed texts written again
}

}  // namespace
}  // namespace kiertola::core
