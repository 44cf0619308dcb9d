/*
 * Drives the screen routines on a harness whose video cells, cursor and log can be read back, and
 * compares what they leave there. A test builds a TrackerHarness on a temporary directory, then
 * calls the routines on its tracker, either directly or in a lambda handed to run.run. The
 * assertions come last and read a snapshot from run.screen(), the text from run.text() or the bell
 * lines of the log.
 */
#include "screen/screen.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "screen/tracking_layout.h"
#include "support/tracker_harness.h"

namespace kiertola::screen {
namespace {

using testing::TrackerHarness;
using testing::logLines;
using testing::TempDirectory;

TEST(StopMissingFile, LeavesTheGraphicsScreenNamesFileAndToolAndEndsWithZero) {
    TempDirectory data;
    TrackerHarness run(data);
    const auto code = run.run([](Tracker& tracker) {
        tracker.pc.video.setTextMode();
        ASSERT_TRUE(tracker.pc.video.openGraphics());
        tracker.pc.video.gotoXY(3, 3);
        tracker.pc.video.write("kartta"_cp);
        stopMissingFile(tracker, "RADAT.SAT"_cp, "RATAPAIV.COM"_cp);
    });
    EXPECT_EQ(code, 0);
    const auto screen = run.screen();
    EXPECT_EQ(screen.mode, platform::VideoMode::Text);
    // "kartta" was written to row 3 in graphics mode; the empty row shows that nothing of it is
    // left once text mode is back.
    EXPECT_EQ(screen.row(3), "");
    EXPECT_EQ(screen.row(12), "         Tiedosto RADAT.SAT puuttuu tai on virheellinen");
    // Column 10 holds the first letter after the nine leading blanks, so the colour is read from a
    // cell with visible text.
    EXPECT_EQ(screen.cell(10, 12).foreground, 12);
    EXPECT_EQ(screen.row(13), "");
    EXPECT_EQ(screen.row(14), "         Käytä ohjelmaa RATAPAIV.COM");
    EXPECT_EQ(screen.cell(10, 14).foreground, 14);
    EXPECT_EQ(screen.cursorColumn, 79);
    EXPECT_EQ(screen.cursorRow, 24);
    EXPECT_EQ(logLines(run.log(), "bell").size(), 1u);
}

TEST(MessageRows, EachClearsItsOwnRowAndLeavesTheCursorAtItsStart) {
    TempDirectory data;
    TrackerHarness run(data);
    Tracker& tracker = run.tracker();
    tracker.messageRows.rowA = 19;
    tracker.messageRows.rowB = 20;
    tracker.messageRows.rowC = 21;
    auto& video = tracker.pc.video;
    video.setTextMode();
    // Rows 18 and 22 are guards on both sides of the three message rows. 79 characters stop short
    // of column 80, so that the writing itself never wraps.
    for (int row = 18; row <= 22; ++row) {
        video.gotoXY(1, row);
        video.write(std::string(79, 'x'));
    }
    const struct {
        void (*clear)(Tracker&);
        int row;
    } cases[] = {{clearRowB, 20}, {clearRowA, 19}, {clearRowC, 21}};
    // The order 20, 19, 21 differs from the order on the screen, so a clear that worked on the
    // cursor's row or the one after it would show.
    for (const auto& c : cases) {
        c.clear(tracker);
        EXPECT_EQ(video.whereX(), 1);
        EXPECT_EQ(video.whereY(), c.row);
    }
    const auto screen = run.screen();
    EXPECT_EQ(screen.row(18), std::string(79, 'x'));
    EXPECT_EQ(screen.row(19), "");
    EXPECT_EQ(screen.row(20), "");
    EXPECT_EQ(screen.row(21), "");
    EXPECT_EQ(screen.row(22), std::string(79, 'x'));
}

// A text longer than its place is cut where its neighbour begins (or at the
// row's end), never wrapped onto the next row.
TEST(TrackingTexts, ATextLongerThanItsPlaceIsCutThere) {
    TempDirectory data;
    TrackerHarness run(data);
    run.run([](Tracker& tracker) {
        auto& video = tracker.pc.video;
        // The neighbour is written first: an overrun of the 70 characters beyond column 52 would
        // overwrite it.
        video.gotoXY(53, 2);
        video.write("neighbour"_cp);
        writeTrackingText(tracker, TrackingText::DistanceLine, std::string(70, 'd'));
        writeTrackingText(tracker, TrackingText::OrbitNumber, std::string(30, '9'));
    });
    EXPECT_EQ(run.text(1, 2), std::string(52, 'd') + "neighbour");
    // From column 67 to column 80 there are 14 places, so 16 of the 30 digits are dropped and row
    // 4 stays empty.
    EXPECT_EQ(run.text(67, 3), std::string(14, '9'));
    EXPECT_EQ(run.text(1, 4), "");
}

// A name from a file holding bytes the console acts on shows them as blanks:
// nothing moves the cursor, rings or leaves the row. Other bytes show as
// their glyphs (the arrows of the tracking screen are bytes 24 and 25).
TEST(ShownText, TheBytesTheConsoleActsOnShowAsBlanks) {
    // Each of the four control bytes becomes one blank, so the text keeps its length and its
    // columns. The tab is not among them and passes unchanged below.
    EXPECT_EQ(shownText("A\nB\rC\aD\bE"), "A B C D E");
    EXPECT_EQ(shownText("\x18\x19\x01\t\x7F\x99"), "\x18\x19\x01\t\x7F\x99");
    TempDirectory data;
    TrackerHarness run(data);
    run.run([](Tracker& tracker) {
        tracker.pc.video.setTextMode();
        writeTrackingText(tracker, TrackingText::SatelliteLabel, " 1. SO\n5\r0\a ");
    });
    EXPECT_EQ(run.text(5, 13), " 1. SO 5 0");
    EXPECT_EQ(run.text(1, 14), "");
    EXPECT_TRUE(logLines(run.log(), "bell").empty());
}

TEST(TitleLine, ShowsTestOnlyInTestModeAndTheVersionInTheCurrentColour) {
    TempDirectory data;
    for (const int testStep : {0, 30}) {
        TrackerHarness run(data);
        Tracker& tracker = run.tracker();
        setVersionText(tracker, "08.03.94");
        tracker.pc.video.setTextMode();
        tracker.pc.video.setTextColor(11);
        showTitleLine(tracker, testStep > 0);
        const auto screen = run.screen();
        EXPECT_EQ(screen.text(48, 13, 30),
                  testStep > 0 ? "TEST  KIERTOLA VIRTA 08.03.94 " : "      KIERTOLA VIRTA 08.03.94 ");
        // The text starts at column 48 and "TEST" with two blanks takes six places, so column 54
        // is the K. Without "TEST", column 48 keeps colour 7 although the current colour is 11.
        EXPECT_EQ(screen.cell(54, 13).foreground, 11);
        EXPECT_EQ(screen.cell(48, 13).foreground, testStep > 0 ? 11 : 7);
    }
}

}  // namespace
}  // namespace kiertola::screen
