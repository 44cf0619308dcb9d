/*
 * Checks how takeParameters turns up to three typed parameters into the start mode, the search
 * option and the number of a stored pair, and what follows from them. The parameters go in through
 * the harness, and the results are read from the tracker's startup, search and overlay state.
 * rememberStartPair runs after takeParameters, since the saved search option decides whether the
 * requested pair is followed at once or only kept.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

#include "core/startup.h"
#include "map/overlay_state.h"
#include "support/tracker_harness.h"

namespace kiertola::core {
namespace {

// One command line and what it must lead to; the last two fields are the answers of isStartMode
// and storedPairReadable, not stored state.
struct ParameterCase {
    std::vector<std::string> typed;
    StartMode startMode;
    SearchOption searchOption;
    std::string savedSearchOption, pairParameter;
    int pairNumber;
    bool startsWithoutDialogues;
    bool readsStoredPair;
};

TEST(CommandLine, EachParameterIsCutToTwoCharactersAndReadByItsRules) {
    using enum StartMode;
    // The start mode depends on case and the search option does not: "K" is Other, while "R" cuts
    // just as "r" does. Comparison comes after the cut to two characters, so "kiertos" becomes
    // "ki" and is no "k", "rx" matches no option, and "100" is read as 10. Text that is no number,
    // such as "ab", gives 0.
    const ParameterCase cases[] = {
        {{}, None, SearchOption::None, "", "", 0, false, false},
        {{"k"}, MovingLine, SearchOption::None, "", "", 0, true, false},
        {{"s", "r", "3"}, PulsedLine, SearchOption::CutAfterOneRevolution, "r", "3", 3, true, true},
        {{"e", "R", "24"}, NoLine, SearchOption::CutAfterOneRevolution, "R", "24", 24, true, true},
        {{"K"}, Other, SearchOption::None, "", "", 0, false, false},
        {{"kx", "x"}, Other, SearchOption::StartPairOnlyForF7, "x", "", 0, false, false},
        {{"kiertos", "X", "25"}, Other, SearchOption::StartPairOnlyForF7, "X", "25", 25, false, false},
        {{"s", "rx", "100"}, PulsedLine, SearchOption::None, "rx", "10", 10, true, true},
        {{"?", "z", "ab"}, Help, SearchOption::None, "z", "ab", 0, false, false},
        {{"s", "", "0"}, PulsedLine, SearchOption::None, "", "0", 0, true, false},
        {{"s", "x", "-5"}, PulsedLine, SearchOption::StartPairOnlyForF7, "x", "-5", -5, true, false},
        {{"s", "r", "7", "extra"}, PulsedLine, SearchOption::CutAfterOneRevolution, "r", "7", 7, true, true},
    };
    testing::TempDirectory data;
    for (const ParameterCase& c : cases) {
        testing::TrackerHarness run(data, "", c.typed);
        run.run(takeParameters);
        const StartupState& startup = run.tracker().startup;
        const std::string label = ::testing::PrintToString(c.typed);
        EXPECT_EQ(startup.startMode, c.startMode) << label;
        // The option is worked out from the saved text, which keeps its typed case.
        EXPECT_EQ(searchOptionFrom(startup.savedSearchOption), c.searchOption) << label;
        // The pass search cuts after one revolution with "r" only.
        const bool cut = c.searchOption == SearchOption::CutAfterOneRevolution;
        EXPECT_EQ(run.tracker().search.cutAfterOneRevolution, cut) << label;
        EXPECT_EQ(startup.savedSearchOption, c.savedSearchOption) << label;
        EXPECT_EQ(startup.pairParameter, c.pairParameter) << label;
        EXPECT_EQ(startup.pairNumber, c.pairNumber) << label;
        EXPECT_EQ(isStartMode(startup.startMode), c.startsWithoutDialogues) << label;
        // Of the numbers in the table 3, 7, 10 and 24 are readable, while -5, 0 and 25 are not.
        EXPECT_EQ(storedPairReadable(startup.pairNumber), c.readsStoredPair) << label;
    }
}

// "s" pulses the map's direction line, "e" draws none, anything else moves it.
TEST(CommandLine, TheStartModeChoosesTheDirectionLineStyle) {
    testing::TempDirectory data;
    const std::pair<const char*, map::DirectionLineStyle> cases[] = {
        {"s", map::DirectionLineStyle::RedrawnEveryCheck},
        {"e", map::DirectionLineStyle::None},
        {"k", map::DirectionLineStyle::FollowsAzimuth},
        {"", map::DirectionLineStyle::FollowsAzimuth},
        {"S", map::DirectionLineStyle::FollowsAzimuth},
    };
    for (const auto& [typed, style] : cases) {
        testing::TrackerHarness run(data, "", {typed});
        run.run(takeParameters);
        EXPECT_EQ(run.tracker().overlays.lineStyle, style) << typed;
    }
}

TEST(StartPair, TheSearchOptionXFollowsNoPairAtStartButKeepsItForF7) {
    testing::TempDirectory data;
    // The third parameter is "3" throughout, so the option alone makes the difference.
    for (const std::string option : {"x", "X", "r", ""}) {
        testing::TrackerHarness run(data, "", {"s", option, "3"});
        Tracker& tracker = run.tracker();
        run.run(takeParameters);
        // The requested pair is filled in by hand between the two calls, because rememberStartPair
        // copies it to the start pair and, for x or X, then empties it.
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
