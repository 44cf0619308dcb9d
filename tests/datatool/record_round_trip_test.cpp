#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <toml++/toml.h>

#include "data/real6.h"
#include "data/record_layouts.h"
#include "kiertola-data/field_values.h"
#include "kiertola-data/record_dump.h"
#include "kiertola-data/source_build.h"
#include "support/fixtures.h"

namespace kiertola::datatool {
namespace {

using data::FieldKind;
using data::RecordLayout;
using Bytes = std::vector<std::uint8_t>;

Bytes builtAgain(const RecordLayout& layout, const Bytes& bytes) {
    const std::string text = dumpRecordFile(layout, bytes);
    return buildFromSource(text, "dump.toml").bytes;
}

// Bytes as a damaged file may hold them: anything at all, with the patterns a
// value cannot say made common (a six-byte real of value 0 whose other bytes
// are not 0, boolean bytes other than 0 and 1, length bytes above the
// maximum, leftover bytes after a text), whole records of zeros among them,
// and a partial record at the end.
Bytes damagedFile(const RecordLayout& layout, std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    const std::size_t records = 1 + random() % 6;
    Bytes bytes(records * layout.recordSize + random() % layout.recordSize);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
    for (std::size_t r = 0; r < records; ++r) {
        const std::size_t base = r * layout.recordSize;
        if (random() % 4 == 0) {
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(base), layout.recordSize, 0);
            continue;
        }
        for (const data::FieldSpec& field : layout.fields)
            for (std::size_t i = 0; i < field.count; ++i)
                if (field.kind == FieldKind::Real6 && random() % 3 == 0) bytes[base + field.offsetOf(i)] = 0;
    }
    return bytes;
}

TEST(RecordRoundTrip, EveryFileKindComesBackByteForByteHoweverDamaged) {
    std::mt19937 random(20261111);
    for (const RecordLayout* layout : data::allLayouts()) {
        for (int file = 0; file < 25; ++file) {
            const Bytes bytes = damagedFile(*layout, random);
            ASSERT_EQ(builtAgain(*layout, bytes), bytes) << layout->fileName << " file " << file << ":\n"
                                                         << dumpRecordFile(*layout, bytes);
        }
        EXPECT_EQ(builtAgain(*layout, {}), Bytes{}) << layout->fileName << " empty";
    }
}

// A record's text also holds `index` and `raw`; no field may be called so.
TEST(RecordRoundTrip, NoFieldTakesTheNameOfTheRecordKeys) {
    for (const RecordLayout* layout : data::allLayouts())
        for (const data::FieldSpec& field : layout->fields)
            EXPECT_TRUE(field.name != "index" && field.name != "raw") << layout->fileName;
}

TEST(RecordRoundTrip, WholeZeroRecordsAreLeftOutAndCountedBack) {
    testing::RecordBuilder pair(30);
    pair.int16(0, 17).text(2, "AO-7", 13).text(16, "FO-29", 13);
    Bytes file(26 * 30, 0);
    std::copy(pair.bytes().begin(), pair.bytes().end(), file.begin() + 17 * 30);
    const std::string text = dumpRecordFile(data::kPairLayout, file);
    EXPECT_NE(text.find("records = 26\n"), std::string::npos) << text;
    EXPECT_NE(text.find("index = 17\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("index = 0\n"), std::string::npos) << text;
    EXPECT_EQ(buildFromSource(text, "pairs.toml").bytes, file);
}

TEST(RecordRoundTrip, CleanRecordsShowValuesOnlyAndDamageShowsTheBytesOfThatFieldOnly) {
    testing::RecordBuilder station(34);
    station.text(0, "Helsinki", 15).real(16, 60.17).real(22, 24.94).real(28, 20);
    Bytes clean = station.bytes();
    const std::string cleanText = dumpRecordFile(data::kStationLayout, clean);
    EXPECT_NE(cleanText.find("name = \"Helsinki\""), std::string::npos) << cleanText;
    EXPECT_NE(cleanText.find("latitude = 60.17 "), std::string::npos) << cleanText;
    EXPECT_NE(cleanText.find("height = 20.0 "), std::string::npos) << cleanText;
    EXPECT_NE(cleanText.find("# m: above sea level"), std::string::npos) << cleanText;
    EXPECT_EQ(cleanText.find("raw"), std::string::npos) << cleanText;

    Bytes damaged = clean;
    damaged[12] = 'X';  // a leftover byte after the name's text
    const std::string damagedText = dumpRecordFile(data::kStationLayout, damaged);
    EXPECT_NE(damagedText.find("[record.raw]"), std::string::npos) << damagedText;
    EXPECT_NE(damagedText.find("name = \"08 48 65 6C 73 69 6E 6B 69 00 00 00 58 00 00 00\""), std::string::npos)
        << damagedText;
    EXPECT_EQ(damagedText.find("latitude = \""), std::string::npos) << damagedText;
    EXPECT_EQ(buildFromSource(damagedText, "s.toml").bytes, damaged);
}

TEST(RecordRoundTrip, NamesAreShownInUnicodeAndStoredInCodePage437) {
    testing::RecordBuilder station(34);
    station.text(0, "Jyväskylä", 15);
    const std::string text = dumpRecordFile(data::kStationLayout, station.bytes());
    EXPECT_NE(text.find("name = \"Jyväskylä\""), std::string::npos) << text;
    const Bytes again = buildFromSource(text, "s.toml").bytes;
    EXPECT_EQ(again, station.bytes());
    EXPECT_EQ(again[4], 0x84);  // ä in code page 437
}

TEST(RecordRoundTrip, PartialRecordAtTheEndIsKept) {
    Bytes bytes(2 * 39 + 5, 0);
    bytes[0] = 4;
    bytes[78] = 0xAB;
    bytes[82] = 0xCD;
    const std::string text = dumpRecordFile(data::kConfigLayout, bytes);
    EXPECT_NE(text.find("trailingBytes = \"AB 00 00 00 CD\""), std::string::npos) << text;
    EXPECT_EQ(buildFromSource(text, "c.toml").bytes, bytes);
}

// The dump writes the shortest decimal that gives the same six bytes; read
// back by the TOML reader and encoded again it must give exactly those bytes,
// for every exponent and fraction.
TEST(RecordRoundTrip, SixByteRealsComeBackBitForBitThroughTheTomlReader) {
    const data::FieldSpec& field = data::fieldOf(data::kAzCalibrationLayout, "azRawStart");
    std::vector<data::Real6Bytes> patterns = {
        {0x81, 0, 0, 0, 0, 0},                 // 1.0
        {0x89, 0, 0, 0, 0, 0x34},              // 360.0
        {0x01, 0, 0, 0, 0, 0},                 // the smallest, 2^-128
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // the largest, about 1.7e38
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // its negative
        {0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A},  // about 1/3
        {0x81, 0x01, 0, 0, 0, 0},              // 1 + 2^-39
    };
    std::mt19937 random(5);
    for (int i = 0; i < 20000; ++i) {
        data::Real6Bytes bytes{};
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        if (bytes[0] == 0) bytes[0] = 1;
        patterns.push_back(bytes);
    }
    for (const data::Real6Bytes& bytes : patterns) {
        const std::string text = plainValueText(field, bytes);
        const toml::table table = toml::parse("v = " + text);
        const auto* value = table.get("v")->as_floating_point();
        ASSERT_NE(value, nullptr) << text;
        EXPECT_EQ(data::encodeReal6(value->get()), bytes) << text;
    }
    EXPECT_EQ(plainValueText(field, patterns[0]), "1.0");
    EXPECT_EQ(plainValueText(field, patterns[1]), "360.0");
}

}  // namespace
}  // namespace kiertola::datatool
