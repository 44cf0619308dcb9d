/*
 * Checks readTle, which turns text of two-line element sets into numbers and reports each set it
 * leaves out as a problem with a line and a message. Real sets serve as the base, and withField
 * changes one field while keeping the checksum right, so that a refusal comes from the field and
 * not from the checksum. The default rules and kFieldTleRules are set against each other on a slow
 * orbit, and fullYear is checked on its own.
 */
#include "data/tle_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace kiertola::data {
namespace {

// A published set with a negative B* and a second derivative, and one of a
// slow orbit (0.073 rev/day) below what the station's own model works with.
const std::string kSl6Line1 = "1 16925U 86065D   06151.67415771  .02550794 -30915-6  18784-3 0  4486";
const std::string kSl6Line2 = "2 16925  62.0906 295.0239 5596327 245.1593  47.9690  4.88511875148616";
const std::string kMolniyaLine1 = "1 21897U 92011A   06176.02341244 -.00001273  00000-0 -13525-3 0  3044";
const std::string kMolniyaLine2 = "2 21897  62.1749 198.0096 7421690 253.0462  20.1561  2.01269994104880";
const std::string kWindLine1 = "1 23333U 94071A   94305.49999999 -.00172956  26967-3  10000-3 0    15";
const std::string kWindLine2 = "2 23333  28.7490   2.3720 9728298  30.4360   1.3500  0.07309491    70";

// The line with columns first..last replaced and its checksum made right.
std::string withField(std::string line, std::size_t first, std::string_view field) {
    // Columns count from 1 and string positions from 0, hence first - 1. As many characters go as
    // come in, so the later columns keep their places.
    line.replace(first - 1, field.size(), field);
    // Column 69, position 68, holds the check digit. It is worked out after the replacement
    // because the sum covers the new field.
    line[68] = static_cast<char>('0' + tleChecksum(line));
    return line;
}

// These fields have an understood decimal point before the digits and a power of ten at the end:
// "-30915-6" is -0.30915e-6, and "+12345+1" is 0.12345 times 10, or 1.2345.
TEST(TleReader, ExponentFieldsAndLinesAsRead) {
    const struct {
        std::string line1;
        std::string line2;
        double sixthSecond;
        double bstar;
    } cases[] = {
        {kSl6Line1, kSl6Line2, -0.30915e-6, 0.18784e-3},
        {kMolniyaLine1, kMolniyaLine2, 0.0, -0.13525e-3},
        {kWindLine1, kWindLine2, 0.26967e-3, 0.1e-3},
        // A blank field is 0, as old sets leave them.
        {withField(kSl6Line1, 45, "        "), kSl6Line2, 0.0, 0.18784e-3},
        {withField(kSl6Line1, 54, "+12345+1"), kSl6Line2, -0.30915e-6, 1.2345},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line1);
        const TleReading reading = readTle("NAME\n" + c.line1 + "  \n" + c.line2 + "\n", kFieldTleRules);
        ASSERT_TRUE(reading.problems.empty()) << reading.problems.front().message;
        ASSERT_EQ(reading.sets.size(), 1u);
        const TleElementSet& set = reading.sets.front();
        EXPECT_DOUBLE_EQ(set.meanMotionSixthSecond, c.sixthSecond);
        EXPECT_DOUBLE_EQ(set.bstar, c.bstar);
        EXPECT_EQ(set.line1, c.line1);
        EXPECT_EQ(set.line2, c.line2);
        EXPECT_EQ(set.catalogNumber, c.line1.substr(2, 5));
    }
}

TEST(TleReader, ExponentFieldThatIsNoNumberLeavesTheSetOutWithItsLine) {
    // Each text is eight characters, the field's full width. "nan" is among them because the usual
    // library conversions accept it as a number.
    for (const std::string_view field : {" 1878a-3", " 18784 3", " 187843 ", "- 1878-3", " 18784-x", "   nan-3"}) {
        SCOPED_TRACE(field);
        const std::string line1 = withField(kSl6Line1, 54, field);
        const TleReading reading = readTle("SL-6\n" + line1 + "\n" + kSl6Line2 + "\n");
        EXPECT_TRUE(reading.sets.empty());
        ASSERT_EQ(reading.problems.size(), 1u);
        EXPECT_EQ(reading.problems[0].line, 2u);
        EXPECT_EQ(reading.problems[0].message, "columns 54-61 (drag term B*) \"" + std::string(field) +
                                                   "\" is not a number; element set SL-6 left out");
    }
}

TEST(TleReader, SlowOrbitTakenOnlyUnderTheFieldRules) {
    const std::string text = kWindLine1 + "\n" + kWindLine2 + "\n";
    const TleReading station = readTle(text);
    EXPECT_TRUE(station.sets.empty());
    ASSERT_EQ(station.problems.size(), 1u);
    // Without a name line the message names the set by its catalog number, 23333.
    EXPECT_EQ(station.problems[0].message,
              "columns 53-63 (mean motion) \"0.07309491\" lies outside 0.1 to 20; element set 23333 left out");
    const TleReading field = readTle(text, kFieldTleRules);
    ASSERT_EQ(field.sets.size(), 1u);
    EXPECT_DOUBLE_EQ(field.sets[0].meanMotion, 0.07309491);
    // A negative mean motion is no orbit under either.
    const TleReading negative =
        readTle(kWindLine1 + "\n" + withField(kWindLine2, 53, "-.07309491") + "\n", kFieldTleRules);
    // The ten characters put in reach column 62 and the old last digit stays in column 63, so the
    // field reads -.073094911, still negative.
    EXPECT_TRUE(negative.sets.empty());
    EXPECT_EQ(negative.problems.size(), 1u);
}

// The century turns at 57: 57 to 99 belong to the 1900s and 0 to 56 to the 2000s, so 56 is 2056
// and 57 is 1957.
TEST(TleReader, FullYearOfTheTwoDigitEpochYear) {
    const struct {
        int twoDigits;
        int year;
    } cases[] = {{57, 1957}, {80, 1980}, {99, 1999}, {0, 2000}, {26, 2026}, {56, 2056}};
    for (const auto& c : cases) EXPECT_EQ(fullYear(c.twoDigits), c.year) << c.twoDigits;
}

}  // namespace
}  // namespace kiertola::data
