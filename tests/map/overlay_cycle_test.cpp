#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/satellite_choice.h"
#include "map/map_fixture.h"
#include "platform/cp437.h"

namespace kiertola::map::testing {
namespace {

const std::vector<LandRun> kRuns = {{40, 200, 260}, {60, 100, 500}, {110, 300, 420}};

class OverlayCycleTest : public MapFixture {
protected:
    void SetUp() override {
        buildMapAt(60, 25, kRuns);
        drawStationMarker(tracker);
        prepareFootprint(tracker, 7000);
        tracker.overlays.marker.satelliteOnMap = true;
    }

    // The map as a fresh build of the same map shows it after resetOverlays:
    // clean map, station disc, title line.
    std::vector<std::uint8_t> freshScreen() {
        frontends::headless::HeadlessHost otherHost(frontends::headless::HeadlessOptions{});
        platform::Pc otherPc(otherHost, directory.path());
        otherHost.attach(otherPc);
        otherPc.video.setDirectVideo(false);
        Tracker other(otherPc, {});
        other.config = tracker.config;
        other.station = tracker.station;
        other.titleLine.versionText = tracker.titleLine.versionText;
        computeProjection(other);
        buildMap(other);
        drawStationMarker(other);
        return otherPc.video.framebuffer();
    }

    // A search leaves a ground track; tracking then shows disc, circle, the
    // direction line and the elevation marker.
    void drawEverything() {
        tracker.search.trackingEntered = false;
        tracker.overlays.points.pointCount = kGroundTrackStart;
        for (int step = 0; step < 40; ++step) {
            placeSatellite(-20 + step, 10 + 2 * step);
            extendGroundTrack(tracker, 1);
        }
        endGroundTrack(tracker);
        tracker.search.trackingEntered = true;
        placeSatellite(-20, 10);
        drawSatelliteMarker(tracker, 1);
        drawFootprint(tracker);
        updateDirectionLine(tracker, 160);
        drawElevationMarker(tracker, ElevationMarker::Satellite, -12);
    }
};

TEST_F(OverlayCycleTest, TheResetForASatelliteLeavesTheCleanMapStationAndTitleAndStartsTheNextSatellite) {
    drawEverything();
    tracker.search.trackingEntered = false;
    tracker.search.forceSearch = tracker.search.searchRequest = tracker.cycle.staticTextsStale = false;
    tracker.search.riseShown = true;
    tracker.cycle.otherSatelliteLine = " 2. FO-20";
    tracker.cycle.otherSatelliteAosLine = " AOS 1234";
    tracker.dopplerSample = {2100.5, 12.25};
    tracker.search.previousSearchElevation = 12;
    tracker.frequency.catStartPending = true;
    tracker.orbit.orbitNumber = 1234;
    pc.video.gotoXY(45, 1);
    pc.video.write("Modealue  B 0..130"_cp);

    core::resetForSatellite(tracker);

    EXPECT_TRUE(differences(freshScreen(), screen()).empty());
    EXPECT_EQ(pc.video.rowText(1).substr(44, 34), std::string(34, ' '));
    const OverlayPoints& points = tracker.overlays.points;
    EXPECT_EQ(points.pointCount, kGroundTrackStart);
    EXPECT_EQ(points.trackEnd, 0);
    EXPECT_EQ(points.lineEnd, 0);
    EXPECT_FALSE(points.antennaElevationShown || points.satelliteElevationShown);
    EXPECT_FALSE(tracker.overlays.marker.markerDrawn);
    EXPECT_EQ(tracker.overlays.footprint.footprintCount, 0);
    const core::CycleState& cycle = tracker.cycle;
    const orbit::SearchState& search = tracker.search;
    EXPECT_TRUE(search.trackingEntered && search.forceSearch && search.searchRequest && cycle.staticTextsStale);
    EXPECT_FALSE(search.riseShown);
    EXPECT_TRUE(cycle.otherSatelliteLine.empty() && cycle.otherSatelliteAosLine.empty());
    EXPECT_EQ(tracker.dopplerSample.lastDopplerRange, 0);
    EXPECT_EQ(tracker.dopplerSample.lastDopplerHours, 0);
    EXPECT_FALSE(tracker.search.previousSearchElevation);
    EXPECT_FALSE(tracker.frequency.catStartPending);
    EXPECT_EQ(tracker.orbit.orbitNumber, 0);
}

TEST_F(OverlayCycleTest, ResetOverlaysBeforeTheMapIsShownClearsStateOnTheTextScreen) {
    frontends::headless::HeadlessHost otherHost(frontends::headless::HeadlessOptions{});
    platform::Pc otherPc(otherHost, directory.path());
    otherHost.attach(otherPc);
    otherPc.video.setTextMode();
    Tracker first(otherPc, {});
    first.search.trackingEntered = false;
    first.orbit.orbitNumber = 5;
    core::resetForSatellite(first);
    EXPECT_EQ(otherPc.video.mode(), platform::VideoMode::Text);
    EXPECT_TRUE(first.search.trackingEntered);
    EXPECT_EQ(first.orbit.orbitNumber, 0);
    EXPECT_EQ(first.overlays.points.pointCount, kGroundTrackStart);
    EXPECT_FALSE(first.overlays.station.stationOnMap);
}

// At a search start and at loss of signal the satellite's overlays go and the
// direction line and the station stay.
TEST_F(OverlayCycleTest, RemovingTheSatelliteOverlaysLeavesTheMapWithLineAndStation) {
    restoreMap(tracker);
    fillStationDisc(tracker);
    const std::vector<std::uint8_t> before = screen();
    drawEverything();
    removeSatelliteOverlays(tracker);
    const auto left = differences(before, screen());
    EXPECT_FALSE(left.empty());
    EXPECT_EQ(static_cast<int>(left.size()), tracker.overlays.points.lineEnd - kDirectionLineStart);
    eraseDirectionLine(tracker);
    EXPECT_TRUE(differences(before, screen()).empty());
    EXPECT_EQ(tracker.overlays.points.pointCount, kGroundTrackStart);
    EXPECT_EQ(tracker.overlays.points.trackEnd, 0);
    EXPECT_FALSE(tracker.overlays.marker.markerDrawn);
    EXPECT_EQ(tracker.overlays.footprint.footprintCount, 0);
}

TEST_F(OverlayCycleTest, TheDiscAndCircleAreDueEvery0point0003DaysAndEveryCycleInTestMode) {
    struct Case {
        double computeTime;
        std::optional<double> lastFootprintTime;  // none: before the first refresh
        bool goneWithScreen;                      // after the table viewer
        int testStep;
        bool due;
    };
    const Case cases[] = {
        {100.0, 99.9996, false, 0, true},     {100.0, 99.9998, false, 0, false}, {100.0, 100.0, false, 5, true},
        {100.0, std::nullopt, true, 0, true}, {100.0, std::nullopt, false, 0, true},
        {100.0, 99.9997, false, 0, false},
    };
    for (const Case& c : cases) {
        tracker.time.computeTime = c.computeTime;
        tracker.overlays.footprint.lastFootprintTime = c.lastFootprintTime;
        tracker.overlays.footprint.goneWithScreen = c.goneWithScreen;
        tracker.testMode.testStep = c.testStep;
        EXPECT_EQ(footprintRefreshDue(tracker), c.due)
            << c.lastFootprintTime.value_or(-1) << " test " << c.testStep << " gone " << c.goneWithScreen;
    }
}

// Test mode: the disc and circle move at every cycle, the old ones leave no trace.
TEST_F(OverlayCycleTest, EachRefreshMovesDiscAndCircleWithoutTrace) {
    restoreMap(tracker);
    fillStationDisc(tracker);
    const std::vector<std::uint8_t> base = screen();
    tracker.search.trackingEntered = true;
    tracker.testMode.testStep = 10;
    tracker.overlays.footprint.lastFootprintTime.reset();
    std::vector<std::uint8_t> previous = base;
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(footprintRefreshDue(tracker));
        placeSatellite(10 + 3 * step, 30 + 4 * step);
        refreshMarkerAndFootprint(tracker, 1);
        tracker.overlays.footprint.lastFootprintTime = 100 + step;
        EXPECT_NE(screen(), previous);
        previous = screen();
    }
    // The same picture as the last position drawn on its own.
    const std::vector<std::uint8_t> last = screen();
    eraseFootprint(tracker);
    removeSatelliteOverlays(tracker);
    EXPECT_TRUE(differences(base, screen()).empty());
    placeSatellite(19, 42);
    drawSatelliteMarker(tracker, 1);
    drawFootprint(tracker);
    EXPECT_TRUE(differences(last, screen()).empty());
}

// F9: the line goes before graphics close; afterwards the clean map, the
// station, the title and the track come back, and the next refresh does not
// erase a circle that is no longer there.
TEST_F(OverlayCycleTest, TheTableViewerRoundTripBringsBackMapStationTitleAndTrack) {
    drawEverything();
    const int trackEnd = tracker.overlays.points.trackEnd;
    ASSERT_GT(trackEnd, 151);
    eraseDirectionLine(tracker);
    EXPECT_EQ(tracker.overlays.points.lineEnd, 0);
    pc.video.closeGraphics();
    pc.video.setTextMode();
    pc.video.write("Seurantataulukot"_cp);
    ASSERT_TRUE(pc.video.openGraphics());  // the whole screen, without the map's viewport
    pc.video.setDirectVideo(false);

    redrawMapAfterTableViewer(tracker);
    EXPECT_EQ(pc.video.viewportLeft(), 1);
    EXPECT_EQ(pc.video.viewportTop(), 1);
    EXPECT_FALSE(tracker.overlays.footprint.lastFootprintTime);  // due at once
    EXPECT_TRUE(tracker.overlays.footprint.goneWithScreen);     // the circle went with the old screen
    EXPECT_EQ(tracker.overlays.points.trackEnd, trackEnd);
    EXPECT_EQ(platform::toUtf8(pc.video.rowText(13).substr(52, 24)), " KIERTOLA VIRTA 08.03.94");
    // The map's viewport again: the clean map where it was built (its frame's
    // corner at screen pixel (21,49)), and the track and station on it.
    EXPECT_EQ(pc.video.framebuffer()[49 * 640 + 21], 11);
    EXPECT_EQ(pc.video.framebuffer()[48 * 640 + 20], 0);
    EXPECT_EQ(pc.video.framebuffer()[205 * 640 + 621], 11);
    const platform::Image& cleanMap = tracker.map.cleanMap;
    const auto cleanPixel = [&](int x, int y) {
        return cleanMap.pixels[static_cast<std::size_t>((y - 48) * cleanMap.width + x)];
    };
    const OverlayPoints& points = tracker.overlays.points;
    for (int i = 151; i <= trackEnd; ++i) {
        const int x = points.x[static_cast<std::size_t>(i)];
        const int y = points.y[static_cast<std::size_t>(i)];
        EXPECT_NE(pixel(x, y), cleanPixel(x, y)) << i;
        EXPECT_NE(pixel(x + 1, y), cleanPixel(x + 1, y)) << i;
    }
    EXPECT_EQ(pixel(tracker.overlays.station.stationDiscX, tracker.overlays.station.stationDiscY), 12);

    // The next step's refresh: the circle is not erased (it is gone), only drawn.
    const std::vector<std::uint8_t> restored = screen();
    refreshMarkerAndFootprint(tracker, 1);
    const std::size_t circlePoints = static_cast<std::size_t>(tracker.overlays.footprint.footprintCount);
    const auto changed = differences(restored, screen());
    int outsideDisc = 0;
    for (const Difference& d : changed)
        outsideDisc += std::abs(d.x - tracker.overlays.marker.markerX) > 6 ||
                       std::abs(d.y - tracker.overlays.marker.markerY) > 6;
    EXPECT_LE(static_cast<std::size_t>(outsideDisc), 2 * circlePoints);
    EXPECT_GT(outsideDisc, 0);
}

// What went with the old screen is not toggled back on the restored map: the
// elevation marker is drawn afresh (not erased first), a search start takes
// away only what is drawn since, and no old disc square is put back.
TEST_F(OverlayCycleTest, AfterTheTableViewerNothingGoneWithTheOldScreenComesBack) {
    drawEverything();
    pc.video.closeGraphics();
    pc.video.setTextMode();
    ASSERT_TRUE(pc.video.openGraphics());
    pc.video.setDirectVideo(false);
    redrawMapAfterTableViewer(tracker);
    const std::vector<std::uint8_t> restored = screen();

    eraseElevationMarkers(tracker);
    drawElevationMarker(tracker, ElevationMarker::Satellite, -12);
    const auto marker = differences(restored, screen());
    ASSERT_EQ(marker.size(), 12u);  // 4 x 3 pixels
    for (const Difference& d : marker) {
        EXPECT_GE(d.x, 26);
        EXPECT_LE(d.x, 29);
    }

    // A search start: the track and the new marker go, nothing else changes.
    const OverlayPoints& points = tracker.overlays.points;
    std::vector<std::pair<int, int>> track;
    for (int i = 151; i <= points.trackEnd; ++i)
        track.emplace_back(points.x[static_cast<std::size_t>(i)], points.y[static_cast<std::size_t>(i)]);
    removeSatelliteOverlays(tracker);
    for (const Difference& d : differences(restored, screen())) {
        const bool onTrack = std::any_of(track.begin(), track.end(), [&](const auto& point) {
            return d.y == point.second && (d.x == point.first || d.x == point.first + 1);
        });
        EXPECT_TRUE(onTrack) << d.x << "," << d.y << " " << d.before << " -> " << d.after;
    }
    EXPECT_EQ(tracker.overlays.footprint.footprintCount, 0);
}

}  // namespace
}  // namespace kiertola::map::testing
