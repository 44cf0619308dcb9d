// The transponder-mode schedule through whole runs: the summary at the
// set-up, the header when the pass rises, and the mode line of every step
// checked against the phase the same step shows.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "e2e/tracking_runs.h"

namespace kiertola::testing {
namespace {

// Windows over the phases HEO-DEMO passes through from 20:00 UTC on 12
// November (about 88 to 125 of 256, high over Helsinki), with gaps between
// some, two that meet, one of a single phase, and one through perigee.
const std::vector<data::PhaseWindow> kWindows = {{"A", 90, 95}, {"BC", 98, 105}, {"C", 106, 110},
                                                 {"D", 115, 120}, {"E", 121, 121}, {"F", 245, 5}};

// What the mode line from column 35 shows at a phase.
std::string expectedModeLine(int phase) {
    for (const data::PhaseWindow& w : kWindows) {
        const bool holds = w.end >= w.start ? w.start <= phase && phase <= w.end : phase >= w.start || phase <= w.end;
        if (!holds) continue;
        char text[19];
        std::snprintf(text, sizeof text, " %-2s %3d-%3d", w.modeName.c_str(), w.start, w.end);
        return std::string(text) + std::string(18 - std::string(text).size(), ' ');
    }
    return std::string(18, ' ');
}

// In test mode, 5 s a second: a phase unit (2.8 min) lasts some 28 s of the
// run, and the screen is looked at every 5 s, so every phase is seen, and
// each window bound from both sides.
TEST(ModeScheduleRuns, APhaseScheduleChangesTheModeLineAtTheWindowBounds) {
    TrackingData data({heoDemo()});
    writeModeFile(data.directory, true, {{4, {"HEO-DEMO", "phase", 6, kWindows, 0, {}}}});
    TempDirectory out;
    std::string script = toChoiceInTestMode(5) + chooseOne(1) + "wait \"Moderajat\"\n" + dumpLine(out, "summary.txt") +
                         "wait \"annetaan k/e ?\"\nkey e\nwait \"Modealue\"\n";
    const int samples = 200;
    for (int i = 0; i < samples; ++i) script += "sleep 5\n" + dumpLine(out, "step" + std::to_string(i) + ".txt");
    RunSettings settings;
    settings.clock = "2026-11-12T22:00:00";  // 20:00 UTC
    settings.script = script;
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();

    const DumpedScreen summary = readDump(out, "summary.txt");
    EXPECT_EQ(summary.rows[0], "Moderajat:");
    EXPECT_EQ(summary.rows[1], "A: 90-95  BC: 98-105  C:106-110  D:115-120  E:121-121  F:245-  5");
    EXPECT_EQ(summary.rows[2], "Modet vaihealueella:  90-PERIGEE-  5");
    std::set<int> phases;
    std::set<std::string> lines;
    for (int i = 0; i < samples; ++i) {
        const DumpedScreen step = readDump(out, "step" + std::to_string(i) + ".txt");
        ASSERT_EQ(step.text(1, 1, 35), "Modealue   90-PERIGEE-  5     Mode ") << step.all();
        const int phase = std::stoi(step.text(48, 3, 3));
        const std::string line = step.text(35, 1, 18);
        EXPECT_EQ(line, expectedModeLine(phase)) << "phase " << phase << "\n" << step.all();
        phases.insert(phase);
        lines.insert(line);
    }
    ASSERT_FALSE(phases.empty());
    EXPECT_LE(*phases.begin(), 89);
    EXPECT_GE(*phases.rbegin(), 122);
    EXPECT_EQ(static_cast<int>(phases.size()), *phases.rbegin() - *phases.begin() + 1);  // not one phase missed
    EXPECT_EQ(lines.size(), 6u);  // the five windows and the gaps between them
}

TEST(ModeScheduleRuns, ATimeScheduleShowsTheWindowOfThePass) {
    TrackingData data;
    // 12 November: mode A until 16:00 UTC, mode B to midnight; the ISS rises at 16:48.
    const StoredSchedule schedule{
        "ISS", "time", 0, {}, 2, {{"0000", "1600", 316.0, 316.0 + 16.0 / 24, "A"}, {"1600", "2400", 316.0 + 16.0 / 24, 317.0, "B"}}};
    writeModeFile(data.directory, true, {{6, schedule}});
    TempDirectory out;
    RunSettings settings;
    settings.clock = "2026-11-12T12:00:00";
    settings.script = toChoiceInTestMode(20) + chooseOne(1) + "wait \"toimintajaksoa\"\n" +
                      dumpLine(out, "summary.txt") + "wait \"Transp. aikarajat\"\nsleep 2\n" + dumpLine(out, "pass.txt");
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_EQ(readDump(out, "summary.txt").text(1, 1, 68),
              " 2 toimintajaksoa aikarajoissa: 12.11.  UTC 0000 - 13.11.  UTC 0000 ");
    const DumpedScreen pass = readDump(out, "pass.txt");
    EXPECT_EQ(pass.text(1, 1, 50), "Transp. aikarajat 12.11. UTC 1600B13.11. UTC 0000 ") << pass.all();
}

}  // namespace
}  // namespace kiertola::testing
