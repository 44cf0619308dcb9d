/*
 * Checks CAT files in both directions: buildFromSource turns a TOML source into the bytes of a
 * file, and dumpCatFile turns such bytes into a source again. The rule that ties them is that a
 * dump builds back to the same bytes, whatever line ends or trailing bytes the file has. What the
 * station could not read back or open is refused with a SourceError that gives the place in the
 * source, while doubtful but possible content is built with a warning. One test goes through
 * runKiertolaData to see that the dump command refuses the names that build refuses.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kiertola-data/cat_file.h"
#include "kiertola-data/commands.h"
#include "kiertola-data/source_build.h"
#include "kiertola-data/source_error.h"
#include "support/fixtures.h"

namespace kiertola::datatool {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::string_view_literals;

// The text is taken byte by byte, and a char above 0x7F becomes the byte of the same bits, so
// "\x9C" gives 0x9C whether or not char is signed. The string_view carries its own length and may
// hold NUL bytes.
Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

const std::string kSource = R"(file = "SO-50com.dta"
lines = [
  "# SO-50 FM",
  "@436.795",
  "£145.850",
  "com1 9600baud 8bit 1stop",
  { bytes = "FE FE 60 E0 05 00 50 79 36 04 FD" },
  "",
]
)";

TEST(CatFile, LinesBecomeCodePage437TextWithDosLineEnds) {
    const BuiltFile file = buildFromSource(kSource, "so50.toml");
    EXPECT_EQ(file.fileName, "SO-50com.dta");
    // The pound sign is 9C in code page 437. The literal is broken after \x9C because a hex escape
    // would take the digits of 145 as its own. The sv suffix keeps the 00 in the command bytes,
    // where a plain C string would end. The last CR LF is the source's empty line.
    EXPECT_EQ(file.bytes, bytesOf("# SO-50 FM\r\n@436.795\r\n\x9C"
                                  "145.850\r\ncom1 9600baud 8bit 1stop\r\n"
                                  "\xFE\xFE\x60\xE0\x05\x00\x50\x79\x36\x04\xFD\r\n\r\n"sv));
    EXPECT_TRUE(file.warnings.empty());
}

TEST(CatFile, DumpShowsTextLinesAsTextAndCommandBytesAsBytes) {
    const Bytes bytes = buildFromSource(kSource, "so50.toml").bytes;
    const std::string text = dumpCatFile("SO-50com.dta", bytes);
    // Comments line up by characters, "£" being one.
    EXPECT_NE(text.find("  \"@436.795\",                     # start frequency, MHz\n"
                        "  \"£145.850\",                     # up-link frequency, MHz\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  \"com1 9600baud 8bit 1stop\",     # serial set-up: COM1 0x3f8, 9600 baud, 8N1\n"
                        "  { bytes = \"FE FE 60 E0 05 00 50 79 36 04 FD\" }, # sent\n"),
              std::string::npos)
        << text;
    // The dump's comments have to be valid TOML comments and its values complete for this to hold.
    EXPECT_EQ(buildFromSource(text, "dump.toml").bytes, bytes);
}

// Whatever a file holds comes back byte for byte: other line ends, a line
// longer than the station reads, what follows the end-of-file byte.
TEST(CatFile, ADumpBuildsBackToTheSameBytesWhateverTheFileHolds) {
    // Seven lines, ending with LF, CR, CR LF, CR LF, LF, CR LF and, for "last", nothing before the
    // first 1A. From that byte on, the rest is kept as trailing bytes, with its own CR LF and
    // second 1A. The literal is broken after \x1A because the "a" of "after" is a hex digit too.
    const Bytes file = bytesOf("@145.900\n%145.900\rcom1 9600baud 8bit 1stop\r\n\r\n\xFE\xFD\n" + std::string(81, 'x') +
                               "\r\nlast\x1A" "after \r\n\x1A");
    const std::string text = dumpCatFile("AO-7com.dta", file);
    // CR LF is the usual end and is left unsaid; another end is written out, which turns the plain
    // text into a table with text or bytes and end.
    EXPECT_NE(text.find("  { text = \"@145.900\", end = \"LF\" }, # start frequency, MHz\n"
                        "  { text = \"%145.900\", end = \"CR\" }, # down-link frequency, MHz\n"
                        "  \"com1 9600baud 8bit 1stop\",     # serial set-up: COM1 0x3f8, 9600 baud, 8N1\n"
                        "  \"\",                             # sent\n"
                        "  { bytes = \"FE FD\", end = \"LF\" }, # sent\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\", # sent; the station reads the first 80 characters\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  { text = \"last\", end = \"none\" }, # sent\n]\ntrailingBytes = \"1A 61 66 74 65 72 20 0D "
                        "0A 1A\"\n"),
              std::string::npos)
        << text;
    const BuiltFile built = buildFromSource(text, "d.toml");
    // The 81st character is kept in the file; the warning below tells about it but does not cut
    // the line.
    EXPECT_EQ(built.bytes, file);
    ASSERT_EQ(built.warnings.size(), 1u);
    EXPECT_EQ(built.warnings[0], "d.toml:13: line 6 has 81 characters; the station reads the first 80");
}

TEST(CatFile, LinesTheStationCannotReadBackAreRefused) {
    const auto refusal = [](const std::string& lines, const std::string& file = "SO-50com.dta") {
        try {
            buildFromSource("file = \"" + file + "\"\nlines = [\n" + lines + "]\n", "c.toml");
        } catch (const SourceError& error) {
            return std::string(error.what());
        }
        return std::string("(built)");
    };
    EXPECT_EQ(refusal("  { bytes = \"FE 0D FD\" },\n"),
              "c.toml:3: line 1: the bytes 13, 10 and 26 end a line or the file and cannot stand inside one");
    // Searching backwards from position 0 can match at the very start alone, so rfind(text, 0)
    // being 0 means that the message begins with the text.
    EXPECT_EQ(refusal("  \"€\",\n").rfind("c.toml:3: line 1: the text holds a character that code page 437", 0), 0u);
    EXPECT_EQ(refusal("  { bytes = \"F\" },\n").rfind("c.toml:3: line 1: expected a text, or { text", 0), 0u);
    // An entry is either text or bytes; with both there would be no telling which counts.
    EXPECT_EQ(refusal("  { text = \"a\", bytes = \"41\" },\n").rfind("c.toml:3: line 1: expected a text", 0), 0u);
    EXPECT_EQ(refusal("  12,\n").rfind("c.toml:3: line 1: expected a text", 0), 0u);
    EXPECT_EQ(refusal("  { text = \"a\", end = \"CRLF\" },\n"),
              "c.toml:3: line 1: end: expected \"CR LF\", \"LF\", \"CR\" or \"none\"");
    // The station would read these back as other lines than the source's.
    EXPECT_EQ(refusal("  { text = \"a\", end = \"none\" },\n  \"b\",\n").rfind("c.toml:3: line 1: end = \"none\"", 0),
              0u);
    // Empty text with no end adds no byte at all, so the line would be gone from the file.
    EXPECT_EQ(refusal("  { text = \"\", end = \"none\" },\n").rfind("c.toml:3: line 1: end = \"none\"", 0), 0u);
    EXPECT_EQ(refusal("  { text = \"a\", end = \"CR\" },\n  { text = \"\", end = \"LF\" },\n")
                  .rfind("c.toml:4: line 2: an empty line ending with LF after a line ending with CR", 0),
              0u);
    // This fragment closes the list itself, and its last "#" turns the "]" that the helper adds
    // into a comment. The bytes begin with 20, not with the end-of-file byte 1A.
    EXPECT_EQ(refusal("  \"a\",\n]\ntrailingBytes = \"20 1A\"\n#").rfind("c.toml:5: trailingBytes: expected", 0), 0u);
}

// Names the station can never open are refused, by build and by dump: a
// NUL with its own reason, "/" and "\\", characters outside code page 437.
TEST(CatFile, NamesNoSatelliteCanOpenAreRefused) {
    // The name goes into the TOML text as it is, so its escapes are undone by the TOML reader:
    // four backslashes in the C++ literal are two in the source and one in the name.
    const auto refusal = [](const std::string& name) {
        try {
            buildFromSource(R"(file = ")" + name + "\"\nlines = []\n", "c.toml");
        } catch (const SourceError& error) {
            return std::string(error.what());
        }
        return std::string("(built)");
    };
    EXPECT_EQ(refusal("SO\\u0000com.dta"),
              "c.toml:1: file: the name holds a NUL character, which no file name can hold");
    for (const std::string name : {"XY-10/11com.dta", "..\\\\xcom.dta"})
        EXPECT_EQ(refusal(name).rfind("c.toml:1: file: a plain file name is needed", 0), 0u) << name;
    EXPECT_EQ(refusal("SO-50€com.dta"),
              "c.toml:1: file: \"SO-50€com.dta\" holds a character that code page 437 does not have, and the "
              "station's satellite names are code page 437: no satellite reads it");
    // Nothing stands before "com.dta" that could be a satellite's name.
    EXPECT_EQ(refusal("com.dta").rfind("c.toml:1: file: \"com.dta\" is none of the station's data files", 0), 0u);
    EXPECT_EQ(refusal("Ö-1com.dta"), "(built)");  // code page 437 has Ö
    // The station makes a satellite's CAT file name with "_" for "/" and
    // for a control character: a name holding one is never opened, the name
    // with "_" is the satellite's.
    for (const std::string name : {"SO\\r-50com.dta", "SO\\u0007-50com.dta", "SO\\u007f-50com.dta"})
        EXPECT_EQ(refusal(name).rfind("c.toml:1: file: a plain file name is needed", 0), 0u) << name;
    EXPECT_EQ(refusal("XY-10_11com.dta"), "(built)");
    EXPECT_EQ(radio::catFileName("XY-10/11"), "XY-10_11com.dta");
    // A dump's header comment still shows "?" for a control character of a
    // name it is given.
    const std::string dump = dumpCatFile("SO\r-50com.dta", bytesOf("@1\r\n"));
    EXPECT_EQ(dump.rfind("# SO?-50com.dta: CAT file of SO?-50,", 0), 0u) << dump;

    testing::TempDirectory directory;
    // On POSIX a backslash is an ordinary character in a file name, so such a file can exist and
    // be given to dump.
    directory.write("XY\\11com.dta", bytesOf("@145.9\r\n"));
    std::ostringstream out, err;
    const std::vector<std::string> arguments{"dump", (directory / "XY\\11com.dta").string()};
    // The command line itself is right, so the code is 1 and not the 2 of a usage mistake.
    EXPECT_EQ(runKiertolaData(arguments, out, err), 1);
    EXPECT_NE(err.str().find("a plain file name is needed"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("not dumped, as build would refuse it"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

// One name has fourteen characters before the suffix and the other a single one. Both are names a
// file can have, so they are built and warned about rather than refused.
TEST(CatFile, NamesNoSatelliteOfTheStationHasAreWarnedAbout) {
    for (const char* name : {"SATELLITENAMEXcom.dta", "Xcom.dta"}) {
        const BuiltFile file = buildFromSource("file = \"" + std::string(name) + "\"\nlines = []\n", "c.toml");
        EXPECT_TRUE(file.bytes.empty());
        ASSERT_EQ(file.warnings.size(), 1u) << name;
        EXPECT_NE(file.warnings[0].find(std::string("no satellite reads ") + name), std::string::npos)
            << file.warnings[0];
    }
}

}  // namespace
}  // namespace kiertola::datatool
