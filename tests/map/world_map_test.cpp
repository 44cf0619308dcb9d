#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/numbers.h"
#include "map/map_file.h"
#include "map/map_fixture.h"
#include "platform/cp437.h"
#include "screen/screen.h"

namespace kiertola::map::testing {
namespace {

// ---------------------------------------------------------------- projection

struct ProjectionCase {
    double longitudeDeg;
    int mapShift;
    double greenwichX;
};

TEST_F(MapFixture, ProjectionCentresTheMapOnTheStation) {
    // 1.6 pixels per degree, multiplied before the division, halves away from zero.
    const ProjectionCase cases[] = {
        {0, 0, 320},       {25, -40, 280},      {-100, 160, 480},   {180, -288, 32},
        {-180, 288, 608},  {0.3125, -1, 319},   {-0.3125, 1, 321},  {170, -272, 48},
        {24.9375, -40, 280},
    };
    for (const ProjectionCase& c : cases) {
        placeStation(60, c.longitudeDeg);
        const MapProjection& projection = tracker.map.projection;
        EXPECT_EQ(projection.mapShift, c.mapShift) << c.longitudeDeg;
        EXPECT_EQ(projection.greenwichX, c.greenwichX) << c.longitudeDeg;
        EXPECT_EQ(projection.equatorRow, 124.0);
        EXPECT_NEAR(projection.mapLatitudeLimit, 0.9659258, 1e-7);
    }
}

// ---------------------------------------------------------------- map point file

struct ShiftCase {
    int shift;
    int xStart, xEnd;
    std::vector<std::pair<int, int>> spans;
};

TEST(MapSpans, ShiftedRunsAreBroughtOntoTheMapAndSplitAtItsEdge) {
    const ShiftCase cases[] = {
        {0, 100, 200, {{100, 200}}},                     // Greenwich station: unchanged
        {-40, 40, 70, {{576, 606}}},                     // 25 E: wholly left of the map, in from the right
        {160, 500, 560, {{84, 144}}},                    // 100 W: wholly right of it, in from the left
        {-40, 60, 100, {{32, 60}, {596, 608}}},          // crossing the left edge: split
        {40, 560, 600, {{600, 608}, {32, 64}}},          // crossing the right edge: split
        {-40, 72, 100, {{32, 60}, {32, 60}}},            // starting on the edge: drawn where it lies
        {40, 500, 568, {{540, 608}, {540, 608}}},        // ending on the edge: drawn where it lies
        {-40, 40, 72, {{576, 608}}},                     // ending on the edge from outside: moved whole
        {0, 10, 20, {}},                                 // off the map and no shift to bring it back
        {40, 560, 1200, {{600, 608}, {32, 664}}},        // a damaged run longer than the map is still split once
    };
    for (const ShiftCase& c : cases) {
        const ShiftedRun run = shiftRun(MapSpanRecord{0, 7, static_cast<std::int16_t>(c.xStart),
                                                      static_cast<std::int16_t>(c.xEnd)},
                                        c.shift);
        ASSERT_EQ(run.count, static_cast<int>(c.spans.size())) << c.shift << " [" << c.xStart << "," << c.xEnd << "]";
        for (int i = 0; i < run.count; ++i) {
            const MapSpan& span = run.spans[static_cast<std::size_t>(i)];
            EXPECT_EQ(span.row, 7);
            EXPECT_EQ(span.xStart, c.spans[static_cast<std::size_t>(i)].first) << c.shift << " span " << i;
            EXPECT_EQ(span.xEnd, c.spans[static_cast<std::size_t>(i)].second) << c.shift << " span " << i;
        }
    }
}

TEST_F(MapFixture, TheRecordFieldsComeFromTheirOffsetsAndTheFirstIsIgnored) {
    writeMap({{50, 100, 140}});
    placeStation(0, 0);
    const std::vector<MapSpan> spans = loadMapSpans(tracker);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].row, 50);
    EXPECT_EQ(spans[0].xStart, 100);
    EXPECT_EQ(spans[0].xEnd, 140);
}

// 1700 one-pixel runs, all at different places: the first 1599 are drawn and
// the rest are left out without harm.
TEST_F(MapFixture, AMapFileWithMoreRunsThanTheMapHoldsDrawsTheFirst1599) {
    std::vector<LandRun> runs;
    for (int i = 0; i < 1700; ++i) {
        const int x = 40 + 2 * (i % 140);  // clear of Greenwich and the equator
        const int row = 30 + 2 * (i / 140);
        runs.push_back({row, x, x});
    }
    buildMapAt(0, 0, runs);
    int land = 0;
    int lastDrawn = -1;
    for (int i = 0; i < 1700; ++i) {
        if (pixel(runs[static_cast<std::size_t>(i)].xStart, runs[static_cast<std::size_t>(i)].row + 24) != kLand) continue;
        ++land;
        lastDrawn = i;
    }
    EXPECT_EQ(land, 1599);
    EXPECT_EQ(lastDrawn, 1598);
}

// Whatever a damaged file holds, the map is drawn inside its viewport and
// nothing else is touched.
TEST_F(MapFixture, DamagedRunsAreDrawnOnlyInsideTheMapViewport) {
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<int>(static_cast<std::int16_t>(state >> 8));
    };
    std::vector<LandRun> runs;
    for (int i = 0; i < 300; ++i) runs.push_back({next() % 400, next(), next()});
    runs.push_back({-32768, -32768, 32767});
    runs.push_back({32767, 32767, -32768});
    for (const double longitude : {0.0, 25.0, -100.0, 180.0}) {
        buildMapAt(0, longitude, runs);
        EXPECT_TRUE(tracker.map.mapShown);
        const auto& framebuffer = pc.video.framebuffer();
        for (std::size_t i = 211 * 640; i < framebuffer.size(); ++i) ASSERT_EQ(framebuffer[i], 0) << i;
        for (std::size_t y = 0; y < 211; ++y) ASSERT_EQ(framebuffer[y * 640], 0) << y;
    }
}

// ---------------------------------------------------------------- the drawn map

struct MeridianCase {
    double longitudeDeg;
    int greenwich;  // column of the full line
    int dateLine;   // column of the dotted line
};

TEST_F(MapFixture, GreenwichIsAFullLineAndTheMeridianOppositeTheStationIsDotted) {
    const MeridianCase cases[] = {{25, 280, 568}, {-100, 480, 192}, {170, 48, 336}};
    for (const MeridianCase& c : cases) {
        buildMapAt(60, c.longitudeDeg);
        for (int y = 48; y <= 190; ++y) {  // below lies the title line
            if (y == 124) continue;  // the equator crosses them
            EXPECT_EQ(pixel(c.greenwich, y), kLand) << c.longitudeDeg << " y " << y;
            EXPECT_EQ(pixel(c.dateLine, y), (y - 48) % 4 == 0 ? kLand : kSea) << c.longitudeDeg << " y " << y;
        }
    }
}

TEST_F(MapFixture, OnAMapCentredOnGreenwichEveryFourthMeridianPixelIsToggledBack) {
    buildMapAt(60, 0);
    for (int y = 48; y <= 190; ++y) {
        if (y == 124) continue;
        EXPECT_EQ(pixel(320, y), (y - 48) % 4 == 0 ? kSea : kLand) << "y " << y;
    }
    // Nothing at the map edge, where the date line lies on shifted maps.
    for (const int x : {32, 608, 320 + 288, 320 - 288})
        EXPECT_EQ(pixel(x, 60), kSea) << x;
}

TEST_F(MapFixture, LandRunsAreShiftedToTheStation) {
    const LandRun run{40, 40, 70};  // 60 N, 175 W to 156.25 W on the Greenwich map
    struct Case {
        double longitudeDeg;
        int greenwich, dateLine;
        std::vector<std::pair<int, int>> drawn;
    };
    const Case cases[] = {
        {0, 320, 320, {{40, 70}}},
        {25, 280, 568, {{576, 606}}},
        {-100, 480, 192, {{200, 230}}},
        {12.5, 300, 588, {{32, 50}, {596, 608}}},  // a shift of -20 splits the run at the left edge
    };
    const int y = run.row + 24;  // a row with a dot of the date line
    for (const Case& c : cases) {
        buildMapAt(0, c.longitudeDeg, {run});
        for (int x = 31; x <= 609; ++x) {
            bool land = false;
            for (const auto& [from, to] : c.drawn) land = land || (x >= from && x <= to);
            if (x == c.greenwich) land = !land;
            if (x == c.dateLine) land = !land;
            ASSERT_EQ(pixel(x, y), land ? kLand : kSea) << c.longitudeDeg << " x " << x;
        }
    }
}

// Sea everywhere but for the toggled lines: where two of them cross, the
// pixel is sea again.
TEST_F(MapFixture, AnEmptyMapFileGivesSeaOnly) {
    buildMapAt(0, 25);
    for (int y = 49; y <= 190; ++y) {  // the title line covers the bottom rows
        for (int x = 31; x <= 609; ++x) {
            const int toggles = (y == 124) + (x == 280) + (x == 568 && (y - 48) % 4 == 0);
            ASSERT_EQ(pixel(x, y), toggles % 2 ? kLand : kSea) << x << "," << y;
        }
    }
}

TEST_F(MapFixture, FrameSeaCornerAndScaleBarAreDrawnAndTheEquatorTogglesTheFrame) {
    buildMapAt(0, 0);
    struct Expected {
        int x, y, colour;
    };
    const Expected pixels[] = {
        {20, 48, 11},  {620, 48, 11}, {620, 204, 11}, {20, 204, 11}, {620, 130, 11}, {20, 130, 11},
        {610, 60, 11}, {300, 200, 11}, {30, 150, 11},  {30, 203, 11}, {25, 70, 11},   {25, 178, 11},
        {21, 48, 11},  {21, 100, 1},   {609, 190, 1},  {300, 190, 1},  {24, 202, 1},  {29, 203, 1},
        {31, 201, 0},  {25, 69, 1},    {25, 179, 1},   {19, 101, 0},
        // The equator runs from x 30 to 610: over the frame it turns to land colour.
        {30, 124, kLand}, {610, 124, kLand}, {29, 124, kSea}, {611, 124, 0}, {400, 124, kLand},
    };
    for (const Expected& p : pixels) EXPECT_EQ(pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(MapFixture, ElevationScaleLabelsAndTicks) {
    buildMapAt(0, 0);
    // A label for every 30 degrees, its top 3 pixels above the elevation's height.
    const std::pair<int, const char*> labels[] = {{90, "90"}, {60, "60"}, {30, "30"}, {0, " 0"},
                                                  {-30, "30"}, {-60, "60"}, {-90, "90"}};
    for (const auto& [elevation, text] : labels) {
        const int y = static_cast<int>(data::roundHalfAway(124 - 0.6 * elevation - 3));
        bool found = false;
        for (const platform::GraphicText& item : pc.video.graphicTexts())
            found = found || (item.x == 1 + 1 && item.y == y + 1 && item.text == text && item.colour == 12);
        EXPECT_TRUE(found) << elevation;
    }
    // Ticks every 10 degrees (6 pixels), x 16 to 19, toggled over whatever
    // is there: the last column of the labels (x 16) included.
    for (int y = 60; y <= 190; ++y) {
        const bool tick = y >= 70 && y <= 178 && (y - 124) % 6 == 0;
        for (int x = 16; x <= 19; ++x) {
            if (!tick && x == 16 && pixel(x, y) == 12) continue;
            EXPECT_EQ(pixel(x, y), tick ? kLand : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(tracker.overlays.points.pointCount, kGroundTrackStart);
}

TEST_F(MapFixture, BuildingShowsTheMapWithItsViewportAndTheTitleLine) {
    buildMapAt(60, 25);
    EXPECT_TRUE(tracker.map.mapShown);
    EXPECT_EQ(pc.video.mode(), platform::VideoMode::Graphics);
    EXPECT_EQ(pc.video.viewportLeft(), 1);
    EXPECT_EQ(pc.video.viewportTop(), 1);
    // Viewport (1,1): the map's top-left frame corner is screen pixel (21, 49).
    EXPECT_EQ(pc.video.framebuffer()[49 * 640 + 21], 11);
    EXPECT_EQ(pc.video.framebuffer()[48 * 640 + 21], 0);
    EXPECT_EQ(platform::toUtf8(pc.video.rowText(13).substr(52, 24)), " KIERTOLA VIRTA 08.03.94");
    EXPECT_GE(host.elapsedMilliseconds(), 500);
}

// ---------------------------------------------------------------- saved images

TEST_F(MapFixture, EachSavedImageHoldsItsAreaAndPutsItBack) {
    buildMapAt(45, 25, {{40, 300, 450}, {90, 100, 600}});
    // The title line, written after the images were taken, covers the bottom
    // of the map: put the clean map back first.
    restoreMap(tracker);
    const std::vector<std::uint8_t> clean = screen();
    using Restore = void (*)(Tracker&);
    const std::pair<std::string_view, Restore> restores[] = {
        {"cleanMap", restoreMap},
        {"passLine1Image", restorePassLine1Strip},
        {"passLine2Image", restorePassLine2Strip},
        {"speedLineImage", restoreSpeedLineStrip},
    };
    ASSERT_EQ(std::size(restores), kSavedImages.size());
    for (std::size_t i = 0; i < kSavedImages.size(); ++i) {
        const SavedImageArea& area = kSavedImages[i];
        ASSERT_EQ(area.name, restores[i].first);
        const platform::Image& image = tracker.map.*area.image;
        EXPECT_EQ(image.width, area.x2 - area.x1 + 1) << area.name;
        EXPECT_EQ(image.height, area.y2 - area.y1 + 1) << area.name;
        // Scribble over the area and one pixel around it; only the area comes back.
        pc.video.setColor(13);
        for (int y = area.y1 - 1; y <= area.y2 + 1; ++y) pc.video.line(area.x1 - 1, y, area.x2 + 1, y);
        restores[i].second(tracker);
        for (const Difference& d : differences(clean, screen())) {
            const bool border = d.x == area.x1 - 1 || d.x == area.x2 + 1 || d.y == area.y1 - 1 || d.y == area.y2 + 1;
            ASSERT_TRUE(border) << area.name << " " << d.x << "," << d.y;
            EXPECT_EQ(d.after, 13);
        }
        // Put the border back for the next area.
        pc.video.setViewport(0, 0, 639, 479, false);
        pc.video.putImage(0, 0, platform::Image{640, 480, clean, {}});
        pc.video.setViewport(1, 1, 640, 210, true);
    }
}

// The pass lines are console text on rows 9 and 10 (screen rows 128 to 143
// and 144 to 159), drawn over the map in opaque cells; the row's strip put
// back leaves nothing of them, not the top pixel row of the cells either.
TEST_F(MapFixture, EachPassLineStripTakesAwayTheWholeOfItsRowsText) {
    buildMapAt(60.17, 24.94, {{90, 40, 600}, {110, 40, 600}});
    restoreMap(tracker);
    const std::vector<std::uint8_t> clean = screen();
    using Restore = void (*)(Tracker&);
    const struct {
        int row;
        Restore restore;
    } cases[] = {{9, restorePassLine1Strip}, {10, restorePassLine2Strip}};
    for (const auto& c : cases) {
        pc.video.setTextColor(14);
        pc.video.gotoXY(5, c.row);
        pc.video.write(" 1.  1.39 hh.mm   7 min ");
        c.restore(tracker);
        for (int y = (c.row - 1) * 16; y < c.row * 16; ++y)
            for (int x = 4 * 8; x < 28 * 8; ++x)
                ASSERT_EQ(screen()[static_cast<std::size_t>(y * 640 + x)], clean[static_cast<std::size_t>(y * 640 + x)])
                    << "row " << c.row << " at screen pixel " << x << "," << y;
        EXPECT_EQ(pc.video.rowText(c.row).substr(4, 24), std::string(24, ' '));
    }
}

// ---------------------------------------------------------------- missing file

TEST(MapFile, AMissingMapFileStopsWithItsScreenAndExitCode0) {
    kiertola::testing::TempDirectory directory;
    kiertola::testing::TempDirectory logs;
    frontends::headless::HeadlessOptions options;
    options.logPath = (logs / "run.log").string();
    {
    frontends::headless::HeadlessHost host(options);
    platform::Pc pc(host, directory.path());
    host.attach(pc);
    Tracker tracker(pc, {});
    pc.video.setTextMode();
    pc.video.setTextColor(7);
    pc.video.write("Valitaan satelliitti"_cp);
    int code = -1;
    try {
        buildMap(tracker);
    } catch (const platform::ProgramEnd& end) {
        code = host.finish(end.code);
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(pc.video.mode(), platform::VideoMode::Text);
    EXPECT_FALSE(tracker.map.mapShown);
    EXPECT_EQ(platform::toUtf8(pc.video.rowText(12)),
              "         Karttatiedosto KARPISTE.DTA puuttuu" + std::string(80 - 44, ' '));
    EXPECT_EQ(pc.video.cell(10, 12).foreground, 12);
    EXPECT_EQ(pc.video.rowText(1), std::string(80, ' '));  // the screen was cleared
    EXPECT_EQ(pc.video.whereX(), 1);
    EXPECT_EQ(pc.video.whereY(), 24);
    EXPECT_EQ(pc.video.textColor(), 14);
    }
    std::ifstream in(logs / "run.log");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find("bell"), std::string::npos);
}

}  // namespace
}  // namespace kiertola::map::testing
