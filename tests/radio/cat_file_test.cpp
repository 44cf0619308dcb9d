#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/cat_file.h"

namespace kiertola::radio {
namespace {

using Lines = std::vector<std::string>;

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(CatFileLines, LinesEndAtAnyDosOrUnixEndAndTheFileAtByte26) {
    struct Case {
        std::string_view bytes;
        Lines lines;
    };
    using namespace std::literals;
    const Case cases[] = {
        {"@436.795\r\ncom1 9600baud 8bit 1stop\r\n"sv, {"@436.795", "com1 9600baud 8bit 1stop"}},
        {"a\nb\rc"sv, {"a", "b", "c"}},                      // LF, CR, and a last line without an end
        {"a\r\n\r\n\nb\r\n"sv, {"a", "", "", "b"}},            // empty lines count
        {"a\r\n\x1A" "b\r\n"sv, {"a"}},                       // nothing after the end-of-file byte
        {"\xFE\xFE\x60\xE0\x00\xFD\r\n"sv, {"\xFE\xFE\x60\xE0\x00\xFD"s}},  // command bytes as they are
        {""sv, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(catFileLines(bytesOf(c.bytes)), c.lines) << c.bytes;
}

TEST(CatFileLines, TheFirstCharacterGivesTheKind) {
    EXPECT_EQ(catValueLine("@436.795")->value, CatValue::StartFrequency);
    EXPECT_EQ(catValueLine("&-0.002")->value, CatValue::ReceiveCorrection);
    EXPECT_EQ(catValueLine("%145.900")->value, CatValue::DownLink);
    EXPECT_EQ(catValueLine("\x9C" "145.850")->value, CatValue::UpLink);
    EXPECT_FALSE(catValueLine("com1 9600baud 8bit 1stop"));
    EXPECT_FALSE(catValueLine(""));
    EXPECT_TRUE(isCatComment("# SO-50"));
    EXPECT_FALSE(isCatComment(" # not at the start"));
}

TEST(CatFileNames, TheSatelliteNameAndTheSuffixInEitherCase) {
    EXPECT_EQ(catFileName("SO-50"), "SO-50com.dta");
    EXPECT_TRUE(isCatFileName("SO-50COM.DTA"));
    EXPECT_FALSE(isCatFileName("com.dta"));
    EXPECT_FALSE(isCatFileName("SO-50com.txt"));
    EXPECT_EQ(satelliteOfCatFile("AO-7com.dta"), "AO-7");
}

}  // namespace
}  // namespace kiertola::radio
