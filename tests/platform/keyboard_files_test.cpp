/*
 * Checks how the emulated PC takes keys, parses typed numbers, handles files by DOS-style names
 * and converts text to code page 437. The keyboard tests attach a headless host to a Pc and push
 * keys in directly. Each file test builds its own scratch directory, points a Files at it and
 * compares what Files reports with what is really on the disk. Names passed to Files match
 * regardless of case, while paths built from the directory itself are exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <sys/time.h>

#include "frontends/headless/headless_host.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
#include "support/fixtures.h"

namespace kiertola::platform {
namespace {

// An extended key has character 0 and takes two reads, 0 and then the scan code (68 for F10).
// Between the two, keyPressed must stay true, or a caller polling it would leave the second half
// behind. 'k' takes a single read.
TEST(Keyboard, ExtendedKeyGivesZeroThenItsScanCode) {
    frontends::headless::HeadlessHost host({});
    Pc pc(host);
    host.attach(pc);
    ASSERT_TRUE(pc.keyboard.push({0, scan::F10}));
    ASSERT_TRUE(pc.keyboard.push({'k', 0}));
    EXPECT_TRUE(pc.keyboard.keyPressed());
    EXPECT_EQ(pc.keyboard.readKey(), 0);
    EXPECT_TRUE(pc.keyboard.keyPressed());
    EXPECT_EQ(pc.keyboard.readKey(), 68);
    EXPECT_EQ(pc.keyboard.readKey(), 'k');
}

// The sixteenth key is refused and push reports it by returning false.
TEST(Keyboard, BufferHoldsFifteenKeys) {
    frontends::headless::HeadlessHost host({});
    Pc pc(host);
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(pc.keyboard.push({'a', 0}));
    EXPECT_FALSE(pc.keyboard.push({'b', 0}));
}

// An empty optional means the text was refused. Blanks around a number are allowed, but trailing
// letters, an unfinished exponent and a double sign are not.
TEST(Keyboard, NumbersAreParsedOrRefused) {
    struct Case {
        const char* text;
        std::optional<double> real;
        std::optional<int> integer;
    };
    // Integers have the 16-bit range, so -32768 passes and 32768 is valid only as a real. "1E2" is
    // no integer although its value is whole, and "1e999" is refused because it overflows a
    // double.
    const Case cases[] = {
        {"5", 5.0, 5},        {"  -7 ", -7.0, -7},      {"60.2", 60.2, std::nullopt},
        {"+3", 3.0, 3},       {".5", 0.5, std::nullopt}, {"1E2", 100.0, std::nullopt},
        {"", std::nullopt, std::nullopt},     {"abc", std::nullopt, std::nullopt},
        {"5x", std::nullopt, std::nullopt},   {"1e", std::nullopt, std::nullopt},
        {"32768", 32768.0, std::nullopt},     {"-32768", -32768.0, -32768},
        {"+-1", std::nullopt, std::nullopt},  {"1e999", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseReal(c.text), c.real) << c.text;
        EXPECT_EQ(parseInteger(c.text), c.integer) << c.text;
    }
}

// A slash makes a name unfindable, also when it is part of a satellite's name as in XY-10/11.
TEST(Files, NamesAreFoundRegardlessOfCaseButOnlyInsideTheDirectory) {
    testing::TempDirectory dir;
    dir.writeText("radat.sat", "x");
    dir.writeText("AO-7com.dta", "y");
    Files files(dir.path());
    EXPECT_TRUE(files.find("RADAT.SAT"));
    EXPECT_TRUE(files.find("AO-7COM.DTA"));
    EXPECT_FALSE(files.find("../radat.sat"));
    EXPECT_FALSE(files.find("XY-10/11com.dta"));
    EXPECT_FALSE(files.find(".."));
    EXPECT_FALSE(files.read("MISSING.DTA"));
    EXPECT_EQ(files.read("Radat.Sat")->size(), 1u);
}

TEST(Files, WildcardMatchingAndDeletion) {
    testing::TempDirectory dir;
    dir.writeText("A.NXT", "");
    dir.writeText("b.nxt", "");
    dir.writeText("C.LOC", "");
    std::filesystem::create_directory(dir / "D.NXT");
    Files files(dir.path());
    // Matches come in byte order, capitals before small letters, so b.nxt follows D.NXT.
    // Directories are listed too, so a caller that deletes matches must expect remove to refuse
    // some.
    EXPECT_EQ(files.match("*.NXT"), (std::vector<std::string>{"A.NXT", "D.NXT", "b.nxt"}));
    EXPECT_EQ(files.match("?.LOC"), (std::vector<std::string>{"C.LOC"}));
    EXPECT_TRUE(files.remove("A.NXT"));
    EXPECT_FALSE(dir.exists("A.NXT"));
    EXPECT_FALSE(files.remove("D.NXT"));  // a directory is not deleted
    // POSIX lets a read-only file be unlinked when its directory is writable, so the refusal has
    // to come from a check of the file's own mode.
    chmod((dir / "b.nxt").c_str(), 0444);
    EXPECT_FALSE(files.remove("B.NXT"));  // nor a read-only file
    EXPECT_TRUE(dir.exists("b.nxt"));
}

// A link goes as a file does, dangling or not, and what it points to stays;
// a directory, a read-only file and anything outside the directory stay.
TEST(Files, AWritableFileOrALinkIsRemovedAndNothingBehindIt) {
    testing::TempDirectory dir;
    dir.writeText("A.NXT", "");
    dir.writeText("KEEP.TXT", "kept");
    dir.writeText("RO.NXT", "");
    chmod((dir / "RO.NXT").c_str(), 0444);
    std::filesystem::create_directory(dir / "D.NXT");
    dir.writeText("D.NXT/INSIDE.NXT", "");
    std::filesystem::create_symlink(dir / "KEEP.TXT", dir / "L.NXT");
    std::filesystem::create_symlink(dir / "GONE.TXT", dir / "DANGLING.NXT");
    std::filesystem::create_symlink(dir / "D.NXT", dir / "TODIR.NXT");
    Files files(dir.path());

    // The kind is that of the entry itself; links are not followed, so even a dangling one is not
    // Missing.
    EXPECT_EQ(files.entryKind("a.nxt"), EntryKind::RegularFile);
    EXPECT_EQ(files.entryKind("D.NXT"), EntryKind::Directory);
    EXPECT_EQ(files.entryKind("L.NXT"), EntryKind::SymbolicLink);
    EXPECT_EQ(files.entryKind("DANGLING.NXT"), EntryKind::SymbolicLink);
    EXPECT_EQ(files.entryKind("NONE.NXT"), EntryKind::Missing);

    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {"a.nxt", true},          {"L.NXT", true},  {"dangling.nxt", true}, {"TODIR.NXT", true},
        {"RO.NXT", false},        {"D.NXT", false}, {"NONE.NXT", false},    {"../KEEP.TXT", false},
    };
    for (const auto& c : cases) EXPECT_EQ(files.removeFileOrLink(c.name), c.removed) << c.name;
    // symlink_status looks at the link itself. A plain exists would follow DANGLING.NXT to its
    // absent target and pass even if the link were still there.
    for (const char* gone : {"A.NXT", "L.NXT", "DANGLING.NXT", "TODIR.NXT"})
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / gone))) << gone;
    EXPECT_TRUE(dir.exists("RO.NXT"));
    // TODIR.NXT pointed to this directory, so its contents show that only the link went.
    EXPECT_TRUE(dir.exists("D.NXT/INSIDE.NXT"));
    EXPECT_EQ(dir.readText("KEEP.TXT"), "kept");
}

TEST(Files, AnEmptyFileIsPutInPlaceWholeUnderItsExactName) {
    testing::TempDirectory dir;
    dir.writeText("SO-50.NXT", "old contents");
    dir.writeText("TARGET.TXT", "kept");
    std::filesystem::create_symlink(dir / "TARGET.TXT", dir / "LINK.NXT");
    std::filesystem::create_directory(dir / "DIR.NXT");
    Files files(dir.path());

    ASSERT_TRUE(files.createEmptyFile("SO-50.NXT"));
    EXPECT_EQ(dir.readText("SO-50.NXT"), "");
    ASSERT_TRUE(files.createEmptyFile("LINK.NXT"));  // the link is replaced, its target kept
    EXPECT_EQ(files.entryKind("LINK.NXT"), EntryKind::RegularFile);
    EXPECT_EQ(dir.readText("TARGET.TXT"), "kept");
    EXPECT_FALSE(files.createEmptyFile("DIR.NXT"));
    EXPECT_FALSE(files.createEmptyFile("XY-10/11.NXT"));
    EXPECT_EQ(files.entryKind("DIR.NXT"), EntryKind::Directory);
    // Nothing temporary is left behind, whether the file was made or not.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no specified order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"DIR.NXT", "LINK.NXT", "SO-50.NXT", "TARGET.TXT"}));
}

TEST(Files, WriteCreatesAndReplacesAndStampsAreLocalTime) {
    testing::TempDirectory dir;
    Files files(dir.path());
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(files.write("SO-50.NXT", bytes));
    // The other spelling replaces the same file and leaves its name on disk unchanged, which the
    // exact path given to utimes below relies on.
    ASSERT_TRUE(files.write("so-50.nxt", std::vector<std::uint8_t>{}));
    EXPECT_EQ(files.match("*.NXT").size(), 1u);
    EXPECT_TRUE(files.read("SO-50.NXT")->empty());
    std::tm when{};
    // tm counts years from 1900 and months from 0, so 94 and 2 are March 1994. With tm_isdst at
    // -1, mktime works out itself whether summer time applies.
    when.tm_year = 94;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 12;
    when.tm_isdst = -1;
    const std::time_t stamp = std::mktime(&when);
    const timeval times[2] = {{stamp, 0}, {stamp, 0}};
    ASSERT_EQ(utimes((dir / "SO-50.NXT").c_str(), times), 0);
    const auto date = files.dateStamp("SO-50.NXT");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->year, 1994);
    EXPECT_EQ(date->month, 3);
    EXPECT_EQ(date->day, 7);
}

TEST(Cp437, LiteralsAndRoundTrip) {
    EXPECT_EQ("äöåÄÖÅ"_cp, "\x84\x94\x86\x8E\x99\x8F");
    EXPECT_EQ("↑↓"_cp, "\x18\x19");
    // The euro sign has no place in the code page and becomes a question mark.
    EXPECT_EQ(toCp437("Tämä €"), "T\x84m\x84 ?");
    // Byte 0x18 comes back as the arrow it shows on screen, not as a control character.
    EXPECT_EQ(toUtf8("T\x84m\x84\x18"), "Tämä↑");
}

}  // namespace
}  // namespace kiertola::platform
