// The antennas at start-up, through the whole program with the simulated
// interface unit: the probe finds the automatic controls the operator has
// switched on, and with both on the calibration files are read.

#include <gtest/gtest.h>

#include "e2e/startup_screens.h"
#include "support/calibration_files.h"

namespace kiertola::testing {
namespace {

struct CalibrationOnDisk {
    bool az = true;
    bool el = true;
    antenna::AzCalibration azCalibration = demoAzCalibration();
};

RunResult runWithUnit(const std::string& script, const CalibrationOnDisk& files = {}) {
    TempDirectory data;
    writeConfig(data);
    writeStationBasics(data);
    if (files.az) writeAzCalibration(data, files.azCalibration);
    if (files.el) writeElCalibration(data);
    RunSettings settings;
    settings.parameters = {"s"};
    settings.script = script;
    return runHeadless(data, settings);
}

// The unit starts in manual control; the operator switches one axis or both
// to automatic during the dialogue.
TEST(AntennaStartUp, TheProbeFindsTheAxesSwitchedToAutomatic) {
    const struct {
        const char* manual;
        const char* message;
        bool blinks;
        const char* tone;
    } cases[] = {
        {"on", " Suunta- ja korkeusohjaus POISSA käytöstä  ", false, nullptr},
        {"az", " Automaattinen suunnan ohjaus EI käytössä  ", true, "sound 300"},
        {"el", " Automaattinen korkeuden ohjaus EI käytössä", true, "sound 800"},
    };
    for (const auto& c : cases) {
        const RunResult run = runWithUnit(std::string("lpt manual ") + c.manual + "\nwait \"Ei antennien ohjausta\"\nsleep 3\n");
        EXPECT_EQ(run.exitCode, 124) << c.manual;
        expectText(run.screen, 19, 10, c.message, 15);
        EXPECT_EQ(run.screen.cell(20, 10).blink, c.blinks) << c.manual;
        if (c.tone) {
            EXPECT_FALSE(logLines(run.log, c.tone).empty()) << c.manual;
        }
        // An axis in automatic control is tried with a ramp of 1 ms steps;
        // in manual control nothing is written to the port.
        EXPECT_EQ(logLines(run.log, "out 0x378").empty(), std::string(c.manual) == "on") << c.manual;
    }
}

TEST(AntennaStartUp, WithBothAxesAutomaticTheCalibrationIsReadAndTheChoiceFollows) {
    const RunResult run = runWithUnit("wait \"POISSA\"\nlpt manual off\nwait \"vuorottelu\"\n");
    EXPECT_EQ(run.exitCode, 124);
    expectFirstSatelliteChoice(run.screen);
    // The ramps of the probe that found them climb to the rotators' own
    // positions: azimuth north is raw 130 (give or take the step it turns
    // during the ramp), elevation at the horizon 12.
    const auto writes = logLines(run.log, "out 0x378");
    ASSERT_FALSE(writes.empty());
    int highest = 0;
    for (const std::string& line : writes) highest = std::max(highest, std::stoi(line.substr(line.rfind(' ') + 1), nullptr, 16));
    EXPECT_GE(highest, 129);
    EXPECT_LE(highest, 130);
}

TEST(AntennaStartUp, AMissingCalibrationFileStopsWithItsScreen) {
    const struct {
        bool az, el;
        const char* file;
        const char* tool;
    } cases[] = {{false, true, "ROTKALA.DTA", "ROTKAL.COM/SUUNTA"}, {true, false, "ROTKALE.DTA", "ROTKAL.COM/KORKEUS"}};
    for (const auto& c : cases) {
        const RunResult run = runWithUnit("wait \"POISSA\"\nlpt manual off\nwait \"puuttuu\"\n", {c.az, c.el});
        EXPECT_EQ(run.exitCode, 0) << c.file;
        expectText(run.screen, 10, 12, std::string("Tiedosto ") + c.file + " puuttuu tai on virheellinen", 12);
        EXPECT_EQ(run.screen.text(1, 14, 9 + 15 + static_cast<int>(std::string(c.tool).size())),
                  std::string(9, ' ') + "Käytä ohjelmaa " + c.tool);
    }
}

TEST(AntennaStartUp, ACalibrationThatCannotDriveTheRotatorsLeavesThemAlone) {
    CalibrationOnDisk files;
    files.azCalibration.azRawPerDegree = 0;
    const RunResult run =
        runWithUnit("wait \"POISSA\"\nlpt manual off\nwait \"kelvoton\"\nkey Enter\nwait \"vuorottelu\"\n", files);
    EXPECT_EQ(run.exitCode, 124);
    expectFirstSatelliteChoice(run.screen);
    EXPECT_EQ(logLines(run.log, "bell").size(), 1u);
}

}  // namespace
}  // namespace kiertola::testing
