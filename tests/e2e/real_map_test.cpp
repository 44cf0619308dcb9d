// A tracking screen with the real world map: KARPISTE.DTA made from GMT's
// coastlines as kiertola-data makes it, the ISS followed from Helsinki. The
// picture is kept as tracking-screen-real-map.png beside the test; a few of
// its pixels are checked against the land mask the map was made from.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "e2e/tracking_runs.h"
#include "kiertola-data/land_mask.h"
#include "kiertola-data/map_points.h"

namespace kiertola::testing {
namespace {

bool gmtInstalled() {
    const char* path = std::getenv("PATH");
    std::stringstream directories(path ? path : "");
    for (std::string directory; std::getline(directories, directory, ':');)
        if (!directory.empty() && std::filesystem::exists(std::filesystem::path(directory) / "gmt")) return true;
    return false;
}

// A place on the map built for Helsinki (map shift -40 pixels), in screen
// pixels: the map's viewport begins at (1,1).
struct Place {
    const char* name;
    double latitude, longitude;
    bool land;  // what the place is, for a check of the mask itself
};

TEST(RealMap, TheTrackingScreenShowsSeaLandAndTheStationWhereTheMapFileHasThem) {
    if (!gmtInstalled()) GTEST_SKIP() << "gmt is not installed (tools/install-deps.sh test installs gmt and gmt-gshhg-low)";
    const datatool::LandMask mask = datatool::landMaskFromGmt();
    TrackingData data;
    data.directory.write("KARPISTE.DTA", datatool::mapPointFile(datatool::landRuns(mask)));
    const std::filesystem::path picture = std::filesystem::current_path() / "tracking-screen-real-map.png";
    RunSettings settings;
    settings.clock = "2026-11-12T12:00:00";
    settings.parameters = {"s"};
    settings.script = std::string(kToChoice) + chooseOne(1) + "wait \"AOS: UTC\"\nsleep 30\npng " + picture.string() + "\n";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_TRUE(std::filesystem::exists(picture));

    const ScreenCapture& screen = run.screen;
    const int mapShift = -40;  // -(24.94 degrees x 1.6), rounded
    const std::vector<Place> places = {
        {"South Atlantic", -30, -20, false}, {"Indian Ocean", -30, 80, false}, {"North Pacific", 30, -150, false},
        {"Central Africa", 5, 20, true},    {"Siberia", 62, 100, true},       {"Inner Australia", -25, 135, true},
        {"North America", 45, -100, true},
    };
    for (const Place& place : places) {
        const int row = static_cast<int>(std::lround(100 - place.latitude));
        const int column = static_cast<int>(std::lround(320 + 1.6 * place.longitude));
        ASSERT_EQ(mask.isLand(row, column), place.land) << place.name;
        for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
            ASSERT_EQ(mask.isLand(row + dy, column + dx), place.land) << place.name << ": not inside";
        int x = column + mapShift;
        if (x < 32) x += 576;
        const int y = row + 24;
        EXPECT_EQ(screen.pixel(x + 1, y + 1), place.land ? 2 : 1) << place.name;
    }
    // The station disc over Helsinki, in the middle column.
    EXPECT_EQ(screen.pixel(320 + 1, 64 + 1), 12);
    EXPECT_EQ(screen.pixel(320 + 1 + 3, 64 + 1), 12);
}

}  // namespace
}  // namespace kiertola::testing
