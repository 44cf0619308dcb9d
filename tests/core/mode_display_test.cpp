/*
 * Checks the mode schedule of a satellite from its record in the mode file to the rows on the
 * screen. One fixture puts a stored schedule into the tracker directly and runs the summary, the
 * header and the mode line; the other lets the program load the file itself and looks at the
 * schedule taken or the notice given. Texts that stand for a few seconds only are caught by a
 * script, which waits for them and dumps the screen to a file, since they are gone when the run
 * returns.
 */
#include "core/mode_display.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/mode_record.h"
#include "data/mode_schedule.h"
#include "screen/screen.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::core {
namespace {

using testing::StoredSchedule;
using testing::TempDirectory;
using testing::logLines;
using testing::TrackerHarness;

// After the kind come the count and the phase windows as mode name, start and end, then the count
// and the time windows. B occurs twice, with JL between, and neighbouring windows share a bound:
// 100 is both an end and a start.
const StoredSchedule kPhase{"AO-10", "phase", 3, {{"B", 10, 100}, {"JL", 100, 190}, {"B", 190, 250}}, 0, {}};
// 20 November 0h to 21 November 0h, then 12 hours of mode A.
const StoredSchedule kTime{"AO-7", "time", 2, {}, 2, {{"0000", "2400", 324.0, 325.0, "B"}, {"0000", "1200", 325.0, 325.5, "A"}}};
// A kind that is neither phase nor time, though it has a time window: 324.0 to 325.0 is 20
// November.
const StoredSchedule kOther{"FO-29", "day", 0, {}, 1, {{"", "", 324.0, 325.0, "X"}}};

class ModeDisplayTest : public ::testing::Test {
protected:
    // The schedule of the satellite loaded, the map counted as shown.
    void setUp(const std::string& name, const std::string& script = {}) {
        testing::writeModeFile(dir, false, {{1, kPhase}, {2, kTime}, {3, kOther}});
        harness = std::make_unique<TrackerHarness>(dir, script);
        Tracker& t = harness->tracker();
        screen::setMessageRows(t, 1, 2, 3);
        t.map.mapShown = true;
        const auto record = data::findModeRecord(t.pc.files, name);
        // findModeRecord can fail, or succeed without finding the name; both are ruled out before
        // the double dereference.
        ASSERT_FALSE(record.isError());
        ASSERT_TRUE(*record);
        data::takeModeSchedule(t, **record);
    }
    std::string dumpTo(const char* name) const { return "dump " + (out / name).string() + "\n"; }
    // Rows count from 1. The row has to be in the dump: past the last line break find gives npos,
    // npos + 1 is 0, and the search would begin again at the top.
    std::string dumpedRow(const char* name, int row) const {
        const std::string text = out.readText(name);
        std::size_t start = 0;
        for (int i = 1; i < row; ++i) start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start);
    }
    Tracker& t() { return harness->tracker(); }

    TempDirectory dir;
    TempDirectory out;
    // Declared after the directories, so it is destroyed before them and its files stay in place
    // as long as it lives.
    std::unique_ptr<TrackerHarness> harness;
};

TEST_F(ModeDisplayTest, PhaseSummaryForThreeSecondsThenTheRowsAreBlank) {
    setUp("AO-10", "wait \"Moderajat\"\n" + dumpTo("summary.txt"));
    ASSERT_EQ(harness->run(showModeSchedule), std::nullopt);
    EXPECT_EQ(dumpedRow("summary.txt", 1), "Moderajat:");
    EXPECT_EQ(dumpedRow("summary.txt", 2), "B: 10-100  JL:100-190  B:190-250");
    EXPECT_EQ(dumpedRow("summary.txt", 3), "Modet vaihealueella:  10-250");
    EXPECT_EQ(harness->elapsedMilliseconds(), 3000);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(harness->text(1, row), "");
}

TEST_F(ModeDisplayTest, TimeSummaryNamesTheFirstStartAndTheLastEnd) {
    setUp("AO-7", "wait \"toimintajaksoa\"\n" + dumpTo("summary.txt"));
    ASSERT_EQ(harness->run(showModeSchedule), std::nullopt);
    EXPECT_EQ(dumpedRow("summary.txt", 1), " 2 toimintajaksoa aikarajoissa: 20.11.  UTC 0000 - 21.11.  UTC 1200");
}

TEST_F(ModeDisplayTest, BeforeTheMapTheSummaryClearsTheWholeScreen) {
    setUp("FO-29", "wait \"toimintajaksoa\"\n" + dumpTo("summary.txt"));
    t().map.mapShown = false;
    // Row 20 is outside the message rows, so only a clearing of the whole screen removes this
    // text.
    t().pc.video.gotoXY(1, 20);
    t().pc.video.write("left from before");
    ASSERT_EQ(harness->run(showModeSchedule), std::nullopt);
    // Another kind of schedule is summarised as a time schedule.
    EXPECT_EQ(dumpedRow("summary.txt", 1), " 1 toimintajaksoa aikarajoissa: 20.11.  UTC 0000 - 21.11.  UTC 0000");
    EXPECT_EQ(harness->text(1, 20), "");
}

TEST_F(ModeDisplayTest, PhaseHeaderAndTheModeOfEachPhase) {
    setUp("AO-10");
    ASSERT_EQ(harness->run(showModeHeader), std::nullopt);
    // 17 characters and 13 blanks put Mode at columns 31 to 34, right before the mode line at 35.
    EXPECT_EQ(harness->text(1, 1), "Modealue   10-250" + std::string(13, ' ') + "Mode");
    struct Case {
        double phase;
        const char* line;  // from column 35, 18 characters
    };
    // The end of a window belongs to it, and where two windows share a phase the earlier one
    // counts: 100 gives B 10-100 and not JL. 5 lies before the first start and comes last, after
    // 150, so that the window kept from before can be checked.
    const Case cases[] = {
        {250, " B  190-250       "}, {100, " B   10-100       "}, {150, " JL 100-190       "}, {5, "                  "},
    };
    for (const Case& c : cases) {
        t().orbit.phase256 = c.phase;
        ASSERT_EQ(harness->run(showModeLine), std::nullopt);
        EXPECT_EQ(harness->text(35, 1, 18), c.line) << c.phase;
    }
    // Outside every window the last window found stays current.
    EXPECT_EQ(t().modeSchedule.currentModeName, "JL");
    EXPECT_EQ(t().modeSchedule.currentWindowStart, 100);
}

TEST_F(ModeDisplayTest, TimeHeaderAndTheWindowOfTheMoment) {
    setUp("AO-7");
    ASSERT_EQ(harness->run(showModeHeader), std::nullopt);
    EXPECT_EQ(harness->text(1, 1), "Transp. aikarajat");
    t().clock.yearOffsetDays = 0;
    t().time.computeTime = 325.25;
    ASSERT_EQ(harness->run(showModeLine), std::nullopt);
    EXPECT_EQ(harness->text(19, 1, 32), "21.11. UTC 0000A21.11. UTC 1200 ");
    EXPECT_EQ(t().modeSchedule.currentWindowStart, 1);
    // A year later the same days are 365 day numbers on.
    t().clock.yearOffsetDays = 365;
    ASSERT_EQ(harness->run(showModeLine), std::nullopt);
    EXPECT_EQ(harness->text(19, 1, 32), std::string(32, ' '));
    EXPECT_EQ(t().modeSchedule.currentWindowStart, 0);
}

TEST_F(ModeDisplayTest, AnotherKindShowsNoHeaderAndNoModeLine) {
    setUp("FO-29");
    // Inside the stored window, so the empty row comes from the kind and not from the time.
    t().time.computeTime = 324.5;
    ASSERT_EQ(harness->run([](Tracker& tracker) {
                  showModeHeader(tracker);
                  showModeLine(tracker);
              }),
              std::nullopt);
    EXPECT_EQ(harness->text(1, 1), "");
}

class ModeLoadTest : public ::testing::Test {
protected:
    std::optional<int> load(const std::string& name, const std::string& script = {},
                            std::optional<double> clockYear2 = std::nullopt) {
        // A new harness for each call on the same directory: a second load in a test begins with a
        // fresh tracker and reads the file as it is then.
        harness = std::make_unique<TrackerHarness>(dir, script);
        Tracker& t = harness->tracker();
        if (clockYear2) t.clock.year2 = *clockYear2;
        screen::setMessageRows(t, 1, 2, 3);
        t.map.mapShown = true;
        t.choice.currentSatellite = name;
        return harness->run(loadModeSchedule);
    }
    TempDirectory dir;
    std::unique_ptr<TrackerHarness> harness;
    bool found() const { return harness->tracker().modeSchedule.modeKind != "0"; }
};

TEST_F(ModeLoadTest, APhaseScheduleIsTakenWithItsRange) {
    // The last end, 5, is below the first start, 10, so the range text names the perigee between
    // them, where the phase begins again.
    testing::writeModeFile(dir, false, {{3, {"AO-10", "phase", 2, {{"B", 10, 100}, {"L", 100, 5}}, 0, {}}}});
    ASSERT_EQ(load("AO-10"), std::nullopt);
    EXPECT_TRUE(found());
    const data::ModeSchedule& schedule = harness->tracker().modeSchedule;
    EXPECT_EQ(schedule.modeKind, "phase");
    EXPECT_EQ(schedule.phaseWindowCount, 2);
    EXPECT_EQ(schedule.phaseWindows[1].modeName, "L");
    EXPECT_EQ(schedule.rangeText, " 10-PERIGEE-  5");
}

TEST_F(ModeLoadTest, NoFileOrNoRecordIsNoScheduleAndNothingIsSaid) {
    ASSERT_EQ(load("AO-10"), std::nullopt);
    EXPECT_FALSE(found());
    EXPECT_EQ(harness->tracker().modeSchedule.modeKind, "0");
    testing::writeModeFile(dir, false);
    ASSERT_EQ(load("AO-10"), std::nullopt);
    EXPECT_FALSE(found());
    EXPECT_EQ(harness->elapsedMilliseconds(), 0);
}

TEST_F(ModeLoadTest, ACountOutsideItsLimitsLeavesTheScheduleUnknownWithANotice) {
    testing::writeModeFile(dir, false, {{1, {"AO-7", "time", 0, {}, 31, {}}}});
    const std::string script = "wait \"moditiedot\"\ndump " + (dir / "notice.txt").string() + "\n";
    ASSERT_EQ(load("AO-7", script), std::nullopt) << harness->dump();
    EXPECT_FALSE(found());
    EXPECT_EQ(harness->tracker().modeSchedule.modeKind, "0");
    const std::string notice = dir.readText("notice.txt");
    EXPECT_NE(notice.find("AO-7  moditiedot kelvottomat, modeja ei näytetä !"), std::string::npos) << notice;
    EXPECT_NE(notice.find("Aikajaksoja 31, sallittu 1..30.  Käytä ohjelmaa JAKSOT.COM"), std::string::npos) << notice;
    EXPECT_EQ(harness->text(1, 2), "");
    EXPECT_GE(harness->elapsedMilliseconds(), 3000);
    EXPECT_NE(harness->log().find("bell"), std::string::npos);
}

// A value of a window the schedule cannot mean (a day past the clock's year,
// a phase past 256, a mode name with a console byte) leaves the schedule
// unknown with the schedule's notice, naming file, record, window and field;
// the same days in a leap year are days of it.
TEST_F(ModeLoadTest, AWindowValueTheScheduleCannotMeanLeavesItUnknownWithANotice) {
    // 26 is a common year and its days run to just under 366, so an end of 365.5 passes and a
    // start of 366.0 does not; in 28, a leap year, day 366 exists. Of the phases 256 is the
    // highest allowed and 257 is refused.
    const struct {
        StoredSchedule schedule;
        double year2;
        const char* reason;  // nullptr: taken
    } cases[] = {
        {{"AO-7", "time", 0, {}, 2, {{"", "", 364.0, 365.5, "B"}, {"", "", 366.0, 366.5, "A"}}}, 26,
         "JAKSOT.DTA tietue 1, ikkuna 2, timeStarts = 366.000, sallittu 1 .. alle 366"},
        {{"AO-7", "time", 0, {}, 2, {{"", "", 364.0, 365.5, "B"}, {"", "", 366.0, 366.5, "A"}}}, 28, nullptr},
        {{"AO-7", "time", 0, {}, 1, {{"", "", 65536.0, 65537.0, "B"}}}, 26,
         "JAKSOT.DTA tietue 1, ikkuna 1, timeStarts = 65536.000, sallittu 1 .. alle 366"},
        {{"AO-7", "phase", 2, {{"B", 30, 120}, {"L", 120, 257}}, 0, {}}, 26,
         "JAKSOT.DTA tietue 1, ikkuna 2, phaseWindowEnds = 257, sallittu 0 .. 256"},
        {{"AO-7", "phase", 1, {{"B", -32768, 120}}, 0, {}}, 26,
         "JAKSOT.DTA tietue 1, ikkuna 1, phaseWindowStarts = -32768, sallittu 0 .. 256"},
        {{"AO-7", "phase", 2, {{"B", 30, 120}, {"J\a", 120, 200}}, 0, {}}, 26,
         "JAKSOT.DTA tietue 1, ikkuna 2, phaseModeNames: ohjausmerkki 7"},
        {{"AO-7", "time", 0, {}, 1, {{"", "", 320.0, 321.0, "\n"}}}, 26,
         "JAKSOT.DTA tietue 1, ikkuna 1, timeModeLetters: ohjausmerkki 10"},
    };
    for (const auto& c : cases) {
        testing::writeModeFile(dir, false, {{1, c.schedule}});
        // A schedule that is taken shows its summary instead of the notice, so the script has to
        // wait for a different text.
        const std::string seen = c.reason ? "moditiedot" : "toimintajaksoa";
        const std::string script = "wait \"" + seen + "\"\ndump " + (dir / "notice.txt").string() + "\n";
        ASSERT_EQ(load("AO-7", script, c.year2), std::nullopt) << harness->dump();
        const std::string notice = dir.readText("notice.txt");
        if (!c.reason) {
            EXPECT_TRUE(found()) << notice;
            EXPECT_EQ(notice.find("kelvottomat"), std::string::npos) << notice;
            continue;
        }
        EXPECT_FALSE(found()) << c.reason;
        EXPECT_NE(notice.find("AO-7  moditiedot kelvottomat, modeja ei näytetä !"), std::string::npos) << notice;
        EXPECT_NE(notice.find(c.reason), std::string::npos) << notice;
        EXPECT_EQ(logLines(harness->log(), "bell").size(), 1u) << c.reason;
        EXPECT_EQ(harness->text(1, 3), "");
    }
}

TEST_F(ModeLoadTest, AFileOfFewerThanSevenRecordsStopsTheSetUp) {
    testing::writeModeFile(dir, false, 5);
    // An exit code instead of an empty result: the program ends here, while a missing file or name
    // only leaves the satellite without a schedule.
    EXPECT_EQ(load("AO-7"), 100);
}

}  // namespace
}  // namespace kiertola::core
