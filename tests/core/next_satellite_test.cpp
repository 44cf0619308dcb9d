/*
 * Runs writeNextSatelliteFile in a scratch directory and checks the .NXT file, the text of row 24,
 * the messages and the time spent. Each call of write builds a new harness on the same directory,
 * so files left there before a run are what that run finds. The harness stays in the fixture
 * afterwards, because its screen, clock and log are read once the run has ended.
 */
#include "core/next_satellite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "screen/screen.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::core {
namespace {

using testing::TempDirectory;

class NextSatelliteReportTest : public ::testing::Test {
protected:
    // Row 24 is filled in colour 14 beforehand, so that a test can see whether the routine wrote
    // there and whether the text colour is 14 again afterwards.
    std::optional<int> write(const std::string& satellite, int testStep, const std::string& script = {}) {
        harness = std::make_unique<testing::TrackerHarness>(dir, script);
        Tracker& t = harness->tracker();
        screen::setMessageRows(t, 1, 2, 3);
        t.testMode.testStep = testStep;
        t.choice.currentSatellite = satellite;
        t.pc.video.setTextColor(14);
        t.pc.video.gotoXY(1, 24);
        t.pc.video.write("previous text on row 24");
        return harness->run(writeNextSatelliteFile);
    }
    TempDirectory dir, out;
    std::unique_ptr<testing::TrackerHarness> harness;
};

TEST_F(NextSatelliteReportTest, InTestModeTheNameIsShownAndOtherwiseNothing) {
    ASSERT_EQ(write("SO-50", 0), std::nullopt);
    EXPECT_EQ(harness->text(1, 24), "previous text on row 24");
    EXPECT_EQ(harness->elapsedMilliseconds(), 0);
    ASSERT_EQ(write("XY-10/11", 20), std::nullopt);
    // The slash of the name becomes an underscore in the file name. The 12 characters of the name
    // and the blanks after them cover "previous text on ", so just "row 24" is left of the old
    // text.
    EXPECT_EQ(harness->text(1, 24), "XY-10_11.NXT     row 24");
    EXPECT_TRUE(dir.exists("XY-10_11.NXT"));
    EXPECT_FALSE(dir.exists("SO-50.NXT"));
}

TEST_F(NextSatelliteReportTest, WhatCouldNotBeDoneIsSaidAndTrackingGoesOn) {
    // Two directories and a read-only file resist deletion: ISS.NXT is named in the message and
    // the other two are counted, "ja 2 muuta". The directory ISS.NXT also makes the later write
    // fail.
    std::filesystem::create_directory(dir / "X.NXT");
    std::filesystem::create_directory(dir / "ISS.NXT");
    dir.writeText("RO.NXT", "");
    chmod((dir / "RO.NXT").c_str(), 0444);
    const std::string script = "wait \"ei voi poistaa\"\ndump " + (out / "stale.txt").string() +
                               "\nwait \"ei voi kirjoittaa\"\ndump " + (out / "new.txt").string() + "\n";
    ASSERT_EQ(write("ISS", 20, script), std::nullopt) << harness->dump();
    EXPECT_NE(out.readText("stale.txt").find("\nVanhaa tiedostoa ISS.NXT ei voi poistaa (ja 2 muuta)\n"),
              std::string::npos)
        << out.readText("stale.txt");
    EXPECT_NE(out.readText("new.txt").find("\nTiedostoa ISS.NXT ei voi kirjoittaa\n"), std::string::npos);
    EXPECT_EQ(harness->elapsedMilliseconds(), 4000);
    EXPECT_EQ(harness->text(1, 2), "");
    EXPECT_EQ(harness->text(1, 24), "previous text on row 24");  // no file named
    EXPECT_EQ(harness->pc().video.textColor(), 14);
    EXPECT_NE(harness->log().find("bell"), std::string::npos);
}

}  // namespace
}  // namespace kiertola::core
