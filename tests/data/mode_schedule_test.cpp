/*
 * Follows a satellite's mode schedule from the record in the mode file to the window that holds
 * now. A record is found by satellite name, its window counts and then its window values are
 * checked, and takeModeSchedule copies it into the tracker, where phase windows are searched by
 * phase and time windows by day number. Each stage is tested by itself on records and schedules
 * built in memory, except the search for a record, which reads files written to a temporary
 * directory. The count of windows decides how many are followed, checked or taken, but the phase
 * summary goes by the windows' starts instead.
 */
#include "data/mode_schedule.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "data/mode_record.h"
#include "platform/cp437.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::data {
namespace {

using testing::StoredSchedule;
using testing::TempDirectory;

// A negative count stands for the number of windows given. A smaller one leaves windows past the
// count filled in, which shows whether a function heeds the count. The windows are stored by
// index, so no more may be given than the schedule has room for.
ModeSchedule phaseSchedule(std::vector<PhaseWindow> windows, int count = -1) {
    ModeSchedule schedule;
    schedule.modeKind = "phase";
    schedule.phaseWindowCount = count < 0 ? static_cast<int>(windows.size()) : count;
    for (std::size_t i = 0; i < windows.size(); ++i) schedule.phaseWindows[i] = windows[i];
    return schedule;
}

// Neighbours share their limits, 100 and 190, so a phase on a limit lies in two windows and the
// order of the search decides.
const std::vector<PhaseWindow> kThreeWindows = {{"B", 10, 100}, {"JL", 100, 190}, {"B", 190, 250}};

// Phases are padded to three places. The range runs from the start of the first window to the end
// of the last one shown; when that end lies before the start, as 5 does before 10, PERIGEE is
// written between them.
TEST(ModeSchedule, PhaseSummaryShowsTheWindowsAndTheRangeTheyCover) {
    const PhaseSummary plain = phaseSummary(phaseSchedule(kThreeWindows));
    EXPECT_EQ(plain.windows, "B: 10-100  JL:100-190  B:190-250");
    EXPECT_EQ(plain.range, " 10-250");
    const PhaseSummary wrapping = phaseSummary(phaseSchedule({{"B", 10, 100}, {"JL", 100, 190}, {"B", 190, 5}}));
    EXPECT_EQ(wrapping.windows, "B: 10-100  JL:100-190  B:190-  5");
    EXPECT_EQ(wrapping.range, " 10-PERIGEE-  5");
    // Every later window with a start above 0 is shown, whatever the count
    // says; one starting at 0 is not.
    const PhaseSummary counted = phaseSummary(phaseSchedule({{"B", 10, 100}, {"S", 0, 30}, {"L", 120, 140}}, 1));
    // The count is 1, yet L is shown, and its end, 140, closes the range. S is left out for its
    // start of 0.
    EXPECT_EQ(counted.windows, "B: 10-100  L:120-140");
    EXPECT_EQ(counted.range, " 10-140");
}

// Both limits belong to a window. One whose start is above its end runs over perigee: 240 to 20
// holds 240 to 256 and 0 to 20, but neither 21 nor 239.
TEST(ModeSchedule, TheFirstWindowHoldingThePhaseIsCurrent) {
    const ModeSchedule three = phaseSchedule(kThreeWindows);
    const ModeSchedule wrap = phaseSchedule({{"S", 240, 20}});
    struct Case {
        const ModeSchedule* schedule;
        double phase;
        std::optional<int> window;
    };
    // Phase 100 ends window 0 and starts window 1, and 0 is expected; 101 is the first phase of
    // window 1 alone.
    const Case cases[] = {
        {&three, 250, 2}, {&three, 100, 0}, {&three, 101, 1}, {&three, 10, 0}, {&three, 9, std::nullopt},
        {&three, 251, std::nullopt}, {&wrap, 240, 0}, {&wrap, 256, 0}, {&wrap, 0, 0}, {&wrap, 20, 0},
        {&wrap, 21, std::nullopt}, {&wrap, 239, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(phaseWindowHolding(*c.schedule, c.phase), c.window) << c.phase;
    // Windows past the count are never searched.
    EXPECT_EQ(phaseWindowHolding(phaseSchedule(kThreeWindows, 2), 250), std::nullopt);
    // One-letter names are filled to two characters, so both lengths take the same room.
    EXPECT_EQ(paddedModeName("B"), "B ");
    EXPECT_EQ(paddedModeName("JL"), "JL");
}

// The last argument is the number of days added to the windows before they are compared with the
// day number.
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
    // With 365 added, window 1 runs from 689.5 to 690.0 and holds 689.75.
    EXPECT_EQ(activeTimeWindow(schedule, 689.75, 365), 1);
}

// The result has two levels: an error when the file is missing or too short, and otherwise an
// optional that is empty when no record has the name.
TEST(ModeRecord, TheLastRecordNamingTheSatelliteIsFoundAndAShortFileSaysSo) {
    TempDirectory dir;
    platform::Files files(dir.path());
    EXPECT_EQ(findModeRecord(files, "AO-7").error().fault, FileFault::Missing);
    StoredSchedule early{"AO-7", "phase", 1, {{"B", 1, 2}}, 0, {}};
    StoredSchedule late{"AO-7", "time", 0, {}, 2, {{"0000", "2400", 320, 321, "A"}, {"0000", "2400", 321, 322, "B"}}};
    // Both records name AO-7, so the time schedule of record 6 has to win over the phase schedule
    // of record 2.
    testing::writeModeFile(dir, false, {{2, early}, {6, late}});
    const auto found = findModeRecord(files, "AO-7");
    ASSERT_FALSE(found.isError());
    ASSERT_TRUE(*found);
    EXPECT_EQ((*found)->scheduleKind, "time");
    EXPECT_EQ((*found)->timeWindows[1].modeLetter, "B");
    EXPECT_EQ((*found)->timeWindows[1].end, 322);
    // The whole name has to match: AO-7 is not taken for AO-70, and finding nothing is not an
    // error.
    EXPECT_FALSE(*findModeRecord(files, "AO-70"));
    testing::writeModeFile(dir, false, {{2, early}}, 6);
    // Record 2 names the satellite, but a match already found does not hide that the file is too
    // short.
    EXPECT_EQ(findModeRecord(files, "AO-7").error().fault, FileFault::TooShort);
}

// A schedule is judged by the count of its own kind: 1 to 6 for "phase", 1 to 30 for any other
// kind. The other count may be anything, so "phase" with 6 and -4 passes, as does "time" with 9
// and 30.
TEST(ModeRecord, WindowCountsOutsideTheirLimitsCannotBeFollowed) {
    struct Case {
        const char* kind;
        int phaseCount, timeCount;
        bool refused;
        bool phasePart;
        int most;
    };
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
        // For an accepted record there is no fault to look into; its phasePart and most are not
        // compared.
        if (!fault) continue;
        EXPECT_EQ(fault->phase, c.phasePart);
        EXPECT_EQ(fault->most, c.most);
        EXPECT_EQ(fault->count, c.phasePart ? c.phaseCount : c.timeCount);
    }
}

// The windows a schedule follows hold days of the year, phases in 256ths and
// printable names; a value beyond what the schedule means is named with its
// record, window and field. Windows past the count are not followed and not
// looked at.
TEST(ModeRecord, WindowValuesTheScheduleCannotMeanAreNamed) {
    // Comparisons with NaN are false, so a check that asks whether a value is below 1 or above the
    // limit would let it through. The case below wants it refused.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The count is given apart from the windows, so a case can hold a bad window past the count
    // and expect no fault.
    const auto phase = [](std::vector<PhaseWindow> windows, int count) {
        ModeRecord record;
        record.recordNumber = 2;
        record.scheduleKind = "phase";
        record.phaseWindowCount = count;
        for (std::size_t i = 0; i < windows.size(); ++i) record.phaseWindows[i] = windows[i];
        return record;
    };
    // The kind is a parameter because every kind but "phase" goes by its time windows. Record
    // number 4, against 2 for the phase records, shows that the message takes the number from the
    // record.
    const auto time = [](std::string kind, std::vector<TimeWindow> windows, int count) {
        ModeRecord record;
        record.recordNumber = 4;
        record.scheduleKind = kind;
        record.timeWindowCount = count;
        for (std::size_t i = 0; i < windows.size(); ++i) record.timeWindows[i] = windows[i];
        return record;
    };
    // Days run from 1 to just below daysInYear + 1: 366.0 is refused in a year of 365 days, while
    // 366.75 passes in one of 366. A phase window may start above its end, as 240 to 20 does,
    // since it runs over perigee. Where both ends of a window are out of range, as with 400 and
    // 401, the start is the one named.
    const struct {
        ModeRecord record;
        int daysInYear;
        const char* fault;  // nullptr: none
    } cases[] = {
        {phase({{"B", 0, 256}, {"JL", 240, 20}}, 2), 365, nullptr},
        {phase({{"B", 10, 100}, {"L", 100, 257}}, 2), 365,
         "tietue 2, ikkuna 2, phaseWindowEnds = 257, sallittu 0 .. 256"},
        {phase({{"B", -1, 100}}, 1), 365, "tietue 2, ikkuna 1, phaseWindowStarts = -1, sallittu 0 .. 256"},
        {phase({{"B", -32768, 100}}, 1), 365, "tietue 2, ikkuna 1, phaseWindowStarts = -32768, sallittu 0 .. 256"},
        {phase({{"B", 10, 32767}}, 1), 365, "tietue 2, ikkuna 1, phaseWindowEnds = 32767, sallittu 0 .. 256"},
        {phase({{"B", 10, 100}, {"J\a", 100, 190}}, 2), 365, "tietue 2, ikkuna 2, phaseModeNames: ohjausmerkki 7"},
        {phase({{"\nL", 10, 100}}, 1), 365, "tietue 2, ikkuna 1, phaseModeNames: ohjausmerkki 10"},
        {phase({{"\x7F", 10, 100}}, 1), 365, "tietue 2, ikkuna 1, phaseModeNames: ohjausmerkki 127"},
        // Code page 437's letters and an empty name are names; a window past
        // the count is not followed.
        {phase({{"\x8E\x99", 10, 100}, {"", 100, 190}, {"\a", -5, 999}}, 2), 365, nullptr},
        {time("time", {{"0000", "2400", 1.0, 365.999, ""}, {"", "", 365.5, 366.0, "B"}}, 1), 365, nullptr},
        {time("time", {{"0000", "2400", 1.0, 2.0, "A"}, {"", "", 365.5, 366.0, "B"}}, 2), 365,
         "tietue 4, ikkuna 2, timeEnds = 366.000, sallittu 1 .. alle 366"},
        {time("time", {{"", "", 365.5, 366.0, "B"}, {"", "", 366.0, 366.75, "A"}}, 2), 366, nullptr},  // a leap year
        {time("time", {{"", "", 366.0, 367.0, "B"}}, 1), 366,
         "tietue 4, ikkuna 1, timeEnds = 367.000, sallittu 1 .. alle 367"},
        {time("time", {{"", "", 0.999, 2.0, "B"}}, 1), 365,
         "tietue 4, ikkuna 1, timeStarts = 0.999, sallittu 1 .. alle 366"},
        {time("time", {{"", "", 65536, 65537, "B"}}, 1), 365,
         "tietue 4, ikkuna 1, timeStarts = 65536.000, sallittu 1 .. alle 366"},
        {time("time", {{"", "", -1e30, 2, "B"}}, 1), 365,
         "tietue 4, ikkuna 1, timeStarts = -1000000000000000019884624838656.000, sallittu 1 .. alle 366"},
        {time("time", {{"", "", 5, nan, "B"}}, 1), 365, "tietue 4, ikkuna 1, timeEnds = nan, sallittu 1 .. alle 366"},
        {time("time", {{"", "", 5, 6, "\r"}}, 1), 365, "tietue 4, ikkuna 1, timeModeLetters: ohjausmerkki 13"},
        // Any kind but "phase" follows its time windows.
        {time("day", {{"", "", 400, 401, "X"}}, 1), 365,
         "tietue 4, ikkuna 1, timeStarts = 400.000, sallittu 1 .. alle 366"},
    };
    for (const auto& c : cases) {
        const auto fault = windowValueFault(c.record, c.daysInYear);
        // No fault on either side is compared as "(none)"; the expected text is turned into code
        // page 437, the form the message comes in.
        EXPECT_EQ(fault.value_or("(none)"), c.fault ? platform::toCp437(c.fault) : "(none)") << c.fault;
    }
}

TEST(ModeSchedule, TakingARecordAndClearingTheWindows) {
    TempDirectory dir;
    testing::TrackerHarness harness(dir);
    Tracker& t = harness.tracker();
    ModeRecord record;
    record.scheduleKind = "phase";
    record.phaseWindowCount = 2;
    // Three windows but a count of 2: the third is there to show that taking the record stops at
    // the count.
    record.phaseWindows = {PhaseWindow{"B", 10, 100}, PhaseWindow{"L", 100, 5}, PhaseWindow{"X", 120, 130}};
    takeModeSchedule(t, record);
    EXPECT_EQ(t.modeSchedule.modeKind, "phase");
    EXPECT_EQ(t.modeSchedule.phaseWindows[1].modeName, "L");
    EXPECT_EQ(t.modeSchedule.phaseWindows[2].modeName, "");  // past the count: not taken
    // Taking the record also makes the range text: L ends at 5, before B starts at 10, so the
    // range goes over perigee.
    EXPECT_EQ(t.modeSchedule.rangeText, " 10-PERIGEE-  5");
    clearModeWindows(t);
    for (const PhaseWindow& window : t.modeSchedule.phaseWindows) {
        EXPECT_EQ(window.modeName, "");
        EXPECT_EQ(window.start, 0);
        EXPECT_EQ(window.end, 0);
    }
    // Clearing empties the windows but leaves the kind, so the schedule still counts as "phase"
    // until forgetModeSchedule sets the kind to "0".
    EXPECT_EQ(t.modeSchedule.modeKind, "phase");
    forgetModeSchedule(t);
    EXPECT_EQ(t.modeSchedule.modeKind, "0");
}

}  // namespace
}  // namespace kiertola::data
