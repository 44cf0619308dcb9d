// The next-satellite file through whole runs: written when a tracking phase
// begins, after a change of satellite and after an alternation, with "/" in
// a name, next to stale files, a directory and a read-only file named *.NXT.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "e2e/tracking_runs.h"

namespace kiertola::testing {
namespace {

constexpr const char* kClock = "2026-11-12T12:00:00";  // 10:00 UTC
std::string pressInTracking(const std::string& key) { return "key x\nkey " + key + "\n"; }

std::vector<std::string> nxtEntries(const TempDirectory& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.substr(name.size() - 4) == ".NXT") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

RunResult runIn(const TrackingData& data, const std::string& script) {
    RunSettings settings;
    settings.clock = kClock;
    settings.parameters = {"s"};
    settings.script = script;
    return runHeadless(data.directory, settings);
}

// The satellites of November 2026 with AO-7's set once more as "XY-10/11".
std::vector<StoredElements> withSlashName() {
    std::vector<StoredElements> satellites = amateurSatellites2026();
    StoredElements copy = satellites[1];
    copy.name = "XY-10/11";
    satellites.push_back(copy);
    return satellites;
}

TEST(NextSatelliteRuns, AChangeOfSatelliteLeavesOnlyTheNewOnesFile) {
    TrackingData data;
    data.directory.writeText("XY-13.NXT", "");
    const RunResult run = runIn(data, std::string(kToChoice) + chooseOne(1) + "wait \"AOS: UTC\"\n" +
                                          pressInTracking("F5") + "wait \"kierratys 0\"\ntype 3\n" +
                                          "wait \"SO-50  Ratatiedot\"\nwait \"AOS: UTC\"\n");
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_EQ(nxtEntries(data.directory), (std::vector<std::string>{"SO-50.NXT"}));
    EXPECT_EQ(std::filesystem::file_size(data.directory / "SO-50.NXT"), 0u);
}

TEST(NextSatelliteRuns, AfterAnAlternationTheFileNamesTheSecondWithItsSlashMadeAnUnderscore) {
    // The pair ISS and a copy of AO-7 named "XY-10/11": once both passes are
    // predicted the alternation follows the second, whose pass comes first
    // (11:38 UTC against 16:48), set up again with the time kept.
    TrackingData data(withSlashName());
    const RunResult run = runIn(data, std::string(kToChoice) + choosePair(1, 11) + "wait \"XY-10/11  Ratatiedot\"\n" +
                                          "wait \"XY-10/11  Ratatiedot\"\nwait \"QRX !\"\nwait \"AOS: UTC 1138\"\n");
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_EQ(run.screen.text(5, 13, 13), " 2. XY-10/11 ") << run.screen.dump();
    EXPECT_EQ(nxtEntries(data.directory), (std::vector<std::string>{"XY-10_11.NXT"}));
}

TEST(NextSatelliteRuns, WhatCannotBeDeletedStaysIsNamedAndTrackingGoesOn) {
    TrackingData data;
    data.directory.writeText("OLD.NXT", "");
    std::filesystem::create_directory(data.directory / "X.NXT");
    data.directory.writeText("RO.NXT", "");
    chmod((data.directory / "RO.NXT").c_str(), 0444);
    TempDirectory out;
    const RunResult run = runIn(data, std::string(kToChoice) + chooseOne(1) + "wait \"ei voi poistaa\"\n" +
                                          dumpLine(out, "report.txt") + "wait \"AOS: UTC\"\n");
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_EQ(readDump(out, "report.txt").text(1, 2, 51), "Vanhaa tiedostoa RO.NXT ei voi poistaa (ja 1 muuta)");
    EXPECT_EQ(nxtEntries(data.directory), (std::vector<std::string>{"ISS.NXT", "RO.NXT", "X.NXT"}));
    EXPECT_TRUE(std::filesystem::is_directory(data.directory / "X.NXT"));
    EXPECT_FALSE(logLines(run.log, "bell").empty());
}

// Links named *.NXT, one to a file and one to nothing, go as files do at
// every tracking phase: nothing is said, no bell rings, what a link pointed
// to stays, and one satellite's name stands in the directory.
TEST(NextSatelliteRuns, LinksAreDeletedLikeFilesAndNothingIsSaid) {
    TrackingData data;
    data.directory.writeText("TARGET.TXT", "kept");
    std::filesystem::create_symlink(data.directory / "TARGET.TXT", data.directory / "LINK.NXT");
    std::filesystem::create_symlink(data.directory / "GONE.TXT", data.directory / "DANGLING.NXT");
    const RunResult run = runIn(data, std::string(kToChoice) + chooseOne(1) + "wait \"AOS: UTC\"\n" +
                                          pressInTracking("F5") + "wait \"kierratys 0\"\ntype 3\n" +
                                          "wait \"SO-50  Ratatiedot\"\nwait \"AOS: UTC\"\n");
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_EQ(nxtEntries(data.directory), (std::vector<std::string>{"SO-50.NXT"}));
    EXPECT_EQ(data.directory.readText("TARGET.TXT"), "kept");
    EXPECT_TRUE(logLines(run.log, "bell").empty()) << run.log;
}

}  // namespace
}  // namespace kiertola::testing
