/*
 * Covers the path from coastline data to the station's map file: grid values fill a LandMask,
 * landRuns collects its land pixels into horizontal spans, and mapPointFile writes each span as a
 * record. The projection functions tie pixels to degrees and must agree with the grid requested
 * from GMT. Most tests use masks made by hand; the last runs the real gmt program and is skipped
 * where that is not installed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/record_layouts.h"
#include "kiertola-data/land_mask.h"
#include "kiertola-data/map_points.h"

namespace kiertola::datatool {
namespace {

using data::fieldOf;
using data::kMapSpanLayout;

// A degree of longitude is 1.6 pixels and a degree of latitude one row, so column 361 lies (361 -
// 320) / 1.6 = 25.625 degrees east and row 24 at 100 - 24 = 76 north. Steps of 0.625 are exact in
// binary, which allows comparing with EXPECT_EQ.
TEST(MapPoints, PixelsAreWhereTheStationsProjectionDrawsTheirCentres) {
    EXPECT_EQ(longitudeOfColumn(320), 0.0);
    EXPECT_EQ(longitudeOfColumn(32), -180.0);
    EXPECT_EQ(longitudeOfColumn(608), 180.0);
    EXPECT_EQ(longitudeOfColumn(361), 25.625);
    EXPECT_EQ(latitudeOfRow(24), 76.0);
    EXPECT_EQ(latitudeOfRow(176), -76.0);
    // The GMT grid's nodes are exactly these pixel centres.
    const std::vector<std::string> command = landMaskCommand("grid.nc");
    // From -180 to 180 in steps of 0.625 there are 577 nodes, one for each column from 32 to 608,
    // and from -76 to 76 there are 153, one for each row. The option -r would move the nodes half
    // a step away from the pixel centres.
    EXPECT_NE(std::find(command.begin(), command.end(), "-R-180/180/-76/76"), command.end());
    EXPECT_NE(std::find(command.begin(), command.end(), "-I0.625/1"), command.end());
    EXPECT_EQ(std::find(command.begin(), command.end(), "-r"), command.end());
}

TEST(MapPoints, EveryRunOfLandIsOneRecordFromItsFirstToItsLastPixel) {
    LandMask mask;
    mask.setLand(24, 32, true);  // at the west edge
    for (int x = 300; x <= 320; ++x) mask.setLand(100, x, true);
    // Column 321 stays sea, so row 100 must give two runs; the second is one pixel wide and has
    // equal start and end.
    mask.setLand(100, 322, true);
    // This run reaches the last column, where no sea pixel follows to close it.
    for (int x = 600; x <= 608; ++x) mask.setLand(176, x, true);  // to the east edge
    const std::vector<MapSpan> runs = landRuns(mask);
    ASSERT_EQ(runs.size(), 4u);
    // Runs come row by row and from west to east, and xEnd is the last land pixel itself, not the
    // one after it.
    const int expected[4][3] = {{24, 32, 32}, {100, 300, 320}, {100, 322, 322}, {176, 600, 608}};
    const std::vector<std::uint8_t> file = mapPointFile(runs);
    ASSERT_EQ(file.size(), 4u * 8);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto record = std::span<const std::uint8_t>(file).subspan(i * 8, 8);
        EXPECT_EQ(data::int16Field(record, fieldOf(kMapSpanLayout, "reserved")), 0);
        EXPECT_EQ(data::int16Field(record, fieldOf(kMapSpanLayout, "row")), expected[i][0]);
        EXPECT_EQ(data::int16Field(record, fieldOf(kMapSpanLayout, "xStart")), expected[i][1]);
        EXPECT_EQ(data::int16Field(record, fieldOf(kMapSpanLayout, "xEnd")), expected[i][2]);
    }
}

TEST(MapPoints, GridValuesMustFillTheMapExactly) {
    std::string values;
    // Values run along a row before the next row begins. Index kMapColumns + 5 is therefore the
    // sixth pixel of the second row: row 24 + 1 = 25, column 32 + 5 = 37.
    for (int i = 0; i < kMapColumns * kMapRows; ++i) values += (i == kMapColumns + 5 ? "1\n" : "0\n");
    const LandMask mask = landMaskFromValues(values);
    EXPECT_TRUE(mask.isLand(25, 37));
    EXPECT_EQ(landRuns(mask).size(), 1u);
    EXPECT_THROW(landMaskFromValues(values + "0\n"), std::runtime_error);
    // Dropping two characters removes the first "0\n", leaving one value too few. The next check
    // puts "NaN" in its place, so the count is right and only the value is wrong.
    EXPECT_THROW(landMaskFromValues(values.substr(2)), std::runtime_error);
    EXPECT_THROW(landMaskFromValues("NaN\n" + values.substr(2)), std::runtime_error);
}

// Walks PATH entry by entry. For "/bin:/usr/bin" the pieces are 0 to 4 and 5 to 13; then start is
// 14, past the size of 13, and the loop ends. The "<=" lets an empty last entry be tried too,
// which gives the relative path "gmt" in the current directory.
bool gmtInstalled() {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "";
    std::size_t start = 0;
    while (start <= directories.size()) {
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        const std::filesystem::path candidate = std::filesystem::path(directories.substr(start, end - start)) / "gmt";
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// A pixel of the real map, by the place it shows.
bool landAt(const LandMask& mask, double latitude, double longitude) {
    // Rows grow southwards, so latitude is subtracted. For 63 N, 26 E the row is 100 - 63 = 37 and
    // the column 320 + 41.6, rounded to 362. Nothing clamps the result, so callers must stay
    // within 76 degrees of the equator.
    const int row = static_cast<int>(std::lround(kEquatorRow - latitude));
    const int x = static_cast<int>(std::lround(kGreenwichColumn + kPixelsPerDegreeOfLongitude * longitude));
    return mask.isLand(row, x);
}

TEST(MapPoints, RealCoastlinesPutLandAndSeaWhereTheyAre) {
    if (!gmtInstalled())
        GTEST_SKIP() << "gmt is not installed (tools/install-deps.sh test installs gmt and gmt-gshhg-low)";
    const LandMask mask = landMaskFromGmt();
    EXPECT_TRUE(landAt(mask, 63, 26)) << "Finland's interior";
    EXPECT_TRUE(landAt(mask, 65, 100)) << "Siberia";
    EXPECT_TRUE(landAt(mask, 22, 10)) << "the Sahara";
    EXPECT_TRUE(landAt(mask, -10, -55)) << "Brazil";
    EXPECT_TRUE(landAt(mask, -25, 135)) << "Australia";
    EXPECT_FALSE(landAt(mask, 30, -40)) << "the middle of the Atlantic";
    EXPECT_FALSE(landAt(mask, 0, -150)) << "the middle of the Pacific";
    EXPECT_FALSE(landAt(mask, 40, -160)) << "the North Pacific";
    EXPECT_FALSE(landAt(mask, 42, 51)) << "the Caspian Sea, a lake in the coastline data";
    // Greenwich is column 320: England at 52 N, Ghana at 10 N, the Channel and the Gulf of Guinea south of them.
    EXPECT_TRUE(mask.isLand(100 - 52, 320));
    EXPECT_TRUE(mask.isLand(100 - 10, 320));
    EXPECT_FALSE(mask.isLand(100 - 3, 320));
    EXPECT_FALSE(mask.isLand(100 - 50, 320));

    // The station holds 1599 runs, one run a row more where the map edge splits it.
    const std::vector<MapSpan> runs = landRuns(mask);
    // The lower bound catches a mask that is nearly empty or nearly solid, which would still give
    // a valid but useless file.
    EXPECT_GT(runs.size(), 500u);
    EXPECT_LE(runs.size(), kMostMapRecords);
    // With 153 rows the limit comes to 1446 records, which leaves room for one extra run in each
    // row.
    EXPECT_EQ(kMostMapRecords + kMapRows, 1599u);
}

}  // namespace
}  // namespace kiertola::datatool
