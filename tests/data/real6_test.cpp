/*
 * Tests the conversion between double and a six-byte real against known bytes, random patterns and
 * the edges of the range. Byte 0 is an exponent with bias 129; bytes 1 to 5 hold 39 fraction bits,
 * lowest byte first, with the sign in the top bit of byte 5. A double can hold each such value
 * exactly, so decoding loses nothing, while encoding rounds to nearest and has an empty result for
 * what does not fit. The random tests build neighbouring patterns with nextUp and negated and
 * compare exactly.
 */
#include "data/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace kiertola::data {
namespace {

// A value and its stored bytes. For 360 the exponent byte is 0x89 = 137, so the scale is
// 2^(137-129) = 256; the top fraction byte 0x34 = 52 adds 52/128, and 256 * 1.40625 = 360.
struct KnownReal {
    double value;
    Real6Bytes bytes;
};

// Values as they appear in the station's files, byte for byte.
const std::vector<KnownReal> kKnownReals = {
    {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {360.0, {0x89, 0x00, 0x00, 0x00, 0x00, 0x34}},
    {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-0.75, {0x80, 0x00, 0x00, 0x00, 0x00, 0xC0}},
    {kLargestReal6, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {-kLargestReal6, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {kSmallestReal6, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {1.0 + 0x1p-39, {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
};

// Values with more than 39 fraction bits and the six-byte real nearest to each.
const std::vector<KnownReal> kRoundedReals = {
    {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
    {1.0 / 3.0, {0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}},
    {-2.0 / 3.0, {0x80, 0xAB, 0xAA, 0xAA, 0xAA, 0xAA}},
    {3.141592653589793, {0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49}},
};

// The six-byte real next above a positive one: the fraction counts up and
// carries into the exponent.
Real6Bytes nextUp(Real6Bytes bytes) {
    // Works from the lowest fraction byte upward, and byte 5 has just seven fraction bits because
    // its top bit is the sign. For example 81 FF 00 00 00 00 becomes 81 00 01 00 00 00.
    for (std::size_t i = 1; i <= 5; ++i) {
        const std::uint8_t limit = i == 5 ? 0x7F : 0xFF;
        if ((bytes[i] & limit) != limit) {
            ++bytes[i];
            return bytes;
        }
        // A full byte goes to zero and the carry moves on; in byte 5 the sign bit is kept.
        bytes[i] = static_cast<std::uint8_t>(bytes[i] & ~limit);
    }
    // With the fraction full, the next value is the next power of two. Exponent 255 would wrap to
    // 0, which means zero, so callers must leave out the largest real.
    ++bytes[0];
    return bytes;
}

Real6Bytes randomPositivePattern(std::mt19937_64& generator) {
    // Exponent 0 is left out: it decodes to zero whatever the fraction, so the bytes could not be
    // had back.
    std::uniform_int_distribution<int> exponent(1, 255);
    std::uniform_int_distribution<int> anyByte(0, 255);
    Real6Bytes bytes{};
    bytes[0] = static_cast<std::uint8_t>(exponent(generator));
    for (std::size_t i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(anyByte(generator));
    bytes[5] &= 0x7F;
    return bytes;
}

Real6Bytes negated(Real6Bytes bytes) {
    bytes[5] ^= 0x80;
    return bytes;
}

TEST(Real6, KnownValuesDecodeAndEncodeExactly) {
    for (const auto& known : kKnownReals) {
        SCOPED_TRACE(known.value);
        EXPECT_EQ(decodeReal6(known.bytes), known.value);
        EXPECT_EQ(encodeReal6(known.value), known.bytes);
    }
}

TEST(Real6, ValuesWithMoreFractionBitsRoundToNearest) {
    for (const auto& rounded : kRoundedReals) {
        SCOPED_TRACE(rounded.value);
        EXPECT_EQ(encodeReal6(rounded.value), rounded.bytes);
        // Half the weight of the last fraction bit, the most that rounding to nearest may be off.
        // For 0.1 the exponent byte is 0x7D = 125, which gives 2^(125-129-39-1) = 2^-44.
        const double halfUnit = std::ldexp(1.0, rounded.bytes[0] - 129 - 39 - 1);
        EXPECT_LE(std::fabs(decodeReal6(rounded.bytes) - rounded.value), halfUnit);
    }
}

TEST(Real6, ExponentZeroIsZeroWhateverTheOtherBytes) {
    const std::vector<Real6Bytes> zeros = {
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x80},
        {0x00, 0x12, 0x34, 0x56, 0x78, 0x9A},
        {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    };
    for (const auto& bytes : zeros) {
        const double value = decodeReal6(bytes);
        EXPECT_EQ(value, 0.0);
        // Needed besides the comparison, because -0.0 equals 0.0.
        EXPECT_FALSE(std::signbit(value));
    }
}

TEST(Real6, ZeroOfEitherSignIsAllZeroBytes) {
    EXPECT_EQ(encodeReal6(0.0), Real6Bytes{});
    EXPECT_EQ(encodeReal6(-0.0), Real6Bytes{});
}

// Every six-byte real with a nonzero exponent is a distinct value, so storing
// what was read must give back the same bytes.
TEST(Real6, DecodeThenEncodeGivesBackTheBytes) {
    // The fixed seed gives the same patterns on each run, so a failing pattern number can be
    // reproduced.
    std::mt19937_64 generator(20240601);
    for (int i = 0; i < 100000; ++i) {
        Real6Bytes bytes = randomPositivePattern(generator);
        if (i % 2 == 1) bytes = negated(bytes);
        const auto encoded = encodeReal6(decodeReal6(bytes));
        ASSERT_TRUE(encoded.has_value());
        ASSERT_EQ(*encoded, bytes) << "pattern " << i;
    }
}

// Neighbouring reals are one unit of the last fraction bit apart, and the
// sign bit only changes the sign.
TEST(Real6, FractionBitsWeighAsTheLayoutSays) {
    std::mt19937_64 generator(7);
    for (int i = 0; i < 10000; ++i) {
        const Real6Bytes bytes = randomPositivePattern(generator);
        // Keeps nextUp away from an exponent overflow. The test is wider than the one pattern that
        // would overflow, which costs just a few samples.
        if (bytes[0] == 255 && bytes[5] == 0x7F) continue;
        const double value = decodeReal6(bytes);
        const double unit = std::ldexp(1.0, bytes[0] - 129 - 39);
        // Exact comparison is right here: the values have 40 significant bits and a double has 53,
        // so the subtraction does not round.
        ASSERT_EQ(decodeReal6(nextUp(bytes)) - value, unit);
        ASSERT_EQ(decodeReal6(negated(bytes)), -value);
    }
}

// Halfway between two neighbours goes to the one with an even fraction; a
// step to either side of halfway goes to the nearer one.
TEST(Real6, HalfwayRoundsToEvenFraction) {
    std::mt19937_64 generator(99);
    for (int i = 0; i < 10000; ++i) {
        const Real6Bytes lower = randomPositivePattern(generator);
        if (lower[0] == 255 && lower[5] == 0x7F) continue;
        const Real6Bytes upper = nextUp(lower);
        const double low = decodeReal6(lower);
        const double high = decodeReal6(upper);
        // The midpoint needs one bit more than a six-byte real has, and a double still holds it
        // exactly.
        const double halfway = low + (high - low) / 2;
        // Byte 1 holds the lowest fraction bit. Neighbours differ in it, also across a carry, so
        // exactly one of the two is even.
        const Real6Bytes& even = (lower[1] & 1) == 0 ? lower : upper;
        ASSERT_EQ(encodeReal6(halfway), even);
        ASSERT_EQ(encodeReal6(-halfway), negated(even));
        // One double step off the midpoint is far finer than the fraction's last bit, so this
        // catches an encoder that drops low bits before deciding.
        ASSERT_EQ(encodeReal6(std::nextafter(halfway, 0.0)), lower);
        ASSERT_EQ(encodeReal6(std::nextafter(halfway, high)), upper);
    }
}

TEST(Real6, MagnitudesJustBelowLargestRoundIntoRange) {
    // The largest real has exponent 126 and a full fraction, so its last bit weighs 2^87 and half
    // of that is 2^86.
    const double halfUnitAboveLargest = std::ldexp(1.0, 126 - 39 - 1);
    const double tieAboveLargest = kLargestReal6 + halfUnitAboveLargest;
    EXPECT_EQ(encodeReal6(std::nextafter(kLargestReal6, 1e300)), encodeReal6(kLargestReal6));
    EXPECT_EQ(encodeReal6(std::nextafter(tieAboveLargest, 0.0)), encodeReal6(kLargestReal6));
    // The tie rounds to the even fraction, which is 2^127: outside the range.
    EXPECT_FALSE(encodeReal6(tieAboveLargest).has_value());
    EXPECT_FALSE(encodeReal6(-tieAboveLargest).has_value());
}

TEST(Real6, ValuesWithoutASixByteFormAreRefused) {
    const std::vector<double> refused = {
        0x1p127,
        -0x1p127,
        1e39,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    // Both encoders have to refuse the same values, one with an empty optional and the other with
    // std::range_error.
    for (const double value : refused) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(encodeReal6(value).has_value());
        EXPECT_THROW(encodeReal6OrThrow(value), std::range_error);
    }
}

TEST(Real6, TinyMagnitudesFlushToZeroBelowHalfTheSmallest) {
    const double half = kSmallestReal6 / 2;
    const Real6Bytes smallest = *encodeReal6(kSmallestReal6);
    // Negative values below the half lose their sign as well: the result is six zero bytes, not a
    // negative zero.
    const std::vector<double> toZero = {
        std::nextafter(half, 0.0), -std::nextafter(half, 0.0), 1e-40, -1e-45,
        std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
    };
    for (const double value : toZero) {
        SCOPED_TRACE(value);
        EXPECT_EQ(encodeReal6(value), Real6Bytes{});
    }
    // The smallest real is 2^-128. Exactly half of it, 2^-129, already counts as the smallest and
    // not as zero, and below zero it keeps its sign.
    EXPECT_EQ(encodeReal6(half), smallest);
    EXPECT_EQ(encodeReal6(std::nextafter(kSmallestReal6, 0.0)), smallest);
    EXPECT_EQ(encodeReal6(-half), negated(smallest));
}

TEST(Real6, ErrorMessageNamesTheValue) {
    // Returns the text of the exception, or "no error" when none is thrown, so a missing exception
    // fails as a plain text mismatch.
    const auto messageFor = [](double value) {
        try {
            encodeReal6OrThrow(value);
        } catch (const std::range_error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageFor(1e39), "value 1e39 is outside the range of a 6-byte real");
    EXPECT_EQ(messageFor(-2.5e200), "value -2.5e200 is outside the range of a 6-byte real");
    EXPECT_EQ(messageFor(-std::numeric_limits<double>::infinity()),
              "value -inf is outside the range of a 6-byte real");
    EXPECT_EQ(messageFor(std::numeric_limits<double>::quiet_NaN()),
              "value is not a number and cannot be stored as a 6-byte real");
}

TEST(Real6, ThrowingEncoderStoresWhatTheOtherStores) {
    for (const auto& known : kKnownReals) EXPECT_EQ(encodeReal6OrThrow(known.value), known.bytes);
}

}  // namespace
}  // namespace kiertola::data
