/*
 * Checks how TOML sources become the station's fixed-size binary records. Expected bytes are
 * mostly put together by RecordBuilder from explicit offsets, so the tests hold the layouts to
 * their real positions instead of trusting the tool's own tables. Refusals are compared by the
 * start of the message, which carries source name, row, record and field. The later tests run the
 * whole command in a temporary directory, to check which files exist afterwards and what they
 * hold.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/record_layouts.h"
#include "kiertola-data/commands.h"
#include "kiertola-data/source_build.h"
#include "kiertola-data/source_error.h"
#include "support/fixtures.h"

namespace kiertola::datatool {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The source is always called "src.toml" so that expected messages can begin with it. The "(no
// error)" result makes a source that builds unexpectedly show up as a readable mismatch.
std::string errorOf(const std::string& text, const std::vector<FieldSetting>& settings = {}) {
    try {
        buildFromSource(text, "src.toml", settings);
    } catch (const SourceError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(RecordBuild, HandWrittenSourceGivesTheFieldsAtTheirOffsets) {
    const std::string text = R"(file = "asetus.dta"
[[record]]
mapColour = 2
printerPort = 1
clockOffsetHours = -3
controlThreshold = 2
tuningStep = 1.0
pulseBeep = true
azSupervision = 72.5
)";
    const BuiltFile file = buildFromSource(text, "asetus.toml");
    // The name is given in lower case but comes out in the station's own spelling, so the case
    // typed in the source does not matter.
    EXPECT_EQ(file.fileName, "ASETUS.DTA");
    testing::RecordBuilder expected(39);
    // An integer takes 2 bytes, a real 6 and a boolean 1: the real at 12 ends at 17, the next
    // fills 18 to 23, the boolean is byte 24 and the last real begins at 25. Bytes of fields that
    // the source leaves out must be 0.
    expected.int16(0, 2).int16(4, 1).int16(10, -3).real(12, 2.0).real(18, 1.0).boolean(24, true).real(25, 72.5);
    EXPECT_EQ(file.bytes, expected.bytes());
    EXPECT_TRUE(file.warnings.empty());
}

// The second record has no index and takes the one after its predecessor, 2. Record 0 and records
// 3 to 25 are not in the source and become zeros.
TEST(RecordBuild, RecordsArePlacedByIndexAndPaddedToTheDeclaredCount) {
    const std::string text = R"(file = "PARIVAL.DTA"
records = 26
[[record]]
index = 1
number = 1
firstName = "SO-50"
secondName = "AO-7"
[[record]]
number = 2
firstName = "FO-29"
secondName = "RS-44"
)";
    const Bytes bytes = buildFromSource(text, "p.toml").bytes;
    ASSERT_EQ(bytes.size(), 26u * 30);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.begin() + 30, [](std::uint8_t b) { return b == 0; }));
    testing::RecordBuilder second(30);
    // A text field is a length byte followed by room for its maximum, so 13 characters take 14
    // bytes: firstName fills 2 to 15 and secondName 16 to 29. Record 2 starts at byte 2 * 30 = 60.
    second.int16(0, 2).text(2, "FO-29", 13).text(16, "RS-44", 13);
    EXPECT_TRUE(std::equal(second.bytes().begin(), second.bytes().end(), bytes.begin() + 60));
}

TEST(RecordBuild, ArraysFillTheirFirstElementsAndLeaveTheRestZero) {
    const std::string text = R"(file = "JAKSOT.DTA"
records = 7
[[record]]
satelliteName = "AO-7"
scheduleKind = "phase"
phaseWindowCount = 2
phaseModeNames = ["B", "JL"]
phaseWindowStarts = [10, 100]
phaseWindowEnds = [100, 190]
)";
    const BuiltFile file = buildFromSource(text, "j.toml");
    testing::RecordBuilder expected(789);
    // Elements of phaseModeNames are 3 bytes apart, a length byte and two characters. Six of them
    // from offset 25 end at 42, so the window numbers start at 43.
    expected.text(3, "AO-7", 13).text(17, "phase", 5).int16(23, 2).text(25, "B", 2).text(28, "JL", 2);
    expected.int16(43, 10).int16(45, 100).int16(47, 100).int16(49, 190);
    EXPECT_EQ(std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.begin() + 789), expected.bytes());
    // Only one record is written out in the source; the other six come from "records = 7".
    EXPECT_EQ(file.bytes.size(), 7u * 789);
}

// Without a records key the file holds just what the source lists, one record of 41 bytes. It is
// not padded to the 21 that the station reads, and the shortfall is only a warning.
TEST(RecordBuild, FewerRecordsThanTheStationReadsIsBuiltWithAWarning) {
    const BuiltFile file = buildFromSource("file = \"KANAVAT.DTA\"\n[[record]]\nname = \"SO-50\"\n", "k.toml");
    EXPECT_EQ(file.bytes.size(), 41u);
    ASSERT_EQ(file.warnings.size(), 1u);
    EXPECT_NE(file.warnings[0].find("the station reads 21"), std::string::npos) << file.warnings[0];
}

// Every refusal names the source, the line and the field.
TEST(RecordBuild, BadInputIsRefusedWithTheLineAndFieldNamed) {
    // The message is the expected beginning, so a case can leave out the end of a long text such
    // as a list of field names.
    struct Case {
        std::string text;
        std::string message;
    };
    // Each of these openings is two rows long, so the first key added after it is on row 3.
    const std::string config = "file = \"ASETUS.DTA\"\n[[record]]\n";
    const std::string station = "file = \"SIJAINTI.DTA\"\n[[record]]\n";
    // Raw bytes accompany a value and must fill the whole field and agree with it: "04 4F 75 6C
    // 6F" spells "Oulo" and clashes with "Oulu". A field such as mapColour refuses them, because
    // its value already settles both bytes. Indexes count from 0, so 2 records allow only 0 and 1.
    // trailingBytes must stay shorter than a record of 39 bytes, since 39 or more would contain
    // another whole record. For the last two cases, a repeated key and a missing value, only the
    // row is checked.
    const std::vector<Case> cases = {
        {config + "pulseLength = 70000\n",
         "src.toml:3: record 0, field pulseLength: expected a whole number from -32768 to 32767, found 70000"},
        {config + "pulseLength = 2.5\n", "src.toml:3: record 0, field pulseLength: expected a whole number"},
        {config + "controlThreshold = 1e39\n",
         "src.toml:3: record 0, field controlThreshold: value 1e39 is outside the range of a 6-byte real"},
        {config + "controlThreshold = nan\n", "src.toml:3: record 0, field controlThreshold: value is not a number"},
        {config + "controlThreshold = \"2\"\n", "src.toml:3: record 0, field controlThreshold: expected a number"},
        {config + "pulseBeep = 1\n", "src.toml:3: record 0, field pulseBeep: expected true or false, found 1"},
        {config + "pulselength = 7\n", "src.toml:3: record 0: unknown field `pulselength`; the fields of ConfigRecord"},
        {station + "name = \"Helsinki-Vantaa1\"\n",
         "src.toml:3: record 0, field name: a text of 16 characters; the field holds at most 15"},
        {station + "name = \"Sodankylä €\"\n",
         "src.toml:3: record 0, field name: the text holds a character that code page 437"},
        {"file = \"JAKSOT.DTA\"\n[[record]]\nphaseModeNames = [\"A\", \"B\", \"C\", \"D\", \"E\", \"F\", \"G\"]\n",
         "src.toml:3: record 0, field phaseModeNames: 7 values; the field holds 6"},
        {"file = \"JAKSOT.DTA\"\n[[record]]\nphaseModeNames = [\"A\", \"BCD\"]\n",
         "src.toml:3: record 0, field phaseModeNames element 1: a text of 3 characters; the field holds at most 2"},
        {station + "name = \"Oulu\"\n[record.raw]\nname = \"04 4F 75 6C 75 00\"\n",
         "src.toml:5: record 0, raw bytes of field name: expected the field's 16 bytes"},
        {station + "name = \"Oulu\"\n[record.raw]\nname = \"04 4F 75 6C 6F 00 00 00 00 00 00 00 00 00 00 00\"\n",
         "src.toml:5: record 0, raw bytes of field name: the bytes hold \"Oulo\" but the value given is \"Oulu\""},
        {station + "[record.raw]\nheight = \"00 11 22 33 44 55 66\"\n",
         "src.toml:4: record 0, raw bytes of field height: expected the field's 6 bytes"},
        {config + "[record.raw]\nmapColour = \"01 00\"\n",
         "src.toml:4: record 0, raw bytes of field mapColour: this field's value says everything"},
        {"file = \"JAKSOT.DTA\"\n[[record]]\n[record.raw]\ntimeModeLetters.30 = \"01 41\"\n",
         "src.toml:4: record 0, raw bytes of field timeModeLetters: `30` is no element number; the field has elements "
         "0 to 29"},
        {"file = \"PARIVAL.DTA\"\n[[record]]\nindex = 3\n[[record]]\nindex = 2\n",
         "src.toml:5: index 2: records go in rising order"},
        {"file = \"PARIVAL.DTA\"\nrecords = 2\n[[record]]\nindex = 2\n",
         "src.toml:3: record 2 lies beyond the 2 records"},
        {"file = \"PARIVAL.DTA\"\nrecords = -1\n", "src.toml:2: records: expected a whole number from 0 to"},
        {"file = \"ASETUS.DTA\"\ntrailingBytes = \"" + std::string(39 * 3 - 1, '0') + "\"\n",
         "src.toml:2: trailingBytes: expected fewer than 39 bytes"},
        {"file = \"ASETUS.DTA\"\ncolour = 3\n", "src.toml:2: unknown key `colour`"},
        {"records = 3\n", "src.toml: file: a text naming the data file is needed: RADAT.SAT, ASETUS.DTA"},
        {"file = \"ASETUKSET.DTA\"\n", "src.toml:1: file: \"ASETUKSET.DTA\" is none of the station's data files"},
        {config + "mapColour = 2\nmapColour = 3\n", "src.toml:4:"},
        {config + "mapColour = \n", "src.toml:3:"},
    };
    for (const Case& c : cases) {
        const std::string message = errorOf(c.text);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << "source:\n" << c.text << "\nmessage: " << message;
    }
}

// The setting replaces the 0 that the source gives for clockOffsetHours, while mapColour keeps its
// 2.
TEST(RecordBuild, SetPutsAValueIntoTheFirstRecordAndIsCheckedLikeTheSource) {
    const std::string text = "file = \"ASETUS.DTA\"\n[[record]]\nclockOffsetHours = 0\nmapColour = 2\n";
    const Bytes bytes = buildFromSource(text, "a.toml", {{"clockOffsetHours", "3"}}).bytes;
    testing::RecordBuilder expected(39);
    expected.int16(0, 2).int16(10, 3);
    EXPECT_EQ(bytes, expected.bytes());

    // A setting is reported as a small source of its own, named after the option as typed, which
    // is why its position is row 1 and not a row of the file.
    EXPECT_EQ(errorOf(text, {{"clockOffsetHours", "99999"}})
                  .rfind("--set clockOffsetHours=99999:1: record 0, field "
                         "clockOffsetHours: expected a whole number",
                         0),
              0u)
        << errorOf(text, {{"clockOffsetHours", "99999"}});
    EXPECT_NE(errorOf(text, {{"clockOfset", "1"}}).find("unknown field `clockOfset`"), std::string::npos);
    // The value is refused because a line break in it would otherwise let one setting bring in a
    // second key.
    EXPECT_NE(errorOf(text, {{"mapColour", "2\nreserved = 5"}}).find("expected one TOML value"), std::string::npos);
    // A setting changes an existing record and does not create one, so a source without records is
    // an error.
    EXPECT_NE(errorOf("file = \"ASETUS.DTA\"\n", {{"mapColour", "1"}}).find("no record to set it in"),
              std::string::npos);
}

// GoogleTest makes a new fixture object for each test, so each one starts with an empty directory
// of its own.
class BuildCommand : public ::testing::Test {
protected:
    testing::TempDirectory directory;

    // Emptying both streams first means that the checks after a run see only that run's output.
    int run(std::vector<std::string> arguments) {
        out.str("");
        err.str("");
        return runKiertolaData(arguments, out, err);
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives entries in no fixed order, so they are sorted to be compared
        // with a list.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(BuildCommand, BadSourceLeavesTheOldFileAsItWasAndNoTemporaryFile) {
    directory.write("ASETUS.DTA", Bytes(39, 7));
    directory.writeText("bad.toml", "file = \"ASETUS.DTA\"\n[[record]]\npulsePause = 1e6\n");
    EXPECT_EQ(run({"build", (directory / "bad.toml").string(), "-o", directory.path().string()}), 1);
    EXPECT_NE(err.str().find("bad.toml:3: record 0, field pulsePause"), std::string::npos) << err.str();
    // The full listing also shows that no temporary file was left behind, whatever name it might
    // have had.
    EXPECT_EQ(entries(), (std::vector<std::string>{"ASETUS.DTA", "bad.toml"}));
    // All 39 bytes must still be 7: a source that fails may not empty or shorten a data file that
    // was there before.
    EXPECT_EQ(directory.readText("ASETUS.DTA"), std::string(39, '\x07'));
}

TEST_F(BuildCommand, GoodSourceReplacesTheFileUnderItsStationNameInTheDirectoryGiven) {
    directory.write("ASETUS.DTA", Bytes(39, 7));
    directory.writeText("good.toml", "file = \"asetus.dta\"\n[[record]]\nmapColour = 2\n");
    // The -o path is an existing directory here, so the file goes into it under the station's
    // name; below, a path that is not a directory is taken as the output file itself.
    EXPECT_EQ(run({"build", (directory / "good.toml").string(), "-o", directory.path().string()}), 0) << err.str();
    EXPECT_EQ(entries(), (std::vector<std::string>{"ASETUS.DTA", "good.toml"}));
    // The value 2 is stored low byte first as 02 00, and the other 37 bytes are zero. The zeros
    // come from the count constructor because a string made from a literal would end at the first
    // NUL.
    EXPECT_EQ(directory.readText("ASETUS.DTA"), std::string("\x02") + std::string(38, '\0'));
    EXPECT_EQ(std::filesystem::status(directory / "ASETUS.DTA").permissions() & std::filesystem::perms::owner_read,
              std::filesystem::perms::owner_read);

    EXPECT_EQ(run({"build", (directory / "good.toml").string(), "-o", (directory / "copy.bin").string()}), 0);
    EXPECT_EQ(directory.readText("copy.bin"), directory.readText("ASETUS.DTA"));
}

// The layout is normally chosen by the file's name, and "backup.bin" matches none. With --as the
// dump names ASETUS.DTA in its file key, so building it gives the station's file name and not that
// of the backup.
TEST_F(BuildCommand, DumpOfAFileWithAnotherNameNeedsItsKind) {
    directory.write("backup.bin", Bytes(39, 0));
    EXPECT_EQ(run({"dump", (directory / "backup.bin").string()}), 1);
    EXPECT_NE(err.str().find("--as"), std::string::npos) << err.str();
    EXPECT_EQ(run({"dump", (directory / "backup.bin").string(), "--as", "asetus.dta"}), 0) << err.str();
    EXPECT_NE(out.str().find("file = \"ASETUS.DTA\""), std::string::npos) << out.str();
}

}  // namespace
}  // namespace kiertola::datatool
