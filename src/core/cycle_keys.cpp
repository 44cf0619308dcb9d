#include "core/cycle_keys.h"

#include <algorithm>

#include "antenna/rotator_control.h"
#include "antenna/rotator_supervision.h"
#include "core/satellite_choice.h"
#include "map/overlays.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

// The audible pulse interval moves in steps of ten pulse pauses, from one
// pause up to 101.
constexpr int kPulseIntervalStep = 10;
constexpr int kLongestPulseInterval = 100;

}  // namespace

StepOutcome antennaCorrections(Tracker& tracker) {
    if (tracker.startup.antennaControl) antenna::enterCorrections(tracker);
    return StepOutcome::Continue;
}

StepOutcome fasterAudiblePulses(Tracker& tracker) {
    const int step = kPulseIntervalStep * tracker.config.pulsePause;
    int& interval = tracker.frequency.audiblePulseInterval;
    if (step < interval) interval -= step;
    return StepOutcome::Continue;
}

StepOutcome slowerAudiblePulses(Tracker& tracker) {
    const int pause = tracker.config.pulsePause;
    int& interval = tracker.frequency.audiblePulseInterval;
    if (kLongestPulseInterval * pause > interval) interval += kPulseIntervalStep * pause;
    return StepOutcome::Continue;
}

StepOutcome singleSatelliteKey(Tracker& tracker) {
    chooseSingleSatellites(tracker);
    return StepOutcome::SatelliteChanged;
}

StepOutcome storedPairKey(Tracker& tracker) {
    chooseStoredPair(tracker);
    return StepOutcome::SatelliteChanged;
}

StepOutcome startPairKey(Tracker& tracker) {
    return returnToStartPair(tracker) ? StepOutcome::SatelliteChanged : StepOutcome::Continue;
}

StepOutcome releaseRotatorLocks(Tracker& tracker) {
    antenna::releaseLocks(tracker);
    return StepOutcome::Continue;
}

// The pass tables are read on the text screen; the tracking screen comes back
// with its map and ground track, the marker and circle at the next step.
StepOutcome tableViewerKey(Tracker& tracker) {
    auto& video = tracker.pc.video;
    tracker.cycle.lastFootprintTime = 0;
    map::eraseDirectionLine(tracker);
    video.closeGraphics();
    video.setTextMode();
    // Hook: the tracking-table viewer of the .LOC files runs here until the operator leaves it.
    video.openGraphics();
    video.setDirectVideo(false);
    map::redrawMapAfterTableViewer(tracker);
    tracker.cycle.staticTextsStale = true;
    return StepOutcome::Continue;
}

StepOutcome exitKey(Tracker& tracker) { exitProgram(tracker); }

void exitProgram(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.closeGraphics();
    video.setDirectVideo(true);
    video.setTextMode();
    video.clearScreen();
    endProgram(tracker, 0);
}

StepOutcome readKeyPoint(Tracker& tracker, KeyPoint point) {
    auto& keyboard = tracker.pc.keyboard;
    if (!keyboard.keyPressed()) return StepOutcome::Continue;
    const char first = keyboard.readKey();
    tracker.cycle.changeMarker = first;
    if (first != 0) return StepOutcome::Continue;
    const auto scanCode = static_cast<std::uint8_t>(keyboard.readKey());
    const auto key = std::find_if(kCycleKeys.begin(), kCycleKeys.end(), [&](const CycleKey& candidate) {
        return candidate.scanCode == scanCode && (candidate.keyPoints & point) != 0;
    });
    return key == kCycleKeys.end() ? StepOutcome::Continue : key->action(tracker);
}

}  // namespace kiertola::core
