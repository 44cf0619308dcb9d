#include "data/element_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/fixtures.h"

namespace kiertola::data {
namespace {

// Each line is 69 characters long and ends in its checksum digit. Changing any digit here means
// working out that last one again, or the entries meant to be good will be refused.
const std::string kIssLine1 = "1 25544U 98067A   26315.85209533  .00008096  00000+0  15318-3 0  9995";
const std::string kIssLine2 = "2 25544  51.6324 289.3631 0007313  15.2015 344.9192 15.49321770594642";
const std::string kAo7Line1 = "1 07530U 74089B   26315.94032506 -.00000041  00000+0  36735-4 0  9992";
const std::string kAo7Line2 = "2 07530 101.9875 330.7132 0012130 208.4955 267.2325 12.53700540379033";
const std::string kSo50Line1 = "1 27607U 02058C   26315.81862307  .00001599  00000+0  20507-3 0  9999";
const std::string kSo50Line2 = "2 27607  64.5538  32.1248 0068174 235.1743 124.2938 14.83330953286358";

std::string threeEntries() {
    return elementLinesEntry("ISS", kIssLine1, kIssLine2) + elementLinesEntry("AO-7", kAo7Line1, kAo7Line2) +
           elementLinesEntry("SO-50", kSo50Line1, kSo50Line2);
}

// What an entry came to: its name, and the catalogue number of its set or
// the file line of its problem.
struct Expected {
    std::string name;
    std::string catalogNumber;  // empty: damaged
    // Counted from 1 through the whole file, not within the entry; not looked at when a catalogue
    // number is given.
    std::size_t problemLine = 0;
};

// A failed ASSERT leaves this helper but not the test that called it, so a caller looping over
// cases goes on to the next one.
void expectEntries(const ElementLines& lines, const std::vector<Expected>& expected) {
    ASSERT_EQ(lines.slots.size(), expected.size());
    for (std::size_t slot = 0; slot < expected.size(); ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const SlotLines& entry = lines.slots[slot];
        EXPECT_EQ(entry.name, expected[slot].name);
        EXPECT_EQ(entry.firstLine, 3 * slot + 1);
        if (expected[slot].catalogNumber.empty()) {
            EXPECT_FALSE(entry.set.has_value());
            ASSERT_TRUE(entry.problem.has_value());
            EXPECT_EQ(entry.problem->line, expected[slot].problemLine) << entry.problem->message;
        } else {
            // The message is streamed on failure alone, so the problem is not dereferenced when
            // the entry has its set.
            ASSERT_TRUE(entry.set.has_value()) << entry.problem->message;
            EXPECT_FALSE(entry.problem.has_value());
            EXPECT_EQ(entry.set->catalogNumber, expected[slot].catalogNumber);
        }
    }
}

TEST(ElementLines, EntriesBySlotWithTheirLinesAsWritten) {
    const ElementLines lines = elementLinesOf(threeEntries());
    expectEntries(lines, {{"ISS", "25544"}, {"AO-7", "07530"}, {"SO-50", "27607"}});
    EXPECT_EQ(lines.slots[1].set->line1, kAo7Line1);
    EXPECT_EQ(lines.slots[1].set->line2, kAo7Line2);
    // The epoch field 26315.85209533 is split into the year 26 and the day 315.85209533.
    EXPECT_DOUBLE_EQ(lines.slots[0].set->epochDay, 315.85209533);
    EXPECT_EQ(lines.slots[0].set->epochYear, 26);
}

TEST(ElementLines, ADamagedEntryKeepsTheSlotsOfTheOthers) {
    std::string badChecksum = kAo7Line1;
    // Index 68 is the 69th character, the checksum digit: 2 becomes 3 while the fields stay as
    // they were.
    badChecksum[68] = '3';
    std::string notANumber = kSo50Line2;
    // Overwrites the eight characters of the inclination, " 64.5538", with as many others, so the
    // later fields keep their columns.
    notANumber.replace(8, 8, " 64.5x38");
    const struct {
        std::string what;
        std::string text;
        std::vector<Expected> expected;
    } cases[] = {
        {"CR LF line ends, blank lines at the end",
         "ISS  \r\n" + kIssLine1 + "\r\n" + kIssLine2 + "\r\n\r\n\n",
         {{"ISS", "25544"}}},
        {"a checksum that does not add up",
         elementLinesEntry("ISS", kIssLine1, kIssLine2) + elementLinesEntry("AO-7", badChecksum, kAo7Line2) +
             elementLinesEntry("SO-50", kSo50Line1, kSo50Line2),
         {{"ISS", "25544"}, {"AO-7", "", 5}, {"SO-50", "27607"}}},
        {"a field that is no number, on line 2 of its set",
         elementLinesEntry("ISS", kIssLine1, kIssLine2) + elementLinesEntry("SO-50", kSo50Line1, notANumber),
         {{"ISS", "25544"}, {"SO-50", "", 6}}},
        {"the lines of an entry in the wrong order",
         elementLinesEntry("ISS", kIssLine2, kIssLine1) + elementLinesEntry("AO-7", kAo7Line1, kAo7Line2),
         {{"ISS", "", 2}, {"AO-7", "07530"}}},
        {"a blank line inside an entry: the entries after it are out of step",
         "ISS\n\n" + kIssLine1 + "\n" + kIssLine2 + "\nAO-7\n" + kAo7Line1 + "\n" + kAo7Line2 + "\n",
         {{"ISS", "", 3}, {kIssLine2, "", 6}, {kAo7Line2, "", 7}}},
        {"a file cut after the first line of an entry",
         elementLinesEntry("ISS", kIssLine1, kIssLine2) + "AO-7\n" + kAo7Line1 + "\n",
         {{"ISS", "25544"}, {"AO-7", "", 5}}},
        {"a name line only at the end", elementLinesEntry("ISS", kIssLine1, kIssLine2) + "AO-7",
         {{"ISS", "25544"}, {"AO-7", "", 4}}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectEntries(elementLinesOf(c.text), c.expected);
    }
}

TEST(ElementLines, NoMoreEntriesThanTheElementFileHasSlots) {
    std::string text;
    for (int n = 0; n < 60; ++n) text += elementLinesEntry("ISS-" + std::to_string(n), kIssLine1, kIssLine2);
    const ElementLines lines = elementLinesOf(text);
    // Of the 60 entries the first 49 are kept, slots 0 to 48, and the rest are dropped without a
    // problem. All carry the same set, so a repeated catalogue number is no reason to refuse one.
    ASSERT_EQ(lines.slots.size(), 49u);
    EXPECT_EQ(lines.slots.back().name, "ISS-48");
}

TEST(ElementLines, TheFileOfTheDataDirectoryOrWhyNot) {
    testing::TempDirectory directory;
    const platform::Files files(directory.path());
    const auto missing = readElementLines(files);
    ASSERT_TRUE(missing.isError());
    EXPECT_EQ(missing.error().fault, FileFault::Missing);
    EXPECT_EQ(missing.error().fileName, "RADAT.TLE");

    // Written in small letters, though the error above names RADAT.TLE: the file is found whatever
    // its case. The Files object is older than the file, so the directory has to be looked at when
    // reading.
    directory.writeText("radat.tle", threeEntries());
    const auto read = readElementLines(files);
    ASSERT_FALSE(read.isError());
    expectEntries(*read, {{"ISS", "25544"}, {"AO-7", "07530"}, {"SO-50", "27607"}});
}

}  // namespace
}  // namespace kiertola::data
