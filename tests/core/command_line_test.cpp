#include "core/command_line.h"

#include <gtest/gtest.h>

#include "core/startup.h"
#include "support/tracker_harness.h"

namespace kiertola::core {
namespace {

struct ParameterCase {
    std::vector<std::string> typed;
    std::string startMode, searchOption, savedSearchOption, pairParameter;
    int pairNumber;
    bool startsWithoutDialogues;
    bool readsStoredPair;
};

TEST(CommandLine, EachParameterIsCutToTwoCharactersAndReadByItsRules) {
    const ParameterCase cases[] = {
        {{}, "", "", "", "", 0, false, false},
        {{"k"}, "k", "", "", "", 0, true, false},
        {{"s", "r", "3"}, "s", "r", "r", "3", 3, true, true},
        {{"e", "R", "24"}, "e", "r", "R", "24", 24, true, true},
        {{"K"}, "K", "", "", "", 0, false, false},
        {{"kx", "x"}, "kx", "x", "x", "", 0, false, false},
        {{"kiertos", "X", "25"}, "ki", "x", "X", "25", 25, false, false},
        {{"s", "rx", "100"}, "s", "rx", "rx", "10", 10, true, true},
        {{"?", "z", "ab"}, "?", "z", "z", "ab", 0, false, false},
        {{"s", "", "0"}, "s", "", "", "0", 0, true, false},
        {{"s", "x", "-5"}, "s", "x", "x", "-5", -5, true, false},
        {{"s", "r", "7", "extra"}, "s", "r", "r", "7", 7, true, true},
    };
    testing::TempDirectory data;
    for (const ParameterCase& c : cases) {
        testing::TrackerHarness run(data, "", c.typed);
        run.run(takeParameters);
        const StartupState& startup = run.tracker().startup;
        const std::string label = ::testing::PrintToString(c.typed);
        EXPECT_EQ(startup.startMode, c.startMode) << label;
        EXPECT_EQ(startup.searchOption, c.searchOption) << label;
        EXPECT_EQ(startup.savedSearchOption, c.savedSearchOption) << label;
        EXPECT_EQ(startup.pairParameter, c.pairParameter) << label;
        EXPECT_EQ(startup.pairNumber, c.pairNumber) << label;
        EXPECT_EQ(isStartMode(startup.startMode), c.startsWithoutDialogues) << label;
        EXPECT_EQ(storedPairReadable(startup.pairNumber), c.readsStoredPair) << label;
    }
}

TEST(StartPair, TheSearchOptionXFollowsNoPairAtStartButKeepsItForF7) {
    testing::TempDirectory data;
    for (const std::string option : {"x", "X", "r", ""}) {
        testing::TrackerHarness run(data, "", {"s", option, "3"});
        Tracker& tracker = run.tracker();
        run.run(takeParameters);
        tracker.startup.requestedPairFirst = "AO-10";
        tracker.startup.requestedPairSecond = "UO-11";
        run.run(rememberStartPair);
        EXPECT_EQ(tracker.startup.startPairFirst, "AO-10") << option;
        EXPECT_EQ(tracker.startup.startPairSecond, "UO-11") << option;
        const bool followed = option != "x" && option != "X";
        EXPECT_EQ(tracker.startup.requestedPairFirst, followed ? "AO-10" : "") << option;
        EXPECT_EQ(tracker.startup.requestedPairSecond, followed ? "UO-11" : "") << option;
    }
}

}  // namespace
}  // namespace kiertola::core
