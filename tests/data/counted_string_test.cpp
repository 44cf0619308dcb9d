/*
 * Drives decodeCountedString, encodeCountedString and cutTo through tables of cases. A field is
 * one count byte followed by the character bytes, and its size has to be the maximum length plus
 * one; the two converters throw std::invalid_argument otherwise. Decoding follows the count no
 * further than the maximum, while encoding shortens the text to fit.
 */
#include "data/counted_string.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kiertola::data {
namespace {

using Field = std::vector<std::uint8_t>;

TEST(CountedString, DecodeReadsTheCountedCharactersOnly) {
    struct Case {
        Field field;
        std::size_t maxLength;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{3, 'A', 'O', '-', 'x', 'y'}, 5, "AO-"},
        {{0, 'g', 'a', 'r'}, 3, ""},
        {{5, 'O', 'S', 'C', 'A', 'R'}, 5, "OSCAR"},
        {{0}, 0, ""},
        // CP437 bytes stay as they are: "Pää" is 50 84 84.
        {{3, 0x50, 0x84, 0x84, 0xDB}, 4, "P\x84\x84"},
        // A damaged length byte never reaches past the field.
        {{9, 'A', 'B', 'C', 'D'}, 4, "ABCD"},
        {{255, 'x', 'y'}, 2, "xy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decodeCountedString(c.field, c.maxLength), c.text);
    }
}

TEST(CountedString, EncodeCutsAndClearsTheRest) {
    struct Case {
        std::string text;
        std::size_t maxLength;
        Field field;
    };
    const std::vector<Case> cases = {
        {"AO", 5, {2, 'A', 'O', 0, 0, 0}},
        {"", 3, {0, 0, 0, 0}},
        {"OSCAR", 5, {5, 'O', 'S', 'C', 'A', 'R'}},
        {"OSCAR 10", 5, {5, 'O', 'S', 'C', 'A', 'R'}},
        {"anything", 0, {0}},
        {"\x84\x94", 2, {2, 0x84, 0x94}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The 0xEE filling makes a byte that the encoder leaves alone visible: "AO" with a maximum
        // of 5 has to give 2, 'A', 'O' and three zeros, with no 0xEE left behind.
        Field field(c.maxLength + 1, 0xEE);
        encodeCountedString(c.text, c.maxLength, field);
        EXPECT_EQ(field, c.field);
    }
}

TEST(CountedString, LongestFieldRoundTrips) {
    std::string text;
    // Gives the characters 255 down to 1, so the count byte reaches its highest value and bytes
    // above 127 have to pass through char and back unchanged.
    for (int i = 0; i < 255; ++i) text.push_back(static_cast<char>(255 - i));
    std::array<std::uint8_t, 256> field{};
    encodeCountedString(text, kLongestCountedString, field);
    EXPECT_EQ(field[0], 255);
    EXPECT_EQ(decodeCountedString(field, kLongestCountedString), text);
}

TEST(CountedString, FieldOfTheWrongSizeIsRefused) {
    Field tooShort(4);
    Field tooLong(7);
    // This size does fit a maximum of 299, so the refusal comes from the length itself: one byte
    // cannot count past 255.
    Field huge(300);
    EXPECT_THROW(decodeCountedString(tooShort, 5), std::invalid_argument);
    EXPECT_THROW(decodeCountedString(tooLong, 5), std::invalid_argument);
    // A maximum of 0 still needs room for the count byte.
    EXPECT_THROW(decodeCountedString(Field{}, 0), std::invalid_argument);
    EXPECT_THROW(decodeCountedString(huge, 299), std::invalid_argument);
    EXPECT_THROW(encodeCountedString("abc", 5, tooShort), std::invalid_argument);
    EXPECT_THROW(encodeCountedString("abc", 5, tooLong), std::invalid_argument);
    EXPECT_THROW(encodeCountedString("abc", 299, huge), std::invalid_argument);
}

TEST(CountedString, CutToKeepsTheFirstCharacters) {
    struct Case {
        std::string text;
        std::size_t maxLength;
        std::string cut;
    };
    const std::vector<Case> cases = {
        {"AMSAT-OSCAR 13", 8, "AMSAT-OS"},
        {"UO-11", 20, "UO-11"},
        {"UO-11", 5, "UO-11"},
        {"UO-11", 0, ""},
        {"", 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cutTo(c.text, c.maxLength), c.cut) << c.text;
}

}  // namespace
}  // namespace kiertola::data
