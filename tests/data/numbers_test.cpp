/*
 * Pins down number handling to the last bit: splitting a double, rounding it, and writing reals
 * and integers as right-aligned text. Halves go away from zero in both the rounding and the
 * formatting functions. The tables therefore hold doubles next to a tie, where adding 0.5 or
 * scaling by a power of ten would slip. Values without a valid result throw, except that
 * formatReal writes nan and inf as text.
 */
#include "data/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace kiertola::data {
namespace {

TEST(Numbers, WholeAndFractionalParts) {
    struct Case {
        double value;
        double whole;
        double fraction;
    };
    // The cut goes toward zero and the fraction keeps the sign of the value, so -2.75 splits into
    // -2 and -0.75. A zero compares equal whatever its sign, so for -0.5 the sign of the whole
    // part is left open.
    const std::vector<Case> cases = {
        {2.75, 2.0, 0.75},   {-2.75, -2.0, -0.75}, {0.5, 0.0, 0.5},     {-0.5, 0.0, -0.5},
        {7.0, 7.0, 0.0},     {-7.0, -7.0, 0.0},    {1e15 + 0.5, 1e15, 0.5},
        {0x1p60, 0x1p60, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(integerPart(c.value), c.whole);
        EXPECT_EQ(fractionPart(c.value), c.fraction);
        // The two parts must add up without any rounding error, even at 1e15 + 0.5.
        EXPECT_EQ(integerPart(c.value) + fractionPart(c.value), c.value);
    }
}

TEST(Numbers, RoundingTakesHalvesAwayFromZero) {
    struct Case {
        double value;
        long rounded;
    };
    const std::vector<Case> cases = {
        {2.5, 3},   {-2.5, -3}, {3.5, 4},  {-3.5, -4}, {0.5, 1}, {-0.5, -1},
        {2.4999999999999996, 2},
        // The largest double below one half: adding 0.5 and cutting would give 1.
        {0.49999999999999994, 0},
        {-0.49999999999999994, 0},
        {1e15 + 0.5, 1000000000000001},
        {-123456.7, -123457},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfAway(c.value), static_cast<double>(c.rounded));
        EXPECT_EQ(roundToLong(c.value), c.rounded);
    }
}

TEST(Numbers, RoundToLongRefusesWhatALongCannotHold) {
    // The limits are not symmetric: 2^63 is one more than the largest 64-bit long, while -2^63 is
    // exactly the smallest. The largest double below 2^63 is 2^63 - 1024, which still fits.
    const double largestBelowLimit = std::nextafter(0x1p63, 0.0);
    EXPECT_EQ(roundToLong(largestBelowLimit), static_cast<long>(largestBelowLimit));
    EXPECT_EQ(roundToLong(-0x1p63), std::numeric_limits<long>::min());
    // NaN compares false with both limits, so a range check asking only "too small or too large"
    // would let it through.
    for (const double value : {0x1p63, -0x1p64, 1e19, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(roundToLong(value), std::out_of_range) << value;
    }
}

struct RealCase {
    double value;
    int width;
    int decimals;
    const char* text;
};

// The width is a minimum that includes the sign: shorter text is padded on the left, longer text
// such as 12345 in width 3 is kept whole, and a negative width pads nothing. Rounding looks at the
// stored double, not the decimal written here: 2.675 is stored slightly below that and gives 2.67,
// while -0.005 is stored slightly further from zero and gives -0.01.
const std::vector<RealCase> kRealCases = {
    // Exact ties go away from zero.
    {2.5, 0, 0, "3"},
    {-2.5, 0, 0, "-3"},
    {0.5, 0, 0, "1"},
    {-0.5, 0, 0, "-1"},
    {0.125, 0, 2, "0.13"},
    {-0.125, 0, 2, "-0.13"},
    {0.375, 0, 2, "0.38"},
    {0.25, 0, 1, "0.3"},
    {0.00048828125, 0, 10, "0.0004882813"},
    {-0.00048828125, 0, 10, "-0.0004882813"},
    {123456789012344.5, 0, 0, "123456789012345"},
    {-123456789012344.5, 0, 0, "-123456789012345"},
    // Near ties are decided by the binary value.
    {1.005, 0, 2, "1.00"},
    {2.675, 0, 2, "2.67"},
    {0.045, 0, 2, "0.04"},
    {-0.005, 0, 2, "-0.01"},
    {0.5, 0, 2, "0.50"},
    // A value that rounds to zero shows no sign.
    {-0.4, 3, 0, "  0"},
    {-0.004, 0, 2, "0.00"},
    {-0.0, 5, 1, "  0.0"},
    {0.0, 0, 0, "0"},
    // Widths.
    {435.15, 9, 4, " 435.1500"},
    {5.0, 4, 0, "   5"},
    {1.07, 5, 2, " 1.07"},
    {99.4288, 0, 4, "99.4288"},
    {-1.5, 2, 0, "-2"},
    {-1.5, -3, 0, "-2"},
    {12345.0, 3, 0, "12345"},
    {-1234.5, 3, 1, "-1234.5"},
    {7.0, 12, 3, "       7.000"},
    // Whole numbers without decimals, on either side of the last exact one.
    {2400.0, 4, 0, "2400"},
    {-7.0, 3, 0, " -7"},
    {-0.0, 3, 0, "  0"},
    {9007199254740991.0, 0, 0, "9007199254740991"},
    {9007199254740992.0, 0, 0, "9007199254740992"},
    {-9007199254740994.0, 0, 0, "-9007199254740994"},
    // Many decimals and large values.
    {0.1, 0, 10, "0.1000000000"},
    {1.0 / 3.0, 14, 10, "  0.3333333333"},
    {-2.0 / 3.0, 0, 10, "-0.6666666667"},
    {1e15, 0, 0, "1000000000000000"},
    {-1e15, 0, 10, "-1000000000000000.0000000000"},
    {999999999999999.9, 0, 0, "1000000000000000"},
    {1e20, 0, 0, "100000000000000000000"},
    {0.1, 0, 20, "0.10000000000000000555"},
    // What no number can be.
    {std::numeric_limits<double>::quiet_NaN(), 5, 2, "  nan"},
    {-std::numeric_limits<double>::infinity(), 0, 2, "-inf"},
};

TEST(Numbers, FormatRealWritesValueWidthDecimals) {
    for (const auto& c : kRealCases) {
        EXPECT_EQ(formatReal(c.value, c.width, c.decimals), c.text)
            << c.value << ":" << c.width << ":" << c.decimals;
    }
}

// Every m + 1/2 with a whole m below 1e15 is a double and an exact tie.
TEST(Numbers, FormatRealRoundsEveryWholeHalfAway) {
    // Takes 19 samples, 0, 3, 24, 171 and so on, growing about sevenfold to reach all magnitudes
    // below 1e15. For 3 the tie is 3.5, which gives "4", and "-4" when negated.
    for (double whole = 0; whole < 1e15; whole = whole * 7 + 3) {
        const double tie = whole + 0.5;
        const long away = static_cast<long>(whole) + 1;
        EXPECT_EQ(formatReal(tie, 0, 0), std::to_string(away)) << whole;
        EXPECT_EQ(formatReal(-tie, 0, 0), std::to_string(-away)) << whole;
        // One decimal is enough to show the half, so nothing is rounded and the whole part must
        // stay as it was.
        EXPECT_EQ(formatReal(tie, 0, 1), std::to_string(away - 1) + ".5") << whole;
    }
}

TEST(Numbers, FormatRealRefusesImpossibleDecimals) {
    EXPECT_THROW(formatReal(1.0, 0, -1), std::invalid_argument);
    EXPECT_THROW(formatReal(1.0, 0, kMostDecimals + 1), std::invalid_argument);
    // The limit itself is allowed. The two extra characters are the leading 0 and the decimal
    // point.
    EXPECT_EQ(formatReal(0.5, 0, kMostDecimals).size(), static_cast<std::size_t>(kMostDecimals) + 2);
}

TEST(Numbers, FormatIntegerAlignsRight) {
    struct Case {
        long value;
        int width;
        const char* text;
    };
    // The sign counts toward the width. The smallest long takes 20 characters, so width 22 leaves
    // two spaces; it also has no positive counterpart, so the digits cannot be had by simply
    // negating it.
    const std::vector<Case> cases = {
        {5, 4, "   5"},
        {-42, 0, "-42"},
        {-42, 3, "-42"},
        {12345, 3, "12345"},
        {0, 2, " 0"},
        {std::numeric_limits<long>::min(), 22, "  -9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatInteger(c.value, c.width), c.text) << c.value;
}

}  // namespace
}  // namespace kiertola::data
