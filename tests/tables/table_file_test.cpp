/*
 * Checks the parts of the table viewer that need no screen: splitting a table's bytes into lines,
 * recognising header and date lines, cutting out a page, moving the page window, and laying out
 * the list of tables. The text and paging tests work on bytes and numbers in memory; the listing
 * and page length tests write files into a temporary directory. Line numbers count from 1, and a
 * page of length 22 covers 23 file lines, the first line and the 22 after it.
 */
#include "tables/table_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_lines.h"
#include "tables/table_list.h"
#include "tables/table_paging.h"
#include "support/fixtures.h"
#include "support/pass_table_text.h"

namespace kiertola::tables {
namespace {

using testing::passTableText;

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Each line is copied into a string, because the views point into bytes, which is gone when this
// returns. Returning true lets the reading go on to the next line.
std::vector<std::string> linesOf(const std::string& text, std::size_t length = 80) {
    std::vector<std::string> lines;
    const auto bytes = bytesOf(text);
    platform::forEachTextLine(bytes, length, [&](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    return lines;
}


using Lines = std::vector<std::string>;

TEST(TableText, LinesEndAtCrLfLfOrCrAndTheTextAtCtrlZ) {
    EXPECT_EQ(linesOf("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(linesOf("a\n\nb\n"), (Lines{"a", "", "b"}));
    EXPECT_EQ(linesOf("no end"), (Lines{"no end"}));
    EXPECT_EQ(linesOf("x\x1ay\n"), (Lines{"x"}));
    EXPECT_EQ(linesOf(""), (Lines{}));
    // The first CR ends one empty line and the CR LF pair ends the second: a CR followed directly
    // by an LF is one line end, not two.
    EXPECT_EQ(linesOf("\r\r\n"), (Lines{"", ""}));
    // A line over the length is cut, and its other 120 characters are dropped, not carried over to
    // a line of their own.
    EXPECT_EQ(linesOf(std::string(200, 'x') + "\nnext", 80), (Lines{std::string(80, 'x'), "next"}));
}

TEST(TableText, HeaderAndDateLines) {
    // UTC has to start at the second character, whatever the first one is.
    EXPECT_TRUE(isHeaderLine(" UTC    Az"));
    EXPECT_TRUE(isHeaderLine("xUTC"));
    EXPECT_FALSE(isHeaderLine("UTC  "));
    EXPECT_FALSE(isHeaderLine(" UT"));
    struct Case {
        const char* line;
        bool matches;  // 7 December
    };
    // The day is padded with a blank, so 07 does not match, and the two characters right after the
    // first asterisk must be the day: 17 and a second asterisk both fail. Dashes are needed before
    // the asterisk. The year may be missing, and the character between day and month is not
    // compared, so 7x12 matches.
    const Case cases[] = {
        {"------ * 7.12.1994 ------", true},  {"--* 7.12.", true},       {"--*07.12.1994", false},
        {"------ * 7.11.1994 ------", false}, {"* 7.12. no dashes", false}, {"-- * 7.1", false},
        {"-- *17.12.", false},                {"-- * 7x12", true},        {"-- ** 7.12.", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isDateLineFor(c.line, 7, 12), c.matches) << c.line;
}

TEST(TableText, TheScanCountsLinesFindsTodayAndKeepsTheLastHeader) {
    const std::string text = passTableText(100, {{30, "---- *19.11.2026 ----"}, {40, "---- *20.11.2026 ----"},
                                         {60, "---- *20.11.2026 ----"}, {70, " UTC second header"}});
    const TableScan scan = scanTable(bytesOf(text), 20, 11);
    EXPECT_EQ(scan.lineCount, 100);
    EXPECT_EQ(scan.todayLine, 40);
    EXPECT_EQ(scan.headerLine, " UTC second header");
    EXPECT_FALSE(scanTable(bytesOf(text), 21, 11).todayLine);
    // Bytes of any value and no line end at the close.
    const TableScan binary = scanTable(bytesOf(std::string("\x07\x08\xff\x00--*20.11", 12)), 20, 11);
    // The length 12 is passed because the text holds a zero byte, at which a plain C string would
    // end: four odd bytes, two dashes, the asterisk and 20.11.
    EXPECT_EQ(binary.lineCount, 1);
    EXPECT_EQ(binary.todayLine, 1);
}

TEST(TableText, APageShowsItsWindowWithoutHeaderLines) {
    const auto bytes = bytesOf(passTableText(100, {{45, " UTC header again"}}));
    const auto page = pageLines(bytes, 39, 22, 100);
    ASSERT_EQ(page.size(), 22u);  // 39 to 61, less the header line 45
    EXPECT_EQ(page.front(), "line 39");
    EXPECT_EQ(page[6], "line 46");
    EXPECT_EQ(page.back(), "line 61");
    // Read only up to lastRead; before line 1 the page shows fewer lines.
    EXPECT_EQ(pageLines(bytes, 39, 22, 50).back(), "line 50");
    const auto top = pageLines(bytes, -2, 22, 22);
    ASSERT_EQ(top.size(), 19u);  // lines 1, 3..20 (2 is the header)
    EXPECT_EQ(top.front(), " SO-50 Helsinki");
    EXPECT_TRUE(pageLines(bytes, -30, 22, 22).empty());
    // Control bytes become the CP437 middle dot, so they cannot move the cursor or ring; tab and
    // 0xff stay. The literal is split after \x07 because the b would otherwise be read as a hex
    // digit.
    EXPECT_EQ(shownLine("a\x07" "b\x08\x0d\x0a\x09\xff"), "a\xfa" "b\xfa\xfa\xfa\x09\xff");
}

// A page key moves by 21 lines, so two of the 23 lines stay in view: 39 to 61 is followed by 60 to
// 82. PageDown stops at 77 and PageUp at 1, while Down goes on to 78 and Up may pass below 1.
// lastRead is firstLine + 22 after a move, but not less than 22, as -4 shows.
TEST(TablePaging, EachKeyMovesTheWindowWithinItsLimits) {
    struct Case {
        PageWindow from;
        PageKey key;
        PageWindow to;
    };
    // 100 lines, 22 a page.
    const Case cases[] = {
        {{39, 100}, PageKey::Down, {40, 62}},     {{78, 100}, PageKey::Down, {78, 100}},
        {{39, 100}, PageKey::Up, {38, 60}},       {{1, 23}, PageKey::Up, {0, 22}},
        {{-3, 22}, PageKey::Up, {-4, 22}},        {{39, 100}, PageKey::PageDown, {60, 82}},
        {{70, 92}, PageKey::PageDown, {77, 99}},  {{77, 99}, PageKey::PageDown, {77, 99}},
        {{39, 100}, PageKey::PageUp, {18, 40}},   {{10, 32}, PageKey::PageUp, {1, 23}},
    };
    for (const Case& c : cases) {
        const PageWindow to = movePage(c.from, c.key, 100, 22);
        EXPECT_EQ(to.firstLine, c.to.firstLine) << c.from.firstLine << " key " << static_cast<int>(c.key);
        EXPECT_EQ(to.lastRead, c.to.lastRead) << c.from.firstLine << " key " << static_cast<int>(c.key);
    }
    EXPECT_EQ(pagingKeyOf(platform::scan::PageDown), PageKey::PageDown);
    EXPECT_EQ(pagingKeyOf(platform::scan::F9), std::nullopt);
}

TEST(TableList, EntriesThreeToARowWithTheirDates) {
    const TableEntry entry{"XY13.LOC", {1994, 3, 5, 12, 0, 0}};
    // Name and date text together fill 26 characters, here 13 + 13 and for the long name 17 + 9.
    // The name is cut at 12 characters, and a one-digit year is padded with a blank, not a zero.
    const EntryTexts texts = entryTexts(1, entry);
    EXPECT_EQ(texts.numberAndName, "No 1 XY13.LOC");
    EXPECT_EQ(texts.date, "     05.03.94");
    const EntryTexts longName = entryTexts(12, {"ABCDEFGHIJKLMNOP.LOC", {2005, 11, 20, 0, 0, 0}});
    EXPECT_EQ(longName.numberAndName, "No12 ABCDEFGHIJKL");
    EXPECT_EQ(longName.date, " 20.11. 5");
    const int columns[] = {1, 28, 55, 1}, rows[] = {4, 4, 4, 5};
    for (std::size_t n = 1; n <= 4; ++n) {
        EXPECT_EQ(entryColumn(n), columns[n - 1]);
        EXPECT_EQ(entryRow(n), rows[n - 1]);
    }
}

TEST(TableList, RegularFilesInNameOrderFiftyAtMost) {
    testing::TempDirectory dir;
    for (int n = 1; n <= 53; ++n) dir.writeText("T" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".LOC", "");
    // Both names sort before T01.LOC, so a directory or a link let through would show up as the
    // first entry as well as in the count.
    std::filesystem::create_directory(dir / "A.LOC");
    std::filesystem::create_symlink(dir / "T01.LOC", dir / "B.LOC");
    const TableListing listing = listTables(platform::Files(dir.path()));
    EXPECT_FALSE(listing.unreadable);
    EXPECT_EQ(listing.list.found, 53u);
    ASSERT_EQ(listing.list.entries.size(), 50u);
    EXPECT_EQ(listing.list.entries.front().name, "T01.LOC");
    EXPECT_EQ(listing.list.entries.back().name, "T50.LOC");
}

TEST(TableList, PageLengthFromRecordOneOfLocsats) {
    testing::TempDirectory dir;
    platform::Files files(dir.path());
    EXPECT_EQ(readTablePageLength(files).error().fault, data::FileFault::Missing);
    std::vector<testing::RecordBuilder> records(2, testing::RecordBuilder(22));
    // Record 0 holds a different value to show that record 1 is the one read: 19 + 3 gives 22,
    // where record 0 would give 43.
    records[0].int16(18, 40);
    records[1].int16(18, 19);
    dir.write("LOCSATS.DTA", testing::concatenate(records));
    EXPECT_EQ(readTablePageLength(files)->lines, 22);
    EXPECT_FALSE(readTablePageLength(files)->fault);
    dir.write("LOCSATS.DTA", records[0].bytes());
    EXPECT_EQ(readTablePageLength(files).error().fault, data::FileFault::TooShort);
}

// A page needs a table line: a tableLines below 1 gives the default page of
// 22 lines and says why; from 1 on every value is a page length.
TEST(TableList, ATableLinesBelowOneGivesTheDefaultPageAndItsReason) {
    // The page length is tableLines + 3, so the largest 16-bit value gives 32770, which no longer
    // fits in 16 bits. 0 and -2 would still add up to 3 and 1, yet they get the default.
    const struct {
        int tableLines;
        int pageLength;
        const char* fault;  // nullptr: none
    } cases[] = {
        {1, 4, nullptr},
        {32767, 32770, nullptr},
        {0, 22, "LOCSATS.DTA: tietue 1, tableLines = 0, sallittu 1 .. 32767; sivun pituus 22"},
        {-2, 22, "LOCSATS.DTA: tietue 1, tableLines = -2, sallittu 1 .. 32767; sivun pituus 22"},
        {-32768, 22, "LOCSATS.DTA: tietue 1, tableLines = -32768, sallittu 1 .. 32767; sivun pituus 22"},
    };
    for (const auto& c : cases) {
        testing::TempDirectory dir;
        std::vector<testing::RecordBuilder> records(2, testing::RecordBuilder(22));
        records[1].int16(18, c.tableLines);
        dir.write("LOCSATS.DTA", testing::concatenate(records));
        const auto length = readTablePageLength(platform::Files(dir.path()));
        ASSERT_FALSE(length.isError());
        EXPECT_EQ(length->lines, c.pageLength) << c.tableLines;
        EXPECT_EQ(length->fault.value_or("(none)"), c.fault ? c.fault : "(none)") << c.tableLines;
    }
}

}  // namespace
}  // namespace kiertola::tables
