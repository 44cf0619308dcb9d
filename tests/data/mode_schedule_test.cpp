/*
 * Covers how a satellite's mode schedule is read from file, checked, taken into the Tracker and
 * searched. A ModeRecord is found by name, windowCountFault says whether its counts can be
 * followed, and takeModeSchedule copies it into the ModeSchedule that the summary and search
 * functions work on. Phase windows may wrap through perigee, where the phase goes from 256 back to
 * 0; time windows are held as day numbers. The searches return the index of a window, or nullopt
 * when none holds the value.
 */
#include "data/mode_schedule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/mode_record.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::data {
namespace {

using testing::StoredSchedule;
using testing::TempDirectory;

// Builds a phase schedule. With the default count of -1 the count is the number of windows given;
// an explicit count lets a test store windows beyond it. The copy does no bounds check, so the
// windows must fit in phaseWindows.
ModeSchedule phaseSchedule(std::vector<PhaseWindow> windows, int count = -1) {
    ModeSchedule schedule;
    schedule.modeKind = "phase";
    schedule.phaseWindowCount = count < 0 ? static_cast<int>(windows.size()) : count;
    for (std::size_t i = 0; i < windows.size(); ++i) schedule.phaseWindows[i] = windows[i];
    return schedule;
}

const std::vector<PhaseWindow> kThreeWindows = {{"B", 10, 100}, {"JL", 100, 190}, {"B", 190, 250}};

TEST(ModeSchedule, PhaseSummaryShowsTheWindowsAndTheRangeTheyCover) {
    const PhaseSummary plain = phaseSummary(phaseSchedule(kThreeWindows));
    EXPECT_EQ(plain.windows, "B: 10-100  JL:100-190  B:190-250");
    EXPECT_EQ(plain.range, " 10-250");
    // The third window ends at 5, below its start of 190, so it runs through perigee and the range
    // has to say so between the first start and the last end.
    const PhaseSummary wrapping = phaseSummary(phaseSchedule({{"B", 10, 100}, {"JL", 100, 190}, {"B", 190, 5}}));
    EXPECT_EQ(wrapping.windows, "B: 10-100  JL:100-190  B:190-  5");
    EXPECT_EQ(wrapping.range, " 10-PERIGEE-  5");
    // Every later window with a start above 0 is shown, whatever the count
    // says; one starting at 0 is not.
    const PhaseSummary counted = phaseSummary(phaseSchedule({{"B", 10, 100}, {"S", 0, 30}, {"L", 120, 140}}, 1));
    EXPECT_EQ(counted.windows, "B: 10-100  L:120-140");
    // The end is that of the last window shown, 140, and not that of the counted one, 100, or of
    // the skipped one, 30.
    EXPECT_EQ(counted.range, " 10-140");
}

TEST(ModeSchedule, TheFirstWindowHoldingThePhaseIsCurrent) {
    const ModeSchedule three = phaseSchedule(kThreeWindows);
    // A start above the end makes a wrapping window: this one holds 240 to 256 and 0 to 20.
    const ModeSchedule wrap = phaseSchedule({{"S", 240, 20}});
    struct Case {
        const ModeSchedule* schedule;
        double phase;
        std::optional<int> window;
    };
    // Both ends belong to a window, so neighbours share their border and the lower index wins:
    // phase 100 ends window 0 and starts window 1, which gives 0, while 101 gives 1.
    const Case cases[] = {
        {&three, 250, 2}, {&three, 100, 0}, {&three, 101, 1}, {&three, 10, 0}, {&three, 9, std::nullopt},
        {&three, 251, std::nullopt}, {&wrap, 240, 0}, {&wrap, 256, 0}, {&wrap, 0, 0}, {&wrap, 20, 0},
        {&wrap, 21, std::nullopt}, {&wrap, 239, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(phaseWindowHolding(*c.schedule, c.phase), c.window) << c.phase;
    // Windows past the count are never searched.
    EXPECT_EQ(phaseWindowHolding(phaseSchedule(kThreeWindows, 2), 250), std::nullopt);
    EXPECT_EQ(paddedModeName("B"), "B ");
    EXPECT_EQ(paddedModeName("JL"), "JL");
}

TEST(ModeSchedule, ATimeWindowIsActiveFromItsStartToItsEndOnTheDayNumberScale) {
    ModeSchedule schedule;
    schedule.modeKind = "time";
    schedule.timeWindowCount = 2;
    schedule.timeWindows[0] = {"0000", "1200", 324.0, 324.5, "B"};
    schedule.timeWindows[1] = {"1200", "2400", 324.5, 325.0, "A"};
    EXPECT_EQ(activeTimeWindow(schedule, 324.25, 0), 0);
    EXPECT_EQ(activeTimeWindow(schedule, 324.5, 0), 0);  // both hold it: the first counts
    EXPECT_EQ(activeTimeWindow(schedule, 324.75, 0), 1);
    EXPECT_EQ(activeTimeWindow(schedule, 325.0001, 0), std::nullopt);
    // Elements of last year: this year's day 324 is day number 324 + 365.
    EXPECT_EQ(activeTimeWindow(schedule, 324.25, 365), std::nullopt);
    // Taking off the 365 days leaves 324.75, which lies in the second window, 324.5 to 325.
    EXPECT_EQ(activeTimeWindow(schedule, 689.75, 365), 1);
}

TEST(ModeRecord, TheLastRecordNamingTheSatelliteIsFoundAndAShortFileSaysSo) {
    TempDirectory dir;
    platform::Files files(dir.path());
    EXPECT_EQ(findModeRecord(files, "AO-7").error().fault, FileFault::Missing);
    // After the kind come the number of phase windows, the phase windows, the number of time
    // windows and the time windows.
    StoredSchedule early{"AO-7", "phase", 1, {{"B", 1, 2}}, 0, {}};
    StoredSchedule late{"AO-7", "time", 0, {}, 2, {{"0000", "2400", 320, 321, "A"}, {"0000", "2400", 321, 322, "B"}}};
    // Both records carry the same name; the later one, in record 6, has to win.
    testing::writeModeFile(dir, false, {{2, early}, {6, late}});
    const auto found = findModeRecord(files, "AO-7");
    ASSERT_FALSE(found.isError());
    ASSERT_TRUE(*found);
    EXPECT_EQ((*found)->scheduleKind, "time");
    EXPECT_EQ((*found)->timeWindows[1].modeLetter, "B");
    EXPECT_EQ((*found)->timeWindows[1].end, 322);
    // The stored "AO-7" is only the beginning of this name and must not match. The result itself
    // is a success holding an empty optional, which keeps "no such satellite" apart from a file
    // fault.
    EXPECT_FALSE(*findModeRecord(files, "AO-70"));
    // Cut short by the last argument, the file gives a fault although record 2 names the
    // satellite: an early match does not end the search, since a later record could replace it.
    testing::writeModeFile(dir, false, {{2, early}}, 6);
    EXPECT_EQ(findModeRecord(files, "AO-7").error().fault, FileFault::TooShort);
}

TEST(ModeRecord, WindowCountsOutsideTheirLimitsCannotBeFollowed) {
    struct Case {
        const char* kind;
        int phaseCount, timeCount;
        bool refused;
        bool phasePart;
        int most;
    };
    // The kind decides which count matters. For "phase" the phase count must be 1 to 6 and the
    // time count is ignored, even at -4; for other kinds, "other" included, the time count must be
    // 1 to 30 and the phase count is ignored, even at 9.
    const Case cases[] = {
        {"phase", 1, 0, false, true, 6},   {"phase", 6, -4, false, true, 6}, {"phase", 0, 5, true, true, 6},
        {"phase", -1, 5, true, true, 6},   {"phase", 7, 5, true, true, 6},   {"time", 9, 30, false, false, 30},
        {"time", 3, 0, true, false, 30},   {"time", 3, 31, true, false, 30}, {"time", 3, -32768, true, false, 30},
        {"other", 3, 31, true, false, 30}, {"other", 0, 1, false, false, 30},
    };
    for (const Case& c : cases) {
        ModeRecord record;
        record.scheduleKind = c.kind;
        record.phaseWindowCount = c.phaseCount;
        record.timeWindowCount = c.timeCount;
        const auto fault = windowCountFault(record);
        ASSERT_EQ(fault.has_value(), c.refused) << c.kind << " " << c.phaseCount << " " << c.timeCount;
        if (!fault) continue;
        EXPECT_EQ(fault->phase, c.phasePart);
        EXPECT_EQ(fault->most, c.most);
        EXPECT_EQ(fault->count, c.phasePart ? c.phaseCount : c.timeCount);
    }
}

TEST(ModeSchedule, TakingARecordAndClearingTheWindows) {
    TempDirectory dir;
    testing::TrackerHarness harness(dir);
    Tracker& t = harness.tracker();
    ModeRecord record;
    record.scheduleKind = "phase";
    record.phaseWindowCount = 2;
    record.phaseWindows = {PhaseWindow{"B", 10, 100}, PhaseWindow{"L", 100, 5}, PhaseWindow{"X", 120, 130}};
    takeModeSchedule(t, record);
    EXPECT_EQ(t.modeSchedule.modeKind, "phase");
    EXPECT_EQ(t.modeSchedule.phaseWindows[1].modeName, "L");
    EXPECT_EQ(t.modeSchedule.phaseWindows[2].modeName, "");  // past the count: not taken
    // Taking the record also fills in the range text, from the two counted windows: the second
    // runs from 100 through perigee to 5.
    EXPECT_EQ(t.modeSchedule.rangeText, " 10-PERIGEE-  5");
    clearModeWindows(t);
    // Clearing has to empty each slot, not just the counted ones, and leaves the kind alone.
    for (const PhaseWindow& window : t.modeSchedule.phaseWindows) {
        EXPECT_EQ(window.modeName, "");
        EXPECT_EQ(window.start, 0);
        EXPECT_EQ(window.end, 0);
    }
    EXPECT_EQ(t.modeSchedule.modeKind, "phase");
    forgetModeSchedule(t);
    // Forgetting sets the kind to the text "0", not to an empty string.
    EXPECT_EQ(t.modeSchedule.modeKind, "0");
}

}  // namespace
}  // namespace kiertola::data
