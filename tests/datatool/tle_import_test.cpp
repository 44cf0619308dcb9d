/*
 * Checks how published two-line element sets become the fixed element file of 49 slots, first
 * through the library calls and then through the tle command. Text goes through readTle, which
 * gives the good sets and a list of problems with their line numbers; importElements turns those
 * sets into 78-byte records, slot names and warnings. A damaged set is a copy of a sample changed
 * in one place, so that one rule alone decides the outcome. Such an edit has to keep the line's
 * width and renew the check digit in column 69, unless width or digit is itself under test. The
 * command tests work in a temporary directory and read back what was written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "data/counted_string.h"
#include "data/element_lines.h"
#include "data/record_layouts.h"
#include "data/tle_reader.h"
#include "kiertola-data/commands.h"
#include "kiertola-data/element_import.h"
#include "support/fixtures.h"

namespace kiertola::datatool {
namespace {

using data::fieldOf;
using data::readTle;
using data::tleChecksum;
using data::TleElementSet;
using data::TleReading;
using data::kElementLayout;

// Element sets as published for November 2026.
const std::string kSo50 =
    "SAUDISAT 1C (SO-50)\n"
    "1 27607U 02058C   26315.81862307  .00001599  00000+0  20507-3 0  9999\n"
    "2 27607  64.5538  32.1248 0068174 235.1743 124.2938 14.83330953286358\n";
const std::string kAo7 =
    "OSCAR 7 (AO-7)\n"
    "1 07530U 74089B   26315.94032506 -.00000041  00000+0  36735-4 0  9992\n"
    "2 07530 101.9875 330.7132 0012130 208.4955 267.2325 12.53700540379033\n";
// The name line has 21 characters and no designation in brackets, so this is the sample whose name
// has to be cut.
const std::string kRs44 =
    "RS-44 & BREEZE-KM R/B\n"
    "1 44909U 19096E   26315.84343400  .00000022  00000+0  40790-4 0  9991\n"
    "2 44909  82.5219 241.5735 0217799 158.8535 202.1744 12.79749794321232\n";
const std::string kJugnuLines =
    "1 37839U 11058B   26315.89382847  .00000428  00000+0  83871-4 0  9995\n"
    "2 37839  19.9590 131.0189 0018499 268.0144 243.9513 14.13815004779955\n";

// The span points into import.bytes, so the import has to outlive it. Slot n starts at byte n *
// 78: slot 1 covers bytes 78 to 155.
std::span<const std::uint8_t> slot(const ElementImport& import, std::size_t number) {
    return std::span<const std::uint8_t>(import.bytes)
        .subspan(number * kElementLayout.recordSize, kElementLayout.recordSize);
}

double realOf(std::span<const std::uint8_t> record, std::string_view field) {
    return data::real6Field(record, fieldOf(kElementLayout, field));
}

// A six-byte real keeps 40 significant bits: a value is stored within half a
// unit of its last bit, |x| * 2^-40 (about 1e-12 of the value).
double storedWithin(double value) { return std::ldexp(std::fabs(value), -40); }

// The line with its catalogue number changed and its checksum made right.
std::string withCatalogue(std::string line, int number) {
    // Adding 100000 and dropping the first digit keeps the leading zeros: 7 gives 100007, then
    // 00007. This holds for numbers from 0 to 99999.
    const std::string digits = std::to_string(100000 + number).substr(1);
    line.replace(2, 5, digits);
    // Comes after the new number is in place, because its digits count towards the checksum. Index
    // 68 is column 69.
    line[68] = static_cast<char>('0' + tleChecksum(line));
    return line;
}

// The sets differ only in name and catalogue number, which go together: SAT 7 has 00007. A test
// can so pick the same set by either.
std::string manySets(int count) {
    const std::string line1 = kJugnuLines.substr(0, 69);
    const std::string line2 = kJugnuLines.substr(70, 69);
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "SAT " + std::to_string(i) + "\n" + withCatalogue(line1, i) + "\n" + withCatalogue(line2, i) + "\n";
    return text;
}

TEST(TleImport, SlotHoldsTheElementSetFieldByField) {
    const TleReading reading = readTle(kSo50 + kAo7);
    ASSERT_TRUE(reading.problems.empty());
    const ElementImport import = importElements(reading.sets, {});
    // The size does not depend on how many sets came in: two sets still give 3822 bytes.
    ASSERT_EQ(import.bytes.size(), 49u * 78);
    const auto so50 = slot(import, 0);
    EXPECT_EQ(data::stringField(so50, fieldOf(kElementLayout, "satName")), "SO-50");
    // The year stays as the two digits of the text: 26315.81862307 splits into year 26 and day
    // 315.81862307.
    EXPECT_EQ(data::int16Field(so50, fieldOf(kElementLayout, "epochYear")), 26);
    // The values as the element set's text gives them.
    const struct {
        std::string_view field;
        double value;
    } expected[] = {
        {"epochDay", 315.81862307}, {"inclination", 64.5538},  {"raan", 32.1248},           {"eccentricity", 0.0068174},
        {"argPerigee", 235.1743},   {"meanAnomaly", 124.2938}, {"meanMotion", 14.83330953}, {"decay", 2 * 0.00001599},
        {"epochRev", 28635},        {"semiMajorAxis", 0},
    };
    // The decay is twice the printed .00001599, because an element line gives half the first
    // derivative of the mean motion. The revolution number 28635 is what follows the mean motion
    // in 14.83330953286358, without the check digit 8. The semi-major axis stays 0; its tolerance
    // is then 0 too, so it has to match exactly.
    for (const auto& [field, value] : expected) EXPECT_NEAR(realOf(so50, field), value, storedWithin(value)) << field;
    EXPECT_NEAR(realOf(slot(import, 1), "decay"), -2 * 0.00000041, storedWithin(0.00000082));
    // The tolerance can be 0 because a whole number of this size fits in 40 bits and is stored
    // exactly.
    EXPECT_NEAR(realOf(slot(import, 1), "epochRev"), 37903, 0);
}

TEST(TleImport, UnusedSlotsAreEmpty) {
    const ElementImport import = importElements(readTle(kSo50).sets, {});
    for (std::size_t n = 1; n < 49; ++n) {
        const auto record = slot(import, n);
        EXPECT_TRUE(std::all_of(record.begin(), record.end(), [](std::uint8_t b) { return b == 0; })) << n;
    }
}

TEST(TleImport, NamesComeFromTheDesignationOrTheNameCutTo13) {
    const std::string twoLine = kJugnuLines;
    const std::string slash = "XY-10/11\n" + kJugnuLines;
    // The UTF-8 byte order mark in front must not upset the reading of the first name line. The "0
    // " that some sources put before a name is not part of it: "0 JUGNU" gives JUGNU.
    const TleReading reading = readTle("\xEF\xBB\xBF" + kSo50 + kRs44 + twoLine + slash + "ISS (ZARYA)\n" + kJugnuLines +
                                       "0 PCSAT (NO-44)\n" + kJugnuLines + "0 JUGNU\n" + kJugnuLines);
    ASSERT_TRUE(reading.problems.empty());
    const ElementImport import = importElements(reading.sets, {});
    std::vector<std::string> names;
    for (const ElementSlot& s : import.slots) names.push_back(s.name);
    // A designation in brackets wins over the rest of the name line; without one the name line is
    // taken, cut to 13 characters if longer. A slash does not split a name, and a set without a
    // name line goes by its catalogue number.
    EXPECT_EQ(names, (std::vector<std::string>{"SO-50", "RS-44 & BREEZ", "37839", "XY-10/11", "ZARYA", "NO-44", "JUGNU"}));
    EXPECT_EQ(data::stringField(slot(import, 3), fieldOf(kElementLayout, "satName")), "XY-10/11");
    // A cut alone brings no warning, as RS-44 & BREEZ shows, and neither do five sets with the
    // same catalogue number.
    EXPECT_TRUE(import.warnings.empty());
}

TEST(TleImport, NamesThatACutMakesEqualAreWarnedAbout) {
    const TleReading reading =
        readTle("SATELLITENAMEA\n" + kJugnuLines + "SATELLITENAMEB\n" + kJugnuLines + "SATELLITENAM\n" + kJugnuLines);
    const ElementImport import = importElements(reading.sets, {});
    EXPECT_EQ(import.slots[0].name, "SATELLITENAME");
    EXPECT_EQ(import.slots[1].name, "SATELLITENAME");
    ASSERT_EQ(import.warnings.size(), 1u);
    EXPECT_NE(import.warnings[0].find("line 1 \"SATELLITENAMEA\", line 4 \"SATELLITENAMEB\" all become "
                                      "\"SATELLITENAME\" when cut to 13 characters"),
              std::string::npos)
        << import.warnings[0];
}

TEST(TleImport, BadLinesAreReportedWithTheirNumberAndTheirSetLeftOut) {
    std::string broken = kAo7;
    broken[broken.find("9992") + 3] = '8';  // the checksum of line 5 of the text
    std::string shortLine = kRs44;
    // Takes out one blank before the mean anomaly, so the line is 68 characters long and is
    // refused for its length.
    shortLine.erase(shortLine.find("202.1744") - 1, 1);
    const TleReading reading = readTle(kSo50 + broken + shortLine + kJugnuLines.substr(70) + "LONELY NAME\n");
    std::vector<std::string> names;
    for (const TleElementSet& set : reading.sets) names.push_back(set.name);
    EXPECT_EQ(names, (std::vector<std::string>{"SAUDISAT 1C (SO-50)"}));
    ASSERT_EQ(reading.problems.size(), 4u);
    EXPECT_EQ(reading.problems[0].line, 5u);
    EXPECT_EQ(reading.problems[0].message,
              "checksum 8 in column 69, but the line's digits give 2; element set OSCAR 7 (AO-7) left out");
    EXPECT_EQ(reading.problems[1].line, 9u);
    EXPECT_EQ(reading.problems[1].message,
              "an element line has 69 characters, this one 68; element set RS-44 & BREEZE-KM R/B left out");
    EXPECT_EQ(reading.problems[2].line, 10u);
    EXPECT_EQ(reading.problems[2].message, "line 2 of an element set without its line 1; element set 37839 left out");
    EXPECT_EQ(reading.problems[3].line, 11u);
    EXPECT_EQ(reading.problems[3].message, "\"LONELY NAME\" has no element lines after it");
}

TEST(TleImport, FieldsOutsideTheirRangeAreBadLines) {
    std::string fast = kSo50;
    // The blank in front keeps the replacement at 11 characters, so the columns after it do not
    // shift.
    fast.replace(fast.find("14.83330953"), 11, " 0.05000000");
    fast[fast.size() - 2] = static_cast<char>('0' + tleChecksum(fast.substr(fast.size() - 70, 69)));
    const TleReading reading = readTle(fast);
    ASSERT_EQ(reading.problems.size(), 1u);
    EXPECT_EQ(reading.problems[0].line, 3u);
    EXPECT_NE(reading.problems[0].message.find("columns 53-63 (mean motion) \"0.05000000\" lies outside 0.1 to 20"),
              std::string::npos)
        << reading.problems[0].message;
}

// from_chars reads "nan" and "inf", which no element set holds: such a set is
// a bad one like any other, and the sets after it are still read.
TEST(TleImport, FieldsThatAreNoNumberLeaveOutTheirSetOnly) {
    // Each text is 8 characters wide, the full width of columns 9 to 16. The last is a hexadecimal
    // float: from_chars in its default format reads the 0 and stops at the x, so a reader has to
    // check that the whole field was used.
    for (const std::string field : {"     nan", "    -inf", "     INF", "     NaN", "infinity", "  0x1p-3"}) {
        std::string bad = kSo50;
        bad.replace(bad.find(" 64.5538"), 8, field);
        bad[bad.size() - 2] = static_cast<char>('0' + tleChecksum(bad.substr(bad.size() - 70, 69)));
        const TleReading reading = readTle(bad + kAo7);
        ASSERT_EQ(reading.sets.size(), 1u) << field;
        EXPECT_EQ(reading.sets[0].name, "OSCAR 7 (AO-7)");
        ASSERT_EQ(reading.problems.size(), 1u) << field;
        EXPECT_EQ(reading.problems[0].line, 3u);
        // The field is quoted with its leading blanks, as it stands in the columns.
        EXPECT_EQ(reading.problems[0].message, "columns 9-16 (inclination) \"" + field +
                                                   "\" is not a number; element set SAUDISAT 1C (SO-50) left out");
    }
}

TEST(TleImport, MoreThan49SetsNeedAChoice) {
    const TleReading reading = readTle(manySets(50));
    ASSERT_TRUE(reading.problems.empty());
    ASSERT_EQ(reading.sets.size(), 50u);
    try {
        importElements(reading.sets, {});
        // Reached only when nothing was thrown; FAIL then ends the test.
        FAIL() << "50 sets were taken";
    } catch (const ImportError& error) {
        EXPECT_NE(std::string(error.what()).find("50 element sets, but the element file has 49 slots"),
                  std::string::npos);
    }
    // By name line, by catalogue number (leading zeros or not), by name; in the order of the source.
    const ElementImport kept = importElements(reading.sets, {{}, {"SAT 50", "00007", "3", "SAT 2"}});
    std::vector<std::string> names;
    for (const ElementSlot& s : kept.slots) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"SAT 2", "SAT 3", "SAT 7", "SAT 50"}));
    // A choice that fits no set is an error, not an empty import.
    EXPECT_THROW(importElements(reading.sets, {{}, {"SAT 51"}}), ImportError);
}

TEST(TleImport, RenamesFindTheSetByNameLineCatalogueNumberOrName) {
    const TleReading reading = readTle(kRs44 + kSo50 + kAo7 + "ISS (ZARYA)\n" + kJugnuLines);
    const ImportChoices choices{
        {{"RS-44 & BREEZE-KM R/B", "RS-44"}, {"27607", "SO-50 FM"}, {"AO-7", "OSCAR 7"}, {"ZARYA", "ISS"}}, {}};
    const ElementImport import = importElements(reading.sets, choices);
    std::vector<std::string> names;
    for (const ElementSlot& s : import.slots) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"RS-44", "SO-50 FM", "OSCAR 7", "ISS"}));

    // Gives the error's text, or "(taken)" when the rename went through, which holds none of the
    // words looked for below and so fails the check.
    const auto refused = [&](Rename rename) {
        try {
            importElements(reading.sets, {{rename}, {}});
        } catch (const ImportError& error) {
            return std::string(error.what());
        }
        return std::string("(taken)");
    };
    // The start of a name line is not enough to find a set; the whole line is needed.
    EXPECT_NE(refused({"RS-44 & BREEZE", "RS-44"}).find("no element set is called RS-44 & BREEZE"), std::string::npos);
    // A new name that is too long is refused, whereas a name from the source is cut.
    EXPECT_NE(refused({"SO-50", "SAUDISAT-1C-SO50"}).find("this one has 16"), std::string::npos);
    EXPECT_NE(refused({"SO-50", "X"}).find("shorter than 2 characters"), std::string::npos);
}

class TleCommand : public ::testing::Test {
protected:
    testing::TempDirectory directory;
    std::ostringstream out;
    std::ostringstream err;

    // Runs the command within the test process and returns its exit status. The two streams are
    // not emptied between runs, so a second run's text follows the first's.
    int run(std::vector<std::string> arguments) { return runKiertolaData(arguments, out, err); }
};

TEST_F(TleCommand, WritesTheElementFileAndReportsBadLinesWithTheFileAndLine) {
    std::string broken = kAo7;
    broken[broken.find("9992") + 3] = '3';
    directory.writeText("sets.tle", kSo50 + broken + kRs44);
    const std::string source = (directory / "sets.tle").string();
    // A bad set does not fail the command: the status is 0, and the bad line is told on the error
    // stream.
    ASSERT_EQ(run({"tle", source, "--name", "RS-44 & BREEZE-KM R/B=RS-44", "-o", directory.path().string()}), 0)
        << err.str();
    EXPECT_NE(err.str().find(source + ":5: checksum 3 in column 69"), std::string::npos) << err.str();
    const std::string file = directory.readText("RADAT.SAT");
    ASSERT_EQ(file.size(), 49u * 78);
    // A name is stored as a length byte and then its characters, so SO-50 starts with 5.
    EXPECT_EQ(file.substr(0, 6), std::string("\x05SO-50"));
    // Byte 78 is the start of slot 1: the set left out takes no slot, and the next good one moves
    // up.
    EXPECT_EQ(file.substr(78, 6), std::string("\x05RS-44"));
    EXPECT_NE(out.str().find("2 element sets in slots 0 to 1, 47 slots empty"), std::string::npos) << out.str();
}

// Line n of a text, counted from 1, without its end.
std::string lineOf(const std::string& text, std::size_t n) {
    std::istringstream lines(text);
    std::string line;
    // Each pass overwrites the line before, so the nth remains. In a sample with a name line, 2
    // and 3 are its element lines.
    for (std::size_t i = 0; i < n; ++i) std::getline(lines, line);
    return line;
}

TEST_F(TleCommand, WritesTheElementLinesBesideTheElementFileInItsSlots) {
    std::string broken = kAo7;
    broken[broken.find("9992") + 3] = '3';
    directory.writeText("sets.tle", kSo50 + broken + kRs44);
    const std::string source = (directory / "sets.tle").string();
    std::filesystem::create_directory(directory / "station");
    const struct {
        std::string output;
        std::string elementFile;
    } cases[] = {
        {directory.path().string(), "RADAT.SAT"},
        {(directory / "station" / "OTHER.SAT").string(), "station/OTHER.SAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        ASSERT_EQ(run({"tle", source, "--name", "RS-44 & BREEZE-KM R/B=RS-44", "-o", c.output}), 0) << err.str();
        // The lines file keeps its fixed name and lies in the element file's directory, even when
        // the element file is given a name of its own.
        const std::string lines = directory.readText(
            (std::filesystem::path(c.elementFile).parent_path() / "RADAT.TLE").string());
        // The slot's name, then the two lines exactly as the source has them;
        // the set with the bad line is in neither file.
        EXPECT_EQ(lines, "SO-50\n" + lineOf(kSo50, 2) + "\n" + lineOf(kSo50, 3) + "\nRS-44\n" + lineOf(kRs44, 2) +
                             "\n" + lineOf(kRs44, 3) + "\n");
        const std::string elements = directory.readText(c.elementFile);
        const data::ElementLines read = data::elementLinesOf(lines);
        ASSERT_EQ(read.slots.size(), 2u);
        for (std::size_t slot = 0; slot < read.slots.size(); ++slot) {
            const std::span<const std::uint8_t> record(
                reinterpret_cast<const std::uint8_t*>(elements.data()) + slot * kElementLayout.recordSize,
                kElementLayout.recordSize);
            EXPECT_EQ(read.slots[slot].name, data::stringField(record, fieldOf(kElementLayout, "satName")));
            ASSERT_TRUE(read.slots[slot].set.has_value());
            // 400 is above any day of the year, so one tolerance serves for each slot: about 4e-10
            // of a day.
            EXPECT_NEAR(read.slots[slot].set->epochDay, realOf(record, "epochDay"), storedWithin(400));
        }
    }
    // Looks for the path of the first case, whose message is still in the stream after the second
    // run.
    EXPECT_NE(out.str().find("; their lines in " + (directory / "RADAT.TLE").string() + "\n"), std::string::npos)
        << out.str();
}

TEST_F(TleCommand, TooManySetsWriteNothing) {
    directory.writeText("many.tle", manySets(50));
    EXPECT_EQ(run({"tle", (directory / "many.tle").string(), "-o", directory.path().string()}), 1);
    EXPECT_NE(err.str().find("--keep"), std::string::npos) << err.str();
    // Has to be checked before the second run, which writes the files.
    EXPECT_FALSE(directory.exists("RADAT.SAT"));
    EXPECT_FALSE(directory.exists("RADAT.TLE"));
    EXPECT_EQ(run({"tle", (directory / "many.tle").string(), "--keep", "SAT 1", "-o", directory.path().string()}), 0)
        << err.str();
    EXPECT_TRUE(directory.exists("RADAT.SAT"));
}

}  // namespace
}  // namespace kiertola::datatool
