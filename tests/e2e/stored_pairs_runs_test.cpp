// Stored pairs through whole runs: the pair of parameter [3] followed from
// the start, another taken with F6, and F6 with a file that holds no pair.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/tracking_runs.h"

namespace kiertola::testing {
namespace {

constexpr const char* kClock = "2026-11-12T12:00:00";  // 10:00 UTC
// A key typed after a screen of the tracking phase has been seen is read at
// a key point and dropped; the function key after it acts.
std::string pressInTracking(const std::string& key) { return "key x\nkey " + key + "\n"; }

RunResult runWith(const TrackingData& data, const std::string& script, const std::vector<std::string>& parameters) {
    RunSettings settings;
    settings.clock = kClock;
    settings.parameters = parameters;
    settings.script = script;
    return runHeadless(data.directory, settings);
}

// The pair followed: the satellite computed with its number at (5,13), the
// other one with its number on row 11.
std::string pairShown(const ScreenCapture& screen) { return screen.text(5, 13, 10) + "|" + screen.text(5, 11, 10); }

TEST(StoredPairRuns, APairFromTheCommandLineAndAnotherFromF6) {
    TrackingData data;
    writePairFile(data.directory, {{3, {3, "SO-50", "AO-85"}}, {9, {9, "JUGNU", ""}}, {17, {17, "ISS", "AO-7"}}});
    TempDirectory out;
    // SO-50 first, then AO-85 for its pass; AO-85's pass comes first (10:15
    // UTC), so the alternation follows it.
    const std::string script = std::string(kToChoice) + "wait \"AO-85  Ratatiedot\"\nwait \"AOS: UTC\"\n" +
                               dumpLine(out, "start.txt") + pressInTracking("F6") + "wait \"Valitaan <v>\"\n" +
                               dumpLine(out, "first.txt") + "key M\nsleep 0.1\n" + dumpLine(out, "second.txt") +
                               "key v\nwait \"AO-7  Ratatiedot\"\nwait \"AOS: UTC\"\n";
    const RunResult run = runWith(data, script, {"s", "-", "3"});
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();

    const DumpedScreen start = readDump(out, "start.txt");
    EXPECT_EQ(start.text(5, 13, 10) + "|" + start.text(5, 11, 10), " 2. AO-85 | 1. SO-50 ") << start.all();
    const DumpedScreen first = readDump(out, "first.txt");
    EXPECT_EQ(first.rows[0], "Tallennetut parit tiedostossa PARIVAL.DTA") << first.all();
    EXPECT_EQ(first.rows[1], "Pari no  3  Sat 1 =         SO-50     Sat 2 =         AO-85");
    EXPECT_EQ(first.rows[2], "Valitaan <v> muu pari <m> muu satelliitti <s>");
    EXPECT_EQ(readDump(out, "second.txt").rows[1], "Pari no 17  Sat 1 =           ISS     Sat 2 =          AO-7");
    // ISS first, then AO-7, whose pass (11:38 UTC) comes before the ISS's.
    EXPECT_EQ(pairShown(run.screen), " 2. AO-7  | 1. ISS   ") << run.screen.dump();
}

TEST(StoredPairRuns, F6WithoutACompletePairSaysSoAndTakesOneSatellite) {
    TrackingData data;
    writePairFile(data.directory, {{2, {2, "SO-50", ""}}});
    const RunResult run = runWith(data,
                                  std::string(kToChoice) + chooseOne(1) + "wait \"AOS: UTC\"\n" + pressInTracking("F6") +
                                      "wait \"ei ole yhtään satelliittiparia\"\nwait \"Ei satelliittien vuorottelua\"\n" +
                                      "wait \"kierratys 0\"\ntype 2\nwait \"AO-7  Ratatiedot\"\nwait \"AOS: UTC\"\n",
                                  {"s"});
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_EQ(run.screen.text(5, 13, 9), " 1. AO-7 ");
    EXPECT_EQ(run.screen.text(5, 11, 10), std::string(10, ' '));
}

std::vector<StoredElements> only(const std::vector<std::string>& names) {
    std::vector<StoredElements> kept;
    for (const StoredElements& set : amateurSatellites2026())
        if (std::find(names.begin(), names.end(), set.name) != names.end()) kept.push_back(set);
    return kept;
}

// A pair naming a satellite the element file does not hold is refused as a
// number beyond the list is, and one satellite is chosen: nothing is ever
// computed under the missing name with another satellite's set.
TEST(StoredPairRuns, APairNamingASatelliteNotInTheElementFileIsRefusedAndOneIsChosen) {
    TrackingData data(only({"ISS", "SO-50", "RS-44"}));
    writePairFile(data.directory, {{1, {1, "SO-50", "AO-85"}}});
    TempDirectory out;
    const std::string script = std::string(kToChoice) + chooseOne(1) + "wait \"AOS: UTC\"\n" + pressInTracking("F6") +
                               "wait \"Valitaan <v>\"\nkey v\nwait \"AO-85 ratatiedot puuttuvat !\"\n" +
                               dumpLine(out, "refused.txt") + "sleep 1.9\n" + dumpLine(out, "still.txt") +
                               "wait \"kierratys 0\"\n" + dumpLine(out, "choice.txt") +
                               "type 2\nwait \"SO-50  Ratatiedot\"\nwait \"AOS: UTC\"\n";
    const RunResult run = runWith(data, script, {"s"});
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    for (const char* dump : {"refused.txt", "still.txt"})
        EXPECT_EQ(readDump(out, dump).text(1, 3, 80), "AO-85 ratatiedot puuttuvat !" + std::string(52, ' ')) << dump;
    EXPECT_EQ(readDump(out, "choice.txt").text(1, 1, 38), "           ISS *  1         SO-50 *  2");
    EXPECT_EQ(pairShown(run.screen), " 1. SO-50 |" + std::string(10, ' ')) << run.screen.dump();
    EXPECT_EQ(logLines(run.log, "bell").size(), 1u) << run.log;  // the refusal's
}

// The pair of parameter [3] names the ISS, which an import without --name
// has stored as ZARYA: refused at the start, and one satellite is chosen.
TEST(StoredPairRuns, TheCommandLinesPairWithANameNotHeldIsRefusedAtTheStart) {
    std::vector<StoredElements> satellites = only({"ISS", "SO-50"});
    satellites[0].name = "ZARYA";
    TrackingData data(satellites);
    writePairFile(data.directory, {{3, {3, "ISS", "SO-50"}}});
    TempDirectory out;
    const std::string script = std::string(kToChoice) + "wait \"ISS ratatiedot puuttuvat !\"\n" +
                               dumpLine(out, "refused.txt") + "wait \"kierratys 0\"\ntype 1\n" +
                               "wait \"ZARYA  Ratatiedot\"\nwait \"AOS: UTC\"\n";
    const RunResult run = runWith(data, script, {"s", "-", "3"});
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_EQ(readDump(out, "refused.txt").text(1, 3, 28), "ISS ratatiedot puuttuvat !  ");
    EXPECT_EQ(pairShown(run.screen), " 1. ZARYA |" + std::string(10, ' ')) << run.screen.dump();
}

}  // namespace
}  // namespace kiertola::testing
