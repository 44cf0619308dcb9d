/*
 * Checks the texts the tracking phase writes on the upper rows: the distance line, the values of
 * row 3 and the point below the satellite. Each test puts numbers straight into the tracker and
 * compares the finished strings, with no orbit computed and no script run. Widths and columns
 * matter as much as the digits, because the values are written into gaps of a fixed heading.
 */
#include "core/tracking_texts.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/cp437.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::core {
namespace {

using testing::TempDirectory;
using testing::TrackerHarness;

class TrackingTextsTest : public ::testing::Test {
protected:
    // The order of these members is needed: the harness is built from the directory's path, and
    // tracker refers into the harness.
    TempDirectory data;
    TrackerHarness harness{data.path()};
    Tracker& tracker = harness.tracker();
};

TEST_F(TrackingTextsTest, DistanceLineNearAndFar) {
    struct Case {
        double heightKm, rangeKm;
        const char* line;
    };
    // The height is rounded, 409.6 to 410. The range gets half a km before rounding, so 1234.2
    // becomes 1234.7 and shows as 1235. The far form counts in thousands with one decimal: 380212
    // km is 380.2E03.
    const std::vector<Case> cases = {
        {409.4, 1234.2, "Etaisyys maapallosta   409 km, asemasta  1235 km"},  // the range shown plus half a km
        {409.6, 1233.9, "Etaisyys maapallosta   410 km, asemasta  1234 km"},
        {35786, 99999.4, "Etaisyys maapallosta 35786 km, asemasta 100000 km"},
        {384000, 380212, "Etaisyys maapalloon 384.0E03, asemaan 380.2E03 km"},
        {99000, 100000, "Etaisyys maapalloon 99.0E03, asemaan 100.0E03 km"},  // wider than 3 when it must be
        {1500000, 1500120, "Etaisyys maapalloon 1500.0E03, asemaan 1500.1E03 km"},
    };
    for (const Case& c : cases) {
        tracker.orbit.satHeightKm = c.heightKm;
        tracker.look.rangeKm = c.rangeKm;
        EXPECT_EQ(distanceLine(tracker), c.line);
    }
}

TEST_F(TrackingTextsTest, ValuesOfRowThreeAtTheirColumns) {
    tracker.orbit.satHeightKm = 812.3;
    tracker.look.rangeKm = 2104.6;
    tracker.look.elevationWhole = -1;
    tracker.look.azimuthWhole = 7;
    tracker.time.dateText = "07.03.";
    tracker.time.yearText = "94";
    tracker.orbit.phase256 = 256;
    tracker.orbit.orbitNumber = 59464;
    const auto texts = trackingValueTexts(tracker);
    struct Expected {
        int column, row;
        const char* text;
    };
    // The numbers are padded on the left to a fixed width, 3 for the angles and the phase and 6
    // for the orbit number. The date is dateText, which ends in a point, followed by yearText.
    const std::vector<Expected> expected = {
        {1, 2, "Etaisyys maapallosta   812 km, asemasta  2105 km"},
        {6, 3, " -1"},
        {13, 3, "  7"},
        {32, 3, "07.03.94"},
        {48, 3, "256"},
        {67, 3, " 59464"},
    };
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(screen::placeOf(texts[i].place).x, expected[i].column);
        EXPECT_EQ(screen::placeOf(texts[i].place).y, expected[i].row);
        EXPECT_EQ(texts[i].text, expected[i].text);
    }

    // Written over the heading, each value fills its gap.
    auto& video = harness.pc().video;
    // The phase, for example, takes columns 48 to 50 and so ends just before the /256 at column
    // 51.
    video.gotoXY(1, 3);
    video.write("El       Az                              Vaihe    /256  Kierros"_cp);
    for (const TrackingValue& value : texts) screen::writeTrackingText(tracker, value.place, value.text);
    EXPECT_EQ(harness.text(1, 3), "El    -1 Az   7                07.03.94  Vaihe 256/256  Kierros    59464");
}

TEST_F(TrackingTextsTest, SubSatellitePointInWholeDegrees) {
    struct Case {
        double latitudeRad, longitudeRad;
        const char* text;
    };
    // Rounded to the nearest degree, not cut off: -33.6 gives -34 and -179.6 gives -180. Latitude
    // is 3 wide and longitude 4, so the text keeps its length.
    const std::vector<Case> cases = {
        {61.2 / 57.295779, 25.4 / 57.295779, "Lev  61 Pit   25"},
        {-33.6 / 57.295779, -70.5 / 57.295779, "Lev -34 Pit  -71"},
        {0.1 / 57.295779, -179.6 / 57.295779, "Lev   0 Pit -180"},
        {-0.2 / 57.295779, 0, "Lev   0 Pit    0"},  // no "-0"
    };
    for (const Case& c : cases) {
        tracker.subSatellite.subSatLat = c.latitudeRad;
        tracker.subSatellite.subSatLon = c.longitudeRad;
        EXPECT_EQ(subSatelliteText(tracker), c.text);
        EXPECT_EQ(screen::placeOf(screen::TrackingText::SubSatellite).x, 63);
        EXPECT_EQ(screen::placeOf(screen::TrackingText::SubSatellite).y, 1);
    }
}

}  // namespace
}  // namespace kiertola::core
