// F9 through a whole run: from the tracking screen to the pass tables, paging
// through two of them, and back to the map with the tracking going on.

#include <gtest/gtest.h>

#include <string>

#include "e2e/tracking_runs.h"

namespace kiertola::testing {
namespace {

// Line n is "SO-50 line n" (or AO-7's) except the column header at line 2
// and the date lines given.
std::string table(const std::string& name, int count, const std::vector<std::pair<int, std::string>>& dateLines) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        std::string line = n == 2 ? " UTC    Az    El   " + name : name + " line " + std::to_string(n);
        for (const auto& [at, date] : dateLines)
            if (at == n) line = date;
        text += line + "\r\n";
    }
    return text;
}

TEST(TableViewerRuns, F9PagesThroughTwoTablesAndReturnsToTheMap) {
    TrackingData data;
    data.directory.writeText("SO-50.LOC", table("SO-50", 100, {{20, "--- *11.11.2026 ---"}, {40, "--- *12.11.2026 ---"}}));
    data.directory.writeText("AO-7.LOC", table("AO-7", 30, {{3, "--- *12.11.2026 ---"}}));
    TempDirectory out;
    const std::string script = std::string(kToChoice) + chooseOne(1) + "wait \"AOS: UTC\"\nkey F9\n" +
                               "wait \"tai 0 \"\n" + dumpLine(out, "list.txt") + "type 2\nwait \"SO-50 line 39\"\n" +
                               dumpLine(out, "so50.txt") + "key PgDn\nsleep 0.1\n" + dumpLine(out, "so50-pgdn.txt") +
                               "key Esc\nwait \"Uusi lukeminen\"\nkey k\nwait \"tai 0 \"\ntype 1\n" +
                               "wait \"AO-7 line 4\"\nkey Up\nkey Up\nsleep 0.1\n" + dumpLine(out, "ao7-up.txt") +
                               "key Esc\nwait \"Uusi lukeminen\"\nkey e\nwait \"KIERTOLA VIRTA\"\nwait \"AOS: UTC\"\n";
    RunSettings settings;
    settings.clock = "2026-11-12T12:00:00";
    settings.parameters = {"s"};
    settings.script = script;
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();

    const DumpedScreen list = readDump(out, "list.txt");
    EXPECT_EQ(list.rows[1], "Hakemistossa ovat seuraavat paikannustiedostot:");
    EXPECT_EQ(list.text(1, 4, 13), "No 1 AO-7.LOC");
    EXPECT_EQ(list.text(28, 4, 14), "No 2 SO-50.LOC");
    const DumpedScreen so50 = readDump(out, "so50.txt");
    EXPECT_EQ(so50.rows[0], " UTC    Az    El   SO-50");
    EXPECT_EQ(so50.rows[1], "SO-50 line 39");
    EXPECT_EQ(so50.rows[2], "--- *12.11.2026 ---");
    EXPECT_EQ(so50.rows[23], "SO-50 line 61");
    const DumpedScreen pgdn = readDump(out, "so50-pgdn.txt");
    EXPECT_EQ(pgdn.rows[1], "SO-50 line 60");
    EXPECT_EQ(pgdn.rows[23], "SO-50 line 82");
    // AO-7's page starts at line 2 (the header, not shown); two lines up the
    // page shows one line fewer, and the rows below keep what they showed.
    const DumpedScreen up = readDump(out, "ao7-up.txt");
    EXPECT_EQ(up.rows[0], " UTC    Az    El   AO-7");
    EXPECT_EQ(up.rows[1], "AO-7 line 1");
    EXPECT_EQ(up.rows[2], "--- *12.11.2026 ---");

    // Back on the map, the tracking going on: the station disc, the title and
    // the satellite's texts.
    const ScreenCapture& screen = run.screen;
    ASSERT_EQ(screen.mode, platform::VideoMode::Graphics);
    EXPECT_EQ(screen.text(5, 13, 8), " 1. ISS ") << screen.dump();
    EXPECT_EQ(screen.text(53, 13, 16), " KIERTOLA VIRTA ");
    EXPECT_EQ(screen.text(1, 3, 2), "El");
    bool station = false;
    for (int x = 0; x < 640 && !station; ++x)
        for (int y = 48; y < 210 && !station; ++y) station = screen.pixel(x, y) == 12;
    EXPECT_TRUE(station);
    // The map and its frame where they were built, in the map's viewport:
    // the frame's top line on screen row 49 from x 21 to 621 (but where the
    // two meridians cross it), its left and right lines on columns 21 and
    // 621, nothing of it a pixel up or left.
    int topLine = 0;
    for (int x = 21; x <= 621; ++x) {
        topLine += screen.pixel(x, 49) == 11;
        EXPECT_NE(screen.pixel(x, 48), 11) << x;
    }
    EXPECT_EQ(topLine, 601 - 2);
    for (int y = 49; y <= 205; ++y) {
        EXPECT_EQ(screen.pixel(21, y), 11) << y;
        EXPECT_EQ(screen.pixel(621, y), 11) << y;
        EXPECT_NE(screen.pixel(20, y), 11) << y;
    }
}

}  // namespace
}  // namespace kiertola::testing
