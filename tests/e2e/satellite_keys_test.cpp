// The keys of the tracking cycle through whole runs: F5 with the map shown
// (pages of eight names, a number beyond the list), F6 without a pair file,
// F7 without a start pair, F9 to the pass tables and back, F10, and function
// keys lost at the start of a search step.

#include <gtest/gtest.h>

#include <regex>

#include "e2e/tracking_runs.h"

namespace kiertola::testing {
namespace {

constexpr const char* kClock = "2026-11-12T12:00:00";  // 10:00 UTC
// The ISS followed in real time; a key typed after a screen of the tracking
// phase has been seen arrives at key point 1 of the next step, where a
// letter is read and dropped: the function key after it is read at key point 2.
const std::string kTrackingIss = std::string(kToChoice) + chooseOne(1) + "wait \"AOS: UTC\"\n";
std::string pressInTracking(const std::string& key) { return "key x\nkey " + key + "\n"; }

RunResult runKeys(const std::string& script, const std::vector<std::string>& parameters = {"s"}) {
    TrackingData data;
    RunSettings settings;
    settings.clock = kClock;
    settings.parameters = parameters;
    settings.script = script;
    return runHeadless(data.directory, settings);
}

TEST(SatelliteKeys, F5ListsEightNamesAPageAndTakesOneSatellite) {
    TempDirectory out;
    const RunResult run = runKeys(kTrackingIss + pressInTracking("F5") + "wait \"Ei satelliittien vuorottelua\"\n" +
                                  dumpLine(out, "no-pair.txt") + "wait \"kierratys 0\"\n" + dumpLine(out, "page1.txt") +
                                  "type 0\nwait \"CAS-9\"\n" + dumpLine(out, "page2.txt") +
                                  "type 0\nwait \"    ISS *  1\"\ntype 11\nwait \"ratatiedot puuttuvat\"\n" +
                                  dumpLine(out, "beyond.txt") + "wait \"kierratys 0\"\ntype 3\n" +
                                  "wait \"SO-50  Ratatiedot\"\nwait \"AOS: UTC\"\n");
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_EQ(readDump(out, "no-pair.txt").text(1, 1, 30), "Ei satelliittien vuorottelua  ");

    const DumpedScreen page1 = readDump(out, "page1.txt");
    EXPECT_EQ(page1.rows[0], "           ISS *  1          AO-7 *  2         SO-50 *  3         FO-29 *  4");
    EXPECT_EQ(page1.rows[1], "         AO-85 *  5         JUGNU *  6       CROCUBE *  7         NO-44 *  8");
    EXPECT_EQ(page1.text(1, 3, 46), "Valitaan satelliitti * no (tai kierratys 0) ? ");
    const DumpedScreen page2 = readDump(out, "page2.txt");
    EXPECT_EQ(page2.rows[0], "         RS-44 *  9         CAS-9 * 10");
    EXPECT_EQ(page2.text(1, 2, 80), std::string(80, ' '));
    const DumpedScreen beyond = readDump(out, "beyond.txt");
    EXPECT_EQ(beyond.text(1, 3, 30), "no 11  ratatiedot puuttuvat ! ") << beyond.all();
    EXPECT_EQ(logLines(run.log, "bell").size(), 1u);

    // SO-50 alone; the set-up kept the computation time and the disc and the
    // visibility circle are on the map at the first tracking step.
    const ScreenCapture& screen = run.screen;
    EXPECT_EQ(screen.text(5, 13, 10), " 1. SO-50 ") << screen.dump();
    EXPECT_TRUE(std::regex_match(screen.text(1, 1, 20), std::regex(R"(AOS: UTC 21\d\d 12\.11\.)"))) << screen.dump();
    EXPECT_EQ(screen.text(5, 10, 24), std::string(24, ' '));
    bool disc = false;
    for (const platform::GraphicText& text : screen.graphicTexts) disc = disc || (text.text == "1" && text.colour == 0);
    EXPECT_TRUE(disc);
}

TEST(SatelliteKeys, F6WithoutAStoredPairSaysSoAndTakesOneSatellite) {
    const RunResult run = runKeys(kTrackingIss + pressInTracking("F6") + "wait \"Ei satelliittien vuorottelua\"\n" +
                                  "wait \"kierratys 0\"\ntype 2\nwait \"AO-7  Ratatiedot\"\nwait \"AOS: UTC\"\n");
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_EQ(run.screen.text(5, 13, 9), " 1. AO-7 ");
}

// A pair number on the command line offers F7, but without a stored pair
// there is nothing to return to: F7 is ignored and tracking goes on.
TEST(SatelliteKeys, F7WithoutAStartPairIsIgnored) {
    const RunResult run = runKeys(kTrackingIss + pressInTracking("F7") + "sleep 5\n", {"s", "", "5"});
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    const ScreenCapture& screen = run.screen;
    EXPECT_EQ(screen.text(5, 13, 8), " 1. ISS ") << screen.dump();
    EXPECT_TRUE(std::regex_match(screen.text(1, 1, 20), std::regex(R"(AOS: UTC 1648 12\.11\.)"))) << screen.dump();
    bool keyLine = false;
    for (const platform::GraphicText& text : screen.graphicTexts)
        keyLine = keyLine || (text.x == 71 && text.y == 213 && text.colour == 12 &&
                              text.text == "      F5=SAT        F6=SATPARIT        F7=ALKUPARI        F10=EXIT");
    EXPECT_TRUE(keyLine);
}

// A key typed while a pass is being searched is read at key point 1: F5
// there is lost, and the search goes on to its end.
TEST(SatelliteKeys, F5DuringASearchStepIsLost) {
    const RunResult run =
        runKeys(std::string(kToChoice) + chooseOne(1) + "wait \"QRX !\"\nkey F5\nwait \"AOS: UTC\"\nsleep 2\n");
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_FALSE(run.screen.contains("vuorottelua"));
    EXPECT_EQ(run.screen.text(5, 13, 8), " 1. ISS ");
}

TEST(SatelliteKeys, F10EndsTheProgramOnAClearedTextScreen) {
    for (const std::string& script : {kTrackingIss + "key F10\n", std::string(kToChoice) + chooseOne(1) +
                                                                    "wait \"QRX !\"\nkey F10\n"}) {
        const RunResult run = runKeys(script);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.screen.mode, platform::VideoMode::Text);
        for (int row = 1; row <= 25; ++row) EXPECT_EQ(run.screen.row(row), "") << row;
    }
}

// A shorter name after a longer one: the whole name field is written again,
// so not even the descenders of the longer name's letters stay beside it.
TEST(SatelliteKeys, F5ToAShorterNameClearsTheWholeNameField) {
    std::vector<StoredElements> satellites = amateurSatellites2026();
    satellites[0].name = "gypsy-qjp";
    TrackingData data(satellites);
    RunSettings settings;
    settings.clock = kClock;
    settings.parameters = {"s"};
    settings.script = std::string(kToChoice) + chooseOne(1) + "wait \"AOS: UTC\"\n" + pressInTracking("F5") +
                      "wait \"kierratys 0\"\ntype 2\nwait \"AO-7  Ratatiedot\"\nwait \"AOS: UTC\"\n";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_EQ(run.screen.text(5, 13, 18), " 1. AO-7" + std::string(10, ' ')) << run.screen.dump();
}

// Names of a damaged element file holding bytes the console acts on (a line
// feed, a carriage return, a bell, a backspace) show them as blanks: both
// lists show every satellite in its column, nothing rings, and the
// next-satellite file's name holds "_" where the name holds a control byte.
TEST(SatelliteKeys, NamesWithConsoleBytesAreListedWholeAndNameAPlainFile) {
    std::vector<StoredElements> satellites = amateurSatellites2026();
    satellites[1].name = "AO\n7";
    satellites[2].name = "SO\r50";
    satellites[6].name = "CRO\aCUBE";
    satellites[9].name = "CAS\b9";
    TrackingData data(satellites);
    TempDirectory out;
    RunSettings settings;
    settings.clock = kClock;
    settings.parameters = {"s"};
    settings.script = std::string(kToChoice) + "wait \"vuorottelu\"\n" + dumpLine(out, "start.txt") +
                      "key e\nwait \"Valitaan\"\ntype 2\nwait \"AO 7  Ratatiedot\"\nwait \"AOS: UTC\"\n" +
                      dumpLine(out, "tracking.txt") + pressInTracking("F5") + "wait \"kierratys 0\"\n" +
                      dumpLine(out, "page1.txt") + "type 0\nwait \"CAS 9\"\n" + dumpLine(out, "page2.txt");
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();

    const DumpedScreen start = readDump(out, "start.txt");
    EXPECT_EQ(start.text(1, 5, 76), "           ISS *  1          AO 7 *  2         SO 50 *  3         FO-29 *  4")
        << start.all();
    EXPECT_EQ(start.text(1, 6, 76), "         AO-85 *  5         JUGNU *  6      CRO CUBE *  7         NO-44 *  8");
    EXPECT_EQ(start.text(1, 7, 38), "         RS-44 *  9         CAS 9 * 10");
    const DumpedScreen page1 = readDump(out, "page1.txt");
    EXPECT_EQ(page1.rows[0], "           ISS *  1          AO 7 *  2         SO 50 *  3         FO-29 *  4")
        << page1.all();
    EXPECT_EQ(page1.rows[1], "         AO-85 *  5         JUGNU *  6      CRO CUBE *  7         NO-44 *  8");
    const DumpedScreen page2 = readDump(out, "page2.txt");
    EXPECT_EQ(page2.rows[0], "         RS-44 *  9         CAS 9 * 10") << page2.all();
    EXPECT_EQ(page2.text(1, 2, 80), std::string(80, ' '));

    const DumpedScreen tracking = readDump(out, "tracking.txt");
    EXPECT_EQ(tracking.text(5, 13, 9), " 1. AO 7 ") << tracking.all();
    EXPECT_TRUE(data.directory.exists("AO_7.NXT"));
    EXPECT_TRUE(logLines(run.log, "bell").empty());
}

}  // namespace
}  // namespace kiertola::testing
