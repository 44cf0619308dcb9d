/*
 * Checks the texts built for coming passes: the line for each pass slot, the pass length, the
 * minutes left of a contact and the two lines about the other satellite of a pair. The tests set
 * the search results and the current elevation by hand, with the computing time fixed at kNow, and
 * compare whole strings, blanks included. Times are days of the year with a fraction, so an offset
 * in minutes is multiplied by kMinute.
 */
#include "core/pass_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/pass_fixture.h"

namespace kiertola::core {
namespace {

using testing::PassFixture;

// The ten months before November have 304 days, 304 + 12 = 316, and .5 is noon.
constexpr double kNow = 316.5;  // 12 November 2026, 12h UTC
constexpr double kMinute = 1.0 / 1440;

class PassTextsTest : public ::testing::Test {
protected:
    PassTextsTest() { tracker.time.computeTime = kNow; }
    // The fixture must be declared before the tracker reference, which is bound to the tracker
    // inside it.
    PassFixture fixture;
    Tracker& tracker = fixture.tracker();
};

TEST_F(PassTextsTest, PassLinesTellTheTimeUntilTheAosAndThePassLength) {
    struct Case {
        int slot;
        double aosTime, aosHhmm;
        std::optional<double> passMinutes;
        const char* line;
    };
    // An AOS equal to kNow still counts as ahead and gives 0.00, while an earlier one gives
    // dashes, whether it is 0 or 2.0. With the AOS ahead, an aosHhmm of 0 or -1 shows "El < 0" in
    // place of the length, even when a length of 14 is stored.
    const std::vector<Case> cases = {
        {1, kNow + 67 * kMinute, 1307, 12, " 1.  1.07 hh.mm  12 min "},
        {2, kNow + 67 * kMinute, 1307, 9, " 2.  1.07 hh.mm   9 min "},
        {1, kNow + 150.0 / 86400, 1202, 11, " 1.  0.02 hh.mm  11 min "},  // 30 s added, minutes cut
        {1, kNow + 12 * 60 * kMinute, 0, 14, " 1. 12.00 hh.mm  El < 0 "},  // an AOS at 0000: no hhmm
        {1, kNow + 30 * kMinute, -1, std::nullopt, " 1.  0.30 hh.mm  El < 0 "},      // the search stopped early
        {1, kNow, 1200, 13, " 1.  0.00 hh.mm  13 min "},
        {1, 0, 0, 13, " 1.  -- --              "},                      // the pass has begun
        {2, 2.0, 0, std::nullopt, " 2.  -- --              "},
    };
    for (const Case& c : cases) {
        // The slot number is the index itself, so entries 1 and 2 are the ones in use.
        orbit::PassRecord& pass = tracker.search.nextAos[static_cast<std::size_t>(c.slot)];
        pass.aosTime = c.aosTime;
        pass.aosHhmm = c.aosHhmm;
        pass.passMinutes = c.passMinutes;
        EXPECT_EQ(passLine(tracker, c.slot), c.line) << c.aosTime << " " << c.aosHhmm;
    }
}

// Width 3 in a field of four characters; a pass that never ends within the
// search window shows as the longest the field can say.
TEST(PassMinutes, WidthThreeInFourCharactersAndAtMost9999) {
    // Values are rounded first, 1234.5 to 1235, and a fourth digit takes the place of the padding.
    // 9999.5 would round to 10000, five characters, so the limit holds it at 9999.
    EXPECT_EQ(passMinutesText(12.4), " 12");
    EXPECT_EQ(passMinutesText(0.4), "  0");
    EXPECT_EQ(passMinutesText(1234.5), "1235");
    EXPECT_EQ(passMinutesText(9999.4), "9999");
    EXPECT_EQ(passMinutesText(9999.5), "9999");
    EXPECT_EQ(passMinutesText(20000), "9999");
}

TEST_F(PassTextsTest, TheQsoTextCountsTheMinutesLeftOfTheFoundPass) {
    struct Case {
        double elevationWhole;
        bool losFound;
        double losTime;
        const char* text;
    };
    // Minutes are rounded, 7.4 to 7 and 0.6 to 1, and do not go below 0 after the LOS. Elevation 0
    // still counts as a pass in progress, but -1 does not. Without a pass, or without a found LOS,
    // the text is a row of blanks and not an empty string.
    const std::vector<Case> cases = {
        {12, true, kNow + 7.4 * kMinute, "QSO    7 min"},
        {0, true, kNow + 0.6 * kMinute, "QSO    1 min"},
        {3, true, kNow - 2 * kMinute, "QSO    0 min"},  // past its LOS
        {-1, true, kNow + 7 * kMinute, "            "},
        {12, false, kNow + 7 * kMinute, "            "},
    };
    for (const Case& c : cases) {
        tracker.look.elevationWhole = c.elevationWhole;
        tracker.search.losFound = c.losFound;
        tracker.search.nextAos[1].losTime = c.losTime;
        EXPECT_EQ(qsoText(tracker), c.text) << c.elevationWhole << " " << c.losFound;
    }
}

TEST_F(PassTextsTest, TheOtherSatelliteOfThePairHasItsNameAndComingAos) {
    SatelliteChoice& choice = tracker.choice;
    CycleState& cycle = tracker.cycle;
    choice.firstSatellite = "AO-7";
    choice.secondSatellite = "FO-29";
    // Entry 1 belongs to the first satellite and entry 2 to the second. The second and third
    // values, 1424 and 35, are the ones that appear in the AOS line.
    tracker.search.nextAos[1] = {kNow + 0.1, 1424, 35, kNow + 0.11, 14};
    tracker.search.nextAos[2] = {kNow + 0.2, 1648, 7, kNow + 0.21, 9};

    // Without a pair nothing is built.
    buildOtherSatelliteLines(tracker);
    EXPECT_EQ(cycle.otherSatelliteLine, "");

    choice.alternationOn = true;
    // With the first satellite current, the lines come from the second name and entry 2, hence
    // 1648 and 7. Below, the roles are swapped.
    choice.currentSatellite = "AO-7";
    buildOtherSatelliteLines(tracker);
    EXPECT_EQ(cycle.otherSatelliteLine, " 2. FO-29           ");
    EXPECT_EQ(cycle.otherSatelliteAosLine, " AOS 1648 El-->  7  ");

    choice.currentSatellite = "FO-29";
    buildOtherSatelliteLines(tracker);
    EXPECT_EQ(cycle.otherSatelliteLine, " 1. AO-7            ");
    EXPECT_EQ(cycle.otherSatelliteAosLine, " AOS 1424 El--> 35  ");

    // Once that AOS has come the row keeps what it said.
    tracker.search.nextAos[1].aosTime = kNow;
    buildOtherSatelliteLines(tracker);
    EXPECT_EQ(cycle.otherSatelliteAosLine, " AOS 1424 El--> 35  ");
    // An AOS ahead without a known time leaves the row empty.
    tracker.search.nextAos[1] = {kNow + 0.3, -1, 0, 0, std::nullopt};
    // The line is cleared here, so the 1424 of the earlier call must not remain.
    buildOtherSatelliteLines(tracker);
    EXPECT_EQ(cycle.otherSatelliteAosLine, "");
}

}  // namespace
}  // namespace kiertola::core
