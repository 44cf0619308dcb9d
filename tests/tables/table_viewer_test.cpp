/*
 * Runs the whole table viewer on a headless PC and judges it by its screen. Each test writes
 * tables into dir, gives the viewer a script of waits, keys and screen dumps, and compares the
 * dumps, the final screen, the log or the exit code. The scripts follow the viewer's own path: the
 * list with its question, a page of the chosen table, then the question about a new reading, which
 * leads back to the list or out. A script has to wait for the text of each stage before it sends
 * the keys meant for it.
 */
#include "tables/table_viewer.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/fixtures.h"
#include "support/pass_table_text.h"
#include "support/tracker_harness.h"

namespace kiertola::tables {
namespace {

using testing::passTableText;
using testing::TempDirectory;
using testing::TrackerHarness;

// The harness clock is 20 November 2026.

void stamp(const TempDirectory& dir, const std::string& name, int year, int month, int day) {
    // tm counts years from 1900 and months from 0. Noon keeps the date clear of a day's ends, and
    // tm_isdst -1 lets mktime find out whether summer time applies.
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = 12;
    when.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&when);
    // The first time is the access time, the second the modification time; both get the same
    // instant.
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimes((dir / name).c_str(), times), 0);
}

class TableViewerTest : public ::testing::Test {
protected:
    // The harness stays in the fixture after the run, so a test can still look at the final
    // screen, the clock and the log. An empty result means that the viewer returned by itself; a
    // number is the exit code of a program end.
    std::optional<int> browse(const std::string& script) {
        harness = std::make_unique<TrackerHarness>(dir, script);
        harness->tracker().pc.video.setTextMode();
        return harness->run(browseTables);
    }
    std::string dumpTo(const char* name) const { return "dump " + (out / name).string() + "\n"; }
    // The rows count from 0, while harness->text and harness->cell count from 1: rows[3] is screen
    // row 4.
    std::vector<std::string> dumped(const char* name) const {
        std::vector<std::string> rows;
        std::ifstream in(out / name);
        for (std::string row; std::getline(in, row);) rows.push_back(row);
        return rows;
    }
    // The dumps go to a directory of their own, apart from the data directory whose files the
    // viewer lists. Both are declared before the harness, so they outlive it.
    TempDirectory dir, out;
    std::unique_ptr<TrackerHarness> harness;
};

TEST_F(TableViewerTest, WithoutTablesANoticeForFourSeconds) {
    std::filesystem::create_directory(dir / "NOT.LOC");  // a directory is no table
    ASSERT_EQ(browse("wait \"LISTAAJA\"\n" + dumpTo("notice.txt")), std::nullopt);
    const auto rows = dumped("notice.txt");
    EXPECT_EQ(rows[1], "         Ei Seurantatiedostoja *.LOC");
    EXPECT_EQ(rows[3], "         Laadi ohjelmalla LISTAAJA.EXE");
    // The time is virtual, so it can be compared exactly: the notice goes away after four seconds
    // without a key, and nothing else takes time.
    EXPECT_EQ(harness->elapsedMilliseconds(), 4000);
    EXPECT_NE(harness->log().find("bell"), std::string::npos);
}

TEST_F(TableViewerTest, TheListAndAQuestionAskedUntilANumberOfTheList) {
    for (const char* name : {"XY13.LOC", "AO-7.LOC", "SO-50.LOC", "ZZ.LOC"}) dir.writeText(name, "");
    stamp(dir, "XY13.LOC", 1994, 3, 5);
    // With four tables, 12345, 5, -1 and x are all refused and the question is asked again; 0 ends
    // the viewer. The short sleep lets the viewer deal with 12345 before the second dump is taken.
    const std::string script = "wait \"tai 0 \"\n" + dumpTo("list.txt") + "type 12345\nsleep 0.1\n" + dumpTo("again.txt") +
                               "type 5\ntype -1\ntype x\ntype 0\n";
    ASSERT_EQ(browse(script), std::nullopt) << harness->dump();
    const auto rows = dumped("list.txt");
    EXPECT_EQ(rows[1], "Hakemistossa ovat seuraavat paikannustiedostot:");
    EXPECT_EQ(rows[3].substr(0, 55).substr(0, 13), "No 1 AO-7.LOC");
    EXPECT_EQ(harness->text(28, 4, 14), "No 2 SO-50.LOC");
    // The tables are numbered in name order, so XY13.LOC, written first, is the third.
    EXPECT_EQ(harness->text(55, 4, 26), "No 3 XY13.LOC     05.03.94");
    EXPECT_EQ(harness->text(1, 5, 11), "No 4 ZZ.LOC");
    EXPECT_EQ(harness->cell(1, 4).foreground, 11);
    // Column 69 belongs to the date text: the entry starts at 55, its 13 characters end at 67, and
    // the blanks that lead up to the date start at 68.
    EXPECT_EQ(harness->cell(69, 4).foreground, 14);
    EXPECT_EQ(rows[6], "Paluu seurantaan antamalla 0.  Lukemisen lopetus painikkeella <Esc>");
    EXPECT_EQ(rows[7], "Selaa taulukkoa painikkeilla <PgDn>, <PgUp> tai nuolinpainikkeilla ↓ ↑");
    EXPECT_EQ(rows[8], "Anna luettavan tiedoston No tai 0");
    // The row holds the bare question again, so the refused answer has been wiped from the screen.
    EXPECT_EQ(dumped("again.txt")[8], "Anna luettavan tiedoston No tai 0");
}

// Names of every length in every column: each entry and its date stay in
// the entry's own columns, a blank before the next, the third within the
// screen; a long name is cut, its date whole.
TEST_F(TableViewerTest, EveryEntryAndItsDateStayInsideItsColumn) {
    // Each listed text is 26 characters long. In the third column it runs from 55 to 80, the last
    // column of the screen, so one character more would wrap.
    const struct {
        const char* name;
        const char* listed;  // the whole entry
    } cases[] = {
        {"A.LOC", "No 1 A.LOC        31.12.26"},
        {"B2345678.LOC", "No 2 B2345678.LOC 31.12.26"},
        {"C-LONGERNAME.LOC", "No 3 C-LONGERNAME 31.12.26"},
        {"D-LONGNAME1.LOC", "No 4 D-LONGNAME1. 31.12.26"},
        {"E-LONGERNAME.LOC", "No 5 E-LONGERNAME 31.12.26"},
        {"F-LONGERNAMES.LOC", "No 6 F-LONGERNAME 31.12.26"},
    };
    for (const auto& c : cases) {
        dir.writeText(c.name, "");
        stamp(dir, c.name, 2026, 12, 31);
    }
    ASSERT_EQ(browse("wait \"tai 0 \"\n" + dumpTo("list.txt") + "type 0\n"), std::nullopt);
    const auto rows = dumped("list.txt");
    for (std::size_t n = 1; n <= std::size(cases); ++n) {
        // Entry 6, for example, has column 1 + 27 * 2 = 55 and row 4 + 5 / 3 = 5.
        const int column = 1 + 27 * static_cast<int>((n - 1) % 3);
        const int row = 4 + static_cast<int>((n - 1) / 3);
        const std::string listed = cases[n - 1].listed;
        EXPECT_EQ(harness->text(column, row, static_cast<int>(listed.size())), listed) << harness->dump();
        if (column > 1) {
            EXPECT_EQ(harness->text(column - 1, row, 1), " ") << n;
        }
    }
    EXPECT_EQ(rows[3].size(), 80u);
    EXPECT_EQ(rows[4].size(), 80u);
    EXPECT_EQ(rows[5], "") << "nothing wraps onto the next row";
}

TEST_F(TableViewerTest, MoreThanFiftyTablesListTheFirstFiftyAndSaySo) {
    for (int n = 1; n <= 52; ++n) dir.writeText("T" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".LOC", "");
    // Table 51 exists but is not in the list, so its number is refused like one that is too large,
    // and 0 is still needed to leave.
    ASSERT_EQ(browse("wait \"tai 0 \"\n" + dumpTo("list.txt") + "type 51\ntype 0\n"), std::nullopt);
    const auto rows = dumped("list.txt");
    EXPECT_EQ(rows[2], "Taulukoita on 52, luettelossa 50 ensimmäistä");
    // Entry 50 is the second of its row: column 1 + 27 * (49 % 3) = 28, row 4 + 49 / 3 = 20.
    EXPECT_EQ(harness->text(28, 20, 12), "No50 T50.LOC");
    EXPECT_EQ(rows[23], "Anna luettavan tiedoston No tai 0");
}

TEST_F(TableViewerTest, PagesFromTodayAndBackThroughTheQuestion) {
    dir.writeText("SO-50.LOC", passTableText(100, {{20, "---- *19.11.2026 ----"}, {40, "---- *20.11.2026 ----"}}));
    // At the question F5 and x change nothing and k leads back to the list. The second reading is
    // left by a letter key instead of Esc, and a capital E ends the viewer as the small e does in
    // the other tests.
    const std::string script = "wait \"tai 0 \"\ntype 1\nwait \"line 39\"\n" + dumpTo("first.txt") + "key PgDn\n" +
                               "sleep 0.1\n" + dumpTo("pgdn.txt") + "key Down\nkey Down\nsleep 0.1\n" +
                               dumpTo("down.txt") + "key Esc\nwait \"Uusi lukeminen\"\nkey F5\nkey x\nkey k\n" +
                               "wait \"tai 0 \"\ntype 1\nwait \"line 39\"\nkey a\nkey b\nwait \"Uusi lukeminen\"\nkey E\n";
    ASSERT_EQ(browse(script), std::nullopt) << harness->dump();
    const auto first = dumped("first.txt");
    EXPECT_EQ(first[0], " UTC    Az    El");
    EXPECT_EQ(first[1], "line 39");
    EXPECT_EQ(first[2], "---- *20.11.2026 ----");
    EXPECT_EQ(first[23], "line 61");
    EXPECT_EQ(first[24], "");
    const auto pgdn = dumped("pgdn.txt");
    EXPECT_EQ(pgdn[1], "line 60");
    EXPECT_EQ(pgdn[23], "line 82");
    EXPECT_EQ(dumped("down.txt")[1], "line 62");
    EXPECT_EQ(harness->text(1, 1), "");  // the screen is clear when the viewer returns
}

TEST_F(TableViewerTest, ThePageOpensAtTheUtcDateOfTheClock) {
    // The tables' days are UTC days: the local date and hour less the clock
    // offset, across a day's and a year's end either way.
    struct Case {
        const char* clock;  // local
        int clockOffsetHours;
        const char* dateLine;
    };
    // The offset is subtracted from the local time: 01:00 less 2 h is 23:00 the day before, 23:30
    // with offset -3 is 02:30 the day after, and half past midnight on 1 January falls back to 31
    // December of the old year.
    const Case cases[] = {
        {"2026-11-20T12:00:00", 2, "---- *20.11.2026 ----"},
        {"2026-11-20T01:00:00", 2, "---- *19.11.2026 ----"},
        {"2026-11-20T23:30:00", -3, "---- *21.11.2026 ----"},
        {"2027-01-01T00:30:00", 2, "---- *31.12.2026 ----"},
    };
    dir.writeText("SO-50.LOC", passTableText(100, {{20, "---- *19.11.2026 ----"},
                                                   {40, "---- *20.11.2026 ----"},
                                                   {60, "---- *21.11.2026 ----"},
                                                   {80, "---- *31.12.2026 ----"}}));
    for (const Case& c : cases) {
        testing::HarnessSettings settings;
        settings.clock = c.clock;
        settings.script = "wait \"tai 0 \"\ntype 1\nwait \"---- *\"\n" + dumpTo("page.txt") + "key Esc\n" +
                          "wait \"Uusi lukeminen\"\nkey e\n";
        // browse() is not used here because the clock belongs to the harness settings and the
        // offset has to be set before the viewer runs.
        harness = std::make_unique<TrackerHarness>(dir.path(), settings);
        harness->tracker().config.clockOffsetHours = static_cast<std::int16_t>(c.clockOffsetHours);
        harness->tracker().pc.video.setTextMode();
        ASSERT_EQ(harness->run(browseTables), std::nullopt) << c.clock << harness->dump();
        // The page opens one line above the day it finds, so under the header and that line the
        // date stands in the third row.
        EXPECT_EQ(dumped("page.txt")[2], c.dateLine) << c.clock << " offset " << c.clockOffsetHours;
    }
}

TEST_F(TableViewerTest, ATableWithoutTodayNamesTheDay) {
    // One date has the right month and the wrong day, the other the right day and the wrong month;
    // neither may pass for 20 November.
    dir.writeText("AO-7.LOC", passTableText(30, {{5, "---- *19.11.2026 ----"}, {6, "---- *20.12.2026 ----"}}));
    const std::string script =
        "wait \"tai 0 \"\ntype 1\nwait \"Ei taulukkoa\"\n" + dumpTo("none.txt") + "key F1\nwait \"Uusi\"\nkey e\n";
    ASSERT_EQ(browse(script), std::nullopt) << harness->dump();
    EXPECT_EQ(dumped("none.txt")[1], "         Ei taulukkoa 20.11.");
}

TEST_F(TableViewerTest, LongLinesControlBytesAndNoLineEndAreShownSafely) {
    std::string text = passTableText(3, {}) + "---- *20.11.2026 ---- " + std::string(100, 'x') + "\r\n";
    text += std::string("bell\x07 back\x08 cr\rlf\n") + std::string(30, '\x01');
    for (int n = 0; n < 30; ++n) text += "\r\nrow " + std::to_string(n) + std::string(90, '=');
    text += "\r\nlast line without an end";
    dir.writeText("ODD.LOC", text);
    std::vector<testing::RecordBuilder> locsats(2, testing::RecordBuilder(22));
    locsats[1].int16(18, 40);  // 43 lines a page: more than the screen holds
    dir.write("LOCSATS.DTA", testing::concatenate(locsats));
    const std::string script = "wait \"tai 0 \"\ntype 1\nwait \"---- *20.11\"\n" + dumpTo("page.txt") +
                               "key Esc\nwait \"Uusi\"\nkey e\n";
    ASSERT_EQ(browse(script), std::nullopt) << harness->dump();
    const auto rows = dumped("page.txt");
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], " UTC    Az    El");
    EXPECT_EQ(rows[1], "line 3");
    // The dump is UTF-8, where one screen character can take several bytes; converted to CP437 it
    // has one byte for each column.
    EXPECT_EQ(platform::toCp437(rows[2]).size(), 80u);  // cut at the screen's edge
    EXPECT_EQ(rows[3], "bell· back· cr");
    EXPECT_EQ(rows[4], "lf");
    EXPECT_EQ(platform::toCp437(rows[24]).size(), 79u);  // the last row never scrolls
    // Byte 7 in the table is drawn as a dot and does not sound the bell.
    EXPECT_EQ(harness->log().find("bell"), std::string::npos);
}

// A page length LOCSATS.DTA cannot mean is told above the list, in light
// red, and the table is read a page of 22 lines at a time.
TEST_F(TableViewerTest, ATableLinesBelowOneIsToldAndThePageHasTheDefaultLength) {
    dir.writeText("AO-7.LOC", passTableText(100, {{40, "---- *20.11.2026 ----"}}));
    std::vector<testing::RecordBuilder> locsats(2, testing::RecordBuilder(22));
    locsats[1].int16(18, -5);
    dir.write("LOCSATS.DTA", testing::concatenate(locsats));
    const std::string script = "wait \"tai 0 \"\n" + dumpTo("list.txt") + "colors " + (out / "list.col").string() +
                               "\ntype 1\nwait \"line 39\"\n" +
                               dumpTo("page.txt") + "key Esc\nwait \"Uusi\"\nkey e\n";
    ASSERT_EQ(browse(script), std::nullopt) << harness->dump();
    const auto list = dumped("list.txt");
    // The message takes the top row, which the other lists leave free, so the heading stays in the
    // second row.
    EXPECT_EQ(list[0], "LOCSATS.DTA: tietue 1, tableLines = -5, sallittu 1 .. 32767; sivun pituus 22");
    EXPECT_EQ(list[1], "Hakemistossa ovat seuraavat paikannustiedostot:");
    const std::string colours = out.readText("list.col");
    // The colour dump has two characters for each cell and a line for each row, so these are the
    // first cells of the message and of the heading.
    EXPECT_EQ(colours.substr(0, 2), "C0");                   // light red on black
    EXPECT_EQ(colours.substr(colours.find('\n') + 1, 2), "E0");  // the list in yellow
    const auto page = dumped("page.txt");
    EXPECT_EQ(page[0], " UTC    Az    El");
    EXPECT_EQ(page[1], "line 39");
    EXPECT_EQ(page[23], "line 61");
}

TEST_F(TableViewerTest, ALocsatsFileWithoutRecordOneStopsTheViewer) {
    // 22 bytes make one whole record, record 0, while the page length is read from record 1. The
    // viewer ends the program with code 100, and the empty script shows that no answer is needed
    // for that.
    dir.write("LOCSATS.DTA", std::vector<std::uint8_t>(22, 0));
    dir.writeText("SO-50.LOC", "");
    EXPECT_EQ(browse(""), 100);
}

}  // namespace
}  // namespace kiertola::tables
