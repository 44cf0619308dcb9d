/*
 * Runs startUp on a simulated PC with scripted keys and command-line parameters, and checks the
 * state it leaves in the tracker. The first test goes through a start without test mode and
 * compares parameters, configuration and screen settings field by field. The second answers the
 * test mode question both ways and looks at the resulting start mode. The configuration and
 * station files have to be in place before startUp runs, and the script must answer the prompts in
 * the order they come.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include "core/command_line.h"
#include "support/config_fixture.h"
#include "support/data_files.h"
#include "support/tracker_harness.h"

namespace kiertola::core {
namespace {

using testing::TrackerHarness;
using testing::TempDirectory;

// What start-up hands on to the satellite choice and the tracking cycle.
TEST(StartUp, LeavesTheRunReadyForTheSatelliteChoice) {
    TempDirectory data;
    testing::ConfigValues config;
    config.pulsePause = 55;
    testing::writeConfig(data, config);
    testing::writeStationBasics(data);
    // The three parameters end up in three places: s gives the start mode PulsedLine, X is kept as
    // text in savedSearchOption, and 7 becomes the pair number.
    TrackerHarness run(data, "wait \"POISSA\"\nkey F2\n", {"s", "X", "7"});
    Tracker& tracker = run.tracker();
    // Set to true first, so that the false expected below has to come from startUp.
    tracker.map.mapShown = true;
    EXPECT_EQ(run.run(startUp), std::nullopt);

    const StartupState& startup = tracker.startup;
    EXPECT_EQ(startup.startMode, StartMode::PulsedLine);
    EXPECT_EQ(searchOptionFrom(startup.savedSearchOption), SearchOption::StartPairOnlyForF7);
    EXPECT_EQ(startup.savedSearchOption, "X");
    EXPECT_EQ(startup.pairNumber, 7);
    EXPECT_EQ(tracker.titleLine.versionText, "08.03.94");
    EXPECT_EQ(tracker.messageRows.rowA, 5);
    EXPECT_EQ(tracker.messageRows.rowB, 7);
    EXPECT_EQ(tracker.messageRows.rowC, 18);
    EXPECT_FALSE(tracker.antenna.antennaControl);
    EXPECT_FALSE(tracker.antenna.probeMode);
    EXPECT_TRUE(tracker.antenna.probeResult.empty());
    EXPECT_EQ(tracker.config.pulsePause, 55);
    // The pulse pause of the configuration file is also the first audiblePulseInterval, so 55 must
    // show up in both.
    EXPECT_EQ(tracker.frequency.audiblePulseInterval, 55);
    EXPECT_DOUBLE_EQ(tracker.frequency.rxFrequency, 435.15);
    EXPECT_FALSE(tracker.frequencyList.loaded);
    EXPECT_EQ(tracker.testMode.testStep, 0);
    EXPECT_FALSE(tracker.map.mapShown);
    // Console text is to be drawn on the graphics screen of the tracking phase.
    EXPECT_FALSE(tracker.pc.video.directVideo());
    EXPECT_EQ(tracker.pc.video.mode(), platform::VideoMode::Text);
    EXPECT_EQ(tracker.pc.video.textColor(), 14);
}

TEST(StartUp, TestModeMakesTheStartModeKWhateverParameterOneWas) {
    TempDirectory data;
    testing::writeConfig(data);
    testing::writeStationBasics(data);
    for (const std::string first : {"", "K", "?x"}) {
        TrackerHarness run(data,
                            "wait \"Jatkan k/e ?\"\nkey k\nwait \"testaus\"\nkey k\ntype 20\nwait \"PC-ohjaus\"\nkey Enter\nwait \"POISSA\"\nkey F2\n",
                            {first});
        EXPECT_EQ(run.run(startUp), std::nullopt) << first;
        EXPECT_EQ(run.tracker().startup.startMode, StartMode::MovingLine) << first;
        EXPECT_EQ(run.tracker().testMode.testStep, 20) << first;
    }
    // The same parameter K with test mode answered e gives None, so the MovingLine seen for K
    // above comes from test mode and not from the parameter.
    TrackerHarness realTime(data, "wait \"Jatkan k/e ?\"\nkey k\nwait \"testaus\"\nkey e\nwait \"PC-ohjaus\"\nkey Enter\nwait \"POISSA\"\nkey F2\n",
                             {"K"});
    EXPECT_EQ(realTime.run(startUp), std::nullopt);
    EXPECT_EQ(realTime.tracker().startup.startMode, StartMode::None);
}

}  // namespace
}  // namespace kiertola::core
