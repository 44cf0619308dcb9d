#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiertola-data/cat_file.h"
#include "kiertola-data/source_build.h"
#include "kiertola-data/source_error.h"

namespace kiertola::datatool {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::string_view_literals;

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
    EXPECT_EQ(buildFromSource(text, "dump.toml").bytes, bytes);
}

TEST(CatFile, OtherLineEndsAndTheEndOfFileByteAreReadAsTheStationReadsThem) {
    const Bytes unix = bytesOf("@145.900\n%145.900\rcom1 9600baud 8bit 1stop\r\nlast\x1Aignored");
    const std::string text = dumpCatFile("AO-7com.dta", unix);
    EXPECT_EQ(buildFromSource(text, "d.toml").bytes,
              bytesOf("@145.900\r\n%145.900\r\ncom1 9600baud 8bit 1stop\r\nlast\r\n"));
}

TEST(CatFile, LinesTheStationCannotReadAreRefused) {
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
    EXPECT_EQ(refusal("  \"ok\",\n  \"" + std::string(81, 'x') + "\",\n"),
              "c.toml:4: line 2 has 81 characters; the station reads 80 of a line");
    EXPECT_EQ(refusal("  \"€\",\n").rfind("c.toml:3: line 1: the text holds a character that code page 437", 0), 0u);
    EXPECT_EQ(refusal("  { bytes = \"F\" },\n").rfind("c.toml:3: line 1: expected a text, or { bytes", 0), 0u);
    EXPECT_EQ(refusal("  12,\n").rfind("c.toml:3: line 1: expected a text", 0), 0u);
    EXPECT_EQ(refusal("", "XY-10/11com.dta").rfind("c.toml:1: file: a plain file name is needed", 0), 0u);
    EXPECT_EQ(refusal("", "com.dta").rfind("c.toml:1: file: \"com.dta\" is none of the station's data files", 0), 0u);
}

TEST(CatFile, NameLongerThanTheStationsSatelliteNamesIsWarnedAbout) {
    const BuiltFile file = buildFromSource("file = \"SATELLITENAMEXcom.dta\"\nlines = []\n", "c.toml");
    EXPECT_TRUE(file.bytes.empty());
    ASSERT_EQ(file.warnings.size(), 1u);
    EXPECT_NE(file.warnings[0].find("at most 13 characters"), std::string::npos);
}

}  // namespace
}  // namespace kiertola::datatool
