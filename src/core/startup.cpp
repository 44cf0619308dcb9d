#include "core/startup.h"

#include "antenna/calibration.h"
#include "antenna/parallel_port.h"
#include "antenna/rotator_probe.h"
#include "core/command_line.h"
#include "core/graphics_check.h"
#include "core/help_pages.h"
#include "core/loaders.h"
#include "core/pair_choice.h"
#include "core/rotator_enable.h"
#include "core/settings_summary.h"
#include "core/start_dialogue.h"
#include "core/station_choice.h"
#include "data/config.h"
#include "map/world_map.h"
#include "orbit/clock_reading.h"
#include "orbit/propagation.h"
#include "radio/frequency_control.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr int kPauseAfterConfigMilliseconds = 2000;

// Everything the run keeps from start to end, before any dialogue. The
// rotator command and supervision states, the operator's corrections, the
// test-mode offsets and the date and time texts start cleared with the tracker.
void prepareRun(Tracker& tracker) {
    antenna::startUp(tracker);
    map::prepareMap(tracker);
    screen::setMessageRows(tracker, 5, 7, 18);
    tracker.pc.video.clearScreen();
}

// The command line, the help pages and the data files; at a start with
// dialogues also the settings summary.
void readParametersAndFiles(Tracker& tracker) {
    auto& video = tracker.pc.video;
    auto& startup = tracker.startup;
    video.setTextMode();
    video.setTextColor(platform::kYellow);
    takeParameters(tracker);
    if (startup.startMode == StartMode::Help) showHelp(tracker);

    video.clearScreen();
    data::loadConfig(tracker);
    tracker.pc.clock.delay(kPauseAfterConfigMilliseconds);
    video.clearScreen();

    radio::startUp(tracker);
    checkElementFile(tracker);
    if (storedPairReadable(startup.pairNumber)) readStoredPair(tracker, startup.pairNumber);
    chooseStation(tracker);
    prepareRun(tracker);
    antenna::openPort(tracker);

    if (isStartMode(startup.startMode)) return;
    startup.startMode = StartMode::None;
    showSettings(tracker);
}

// The graphics check and the dialogues that settle test mode and antenna
// control.
void runStartDialogues(Tracker& tracker) {
    auto& video = tracker.pc.video;
    auto& startup = tracker.startup;
    radio::tuneToStartFrequency(tracker);
    orbit::readDate(tracker);
    orbit::siderealAtYearStart(tracker);
    orbit::setTestStep(tracker, 0);
    rememberStartPair(tracker);
    screen::setVersionText(tracker, "08.03.94");
    // Console text must also reach the graphics screen of the tracking phase.
    video.setDirectVideo(false);

    requireVga(tracker);
    video.gotoXY(16, 8);
    video.setTextColor(platform::kWhite);
    video.write(" Up/Down-ohjauksessa Rx-alkuviritys 435.150 MHz"_cp);
    screen::setMessageRows(tracker, 19, 20, 21);
    if (isStartMode(startup.startMode))
        screen::setMessageRows(tracker, 10, 12, 14);
    else
        startDialogue(tracker);
    video.clearToEndOfLine();

    rotatorEnableDialogue(tracker);
    antenna::endProbeMode(tracker);
    video.setTextColor(platform::kYellow);
    if (tracker.antenna.antennaControl) antenna::loadCalibration(tracker);
    screen::setMessageRows(tracker, 5, 7, 18);
    video.clearScreen();
}

}  // namespace

void rememberStartPair(Tracker& tracker) {
    auto& startup = tracker.startup;
    startup.startPairFirst = startup.requestedPairFirst;
    startup.startPairSecond = startup.requestedPairSecond;
    if (searchOptionFrom(startup.savedSearchOption) != SearchOption::StartPairOnlyForF7) return;
    startup.requestedPairFirst.clear();
    startup.requestedPairSecond.clear();
}

void startUp(Tracker& tracker) {
    readParametersAndFiles(tracker);
    runStartDialogues(tracker);
}

}  // namespace kiertola::core
