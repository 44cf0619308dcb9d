// The set-up of a chosen satellite through whole runs: a clock before the
// element epoch stops the program; a satellite whose rounded elevation is 0
// is tracked first and searched once it is not; an element set that cannot
// be used is refused and another satellite is chosen.

#include <gtest/gtest.h>

#include <regex>

#include "e2e/startup_screens.h"
#include "e2e/tracking_runs.h"

namespace kiertola::testing {
namespace {

TEST(SatelliteSetUp, AClockBeforeTheElementEpochStopsTheProgram) {
    std::vector<StoredElements> satellites = amateurSatellites2026();
    satellites[0].epochDay = 318.5;  // the ISS set of 14 November
    TrackingData data(satellites);
    RunSettings settings;
    settings.clock = "2026-11-12T12:00:00";
    settings.parameters = {"s"};
    settings.script = std::string(kToChoice) + chooseOne(1);
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const ScreenCapture& screen = run.screen;
    EXPECT_EQ(screen.mode, platform::VideoMode::Text);
    expectText(screen, 10, 12, "Aloitusaika on aikaisempi kuin ratatietojen Epoch time !", 12);
    EXPECT_EQ(screen.row(13), "");
    expectText(screen, 1, 14, "         Virhe joko mikron ajassa (DD.MM.YY ?) tai ratatiedoissa", 14);
    for (const int row : {1, 2, 3, 11, 15, 24}) EXPECT_EQ(screen.row(row), "") << row << "\n" << screen.dump();
    EXPECT_EQ(screen.cursorColumn, 79);
    EXPECT_EQ(screen.cursorRow, 24);
    EXPECT_EQ(logLines(run.log, "bell").size(), 1u);
}

// CROCUBE sets at 10:00 UTC: from 09:59:31 to 10:00:21 its elevation lies
// between -1.5 and 0.5 degrees, 0 when rounded. Chosen then, it is shown in
// the tracking phase, and the search starts at the first step below -1.5.
TEST(SatelliteSetUp, ASatelliteAtARoundedElevationOf0IsTrackedUntilItIsNot) {
    TrackingData data;
    TempDirectory out;
    RunSettings settings;
    settings.clock = "2026-11-12T11:59:45";
    settings.parameters = {"s"};
    settings.script = std::string(kToChoice) + chooseOne(7) + "wait \"Lev \"\n" + dumpLine(out, "at-zero.txt") +
                      "wait \"QRX !\"\n" + dumpLine(out, "search.txt") + "wait \"AOS: UTC\"\n";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    const DumpedScreen atZero = readDump(out, "at-zero.txt");
    EXPECT_EQ(atZero.text(6, 3, 3), "  0") << atZero.all();
    EXPECT_EQ(atZero.text(5, 13, 12), " 1. CROCUBE ");
    EXPECT_EQ(atZero.text(38, 1, 5), "     ");
    EXPECT_EQ(atZero.text(5, 9, 24), std::string(24, ' '));  // the tracked satellite is up
    const std::string clock = atZero.text(37, 12, 8);
    EXPECT_TRUE(clock >= "09.59.31" && clock <= "10.00.21") << clock;
    const DumpedScreen search = readDump(out, "search.txt");
    EXPECT_EQ(search.text(38, 1, 5), "QRX !");
    const std::string searchedFrom = search.text(37, 12, 8);  // the last tracking step's reading
    EXPECT_GE(searchedFrom, "10.00.19") << searchedFrom;
    EXPECT_LE(searchedFrom, "10.00.23") << searchedFrom;
    EXPECT_TRUE(std::regex_match(run.screen.text(1, 1, 20), std::regex(R"(AOS: UTC \d{4} 12\.11\.)")))
        << run.screen.dump();
}

// An element set outside the orbit model is refused on the message rows and
// the operator chooses again; the next choice is followed as usual.
TEST(SatelliteSetUp, ARefusedElementSetIsToldAndAnotherSatelliteIsChosen) {
    std::vector<StoredElements> satellites = amateurSatellites2026();
    satellites[1].eccentricity = 1.25;  // AO-7
    TrackingData data(satellites);
    TempDirectory out;
    RunSettings settings;
    settings.clock = "2026-11-12T12:00:00";
    settings.parameters = {"s"};
    settings.script = std::string(kToChoice) + chooseOne(2) + "wait \"kelvottomat\"\n" + dumpLine(out, "refused.txt") +
                      "wait \"kierratys 0\"\ntype 1\nwait \"ISS  Ratatiedot\"\nwait \"AOS: UTC\"\n";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    const DumpedScreen refused = readDump(out, "refused.txt");
    EXPECT_EQ(refused.text(1, 2, 59), "AO-7  ratatiedot kelvottomat, satelliittia ei voi seurata !") << refused.all();
    EXPECT_EQ(refused.text(1, 3, 71),
              "Eksentrisyys 1.250000 ei ole välillä 0..1.  Käytä ohjelmaa RATAPAIV.COM");
    EXPECT_EQ(logLines(run.log, "bell").size(), 1u);
    EXPECT_EQ(run.screen.text(5, 13, 8), " 1. ISS ");
    EXPECT_TRUE(std::regex_match(run.screen.text(1, 1, 20), std::regex(R"(AOS: UTC 164\d 12\.11\.)")))
        << run.screen.dump();
}

}  // namespace
}  // namespace kiertola::testing
