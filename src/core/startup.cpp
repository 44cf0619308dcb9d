#include "core/startup.h"

#include "antenna/calibration.h"
#include "antenna/parallel_port.h"
#include "core/command_line.h"
#include "core/graphics_check.h"
#include "core/help_pages.h"
#include "core/rotator_enable.h"
#include "core/settings_summary.h"
#include "core/start_dialogue.h"
#include "data/config.h"
#include "data/frequency_list.h"
#include "data/station.h"
#include "map/world_map.h"
#include "orbit/clock_reading.h"
#include "orbit/element_file.h"
#include "orbit/propagation.h"
#include "platform/cp437.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr int kPauseAfterConfigMilliseconds = 2000;

void setMessageRows(StartupState& startup, int rowA, int rowB, int rowC) {
    startup.messageRowA = rowA;
    startup.messageRowB = rowB;
    startup.messageRowC = rowC;
}

// Everything the run keeps from start to end, before any dialogue. The
// rotator command and supervision states, the operator's corrections, the
// test-mode offsets and the date and time texts start cleared with the tracker.
void prepareRun(Tracker& tracker) {
    auto& startup = tracker.startup;
    startup.probeResult.clear();
    tracker.frequency.audiblePulseInterval = tracker.config.pulsePause;
    map::computeProjection(tracker);
    setMessageRows(startup, 5, 7, 18);
    tracker.map.mapShown = false;
    tracker.pc.video.clearScreen();
    startup.probeMode = true;
}

// The command line, the help pages and the data files; at a start with
// dialogues also the settings summary.
void readParametersAndFiles(Tracker& tracker) {
    auto& video = tracker.pc.video;
    auto& startup = tracker.startup;
    video.setTextMode();
    video.setTextColor(14);
    takeParameters(tracker);
    if (startup.startMode == "?") showHelp(tracker);

    video.clearScreen();
    data::loadConfig(tracker);
    tracker.pc.clock.delay(kPauseAfterConfigMilliseconds);
    video.clearScreen();

    data::forgetFrequencyList(tracker);
    orbit::checkElementFile(tracker);
    if (storedPairReadable(startup.pairNumber)) {
        // readStoredPair(tracker, startup.pairNumber): the pair's two names.
    }
    data::loadStation(tracker);
    prepareRun(tracker);
    antenna::openPort(tracker);

    if (isStartMode(startup.startMode)) return;
    startup.startMode.clear();
    showSettings(tracker);
}

// The graphics check and the dialogues that settle test mode and antenna
// control.
void runStartDialogues(Tracker& tracker) {
    auto& video = tracker.pc.video;
    auto& startup = tracker.startup;
    tracker.frequency.rxFrequency = startup.rxStartFrequency;
    orbit::readDate(tracker);
    orbit::siderealAtYearStart(tracker);
    tracker.testMode.testStep = 0;
    rememberStartPair(tracker);
    startup.versionText = "08.03.94";
    // Console text must also reach the graphics screen of the tracking phase.
    video.setDirectVideo(false);

    requireVga(tracker);
    video.gotoXY(16, 8);
    video.setTextColor(15);
    video.write(" Up/Down-ohjauksessa Rx-alkuviritys 435.150 MHz"_cp);
    setMessageRows(startup, 19, 20, 21);
    if (isStartMode(startup.startMode))
        setMessageRows(startup, 10, 12, 14);
    else
        startDialogue(tracker);
    video.clearToEndOfLine();

    rotatorEnableDialogue(tracker);
    startup.probeMode = false;
    video.setTextColor(14);
    if (startup.antennaControl) antenna::loadCalibration(tracker);
    setMessageRows(startup, 5, 7, 18);
    video.clearScreen();
}

}  // namespace

void rememberStartPair(Tracker& tracker) {
    auto& startup = tracker.startup;
    startup.startPairFirst = startup.requestedPairFirst;
    startup.startPairSecond = startup.requestedPairSecond;
    if (startup.searchOption != "x") return;
    startup.requestedPairFirst.clear();
    startup.requestedPairSecond.clear();
}

void startUp(Tracker& tracker) {
    readParametersAndFiles(tracker);
    runStartDialogues(tracker);
}

}  // namespace kiertola::core
