#include "core/cycle_keys.h"

#include <algorithm>

#include "core/satellite_choice.h"
#include "map/overlays.h"
#include "radio/frequency_control.h"
#include "tracker/tracker.h"

namespace kiertola::core {

StepOutcome antennaCorrections(Tracker& tracker) {
    if (tracker.antenna.antennaControl) {
        // Hook: enterCorrections - the operator's direction and elevation corrections.
    }
    return StepOutcome::Continue;
}

StepOutcome fasterAudiblePulses(Tracker& tracker) {
    radio::fasterAudiblePulses(tracker);
    return StepOutcome::Continue;
}

StepOutcome slowerAudiblePulses(Tracker& tracker) {
    radio::slowerAudiblePulses(tracker);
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

StepOutcome releaseRotatorLocks(Tracker&) {
    // Hook: releaseLocks - the rotator supervision's locks released.
    return StepOutcome::Continue;
}

// The pass tables are read on the text screen; the tracking screen comes back
// with its map and ground track, the marker and circle at the next step.
StepOutcome tableViewerKey(Tracker& tracker) {
    auto& video = tracker.pc.video;
    map::eraseDirectionLine(tracker);
    video.closeGraphics();
    video.setTextMode();
    // Hook: table viewer - the .LOC pass tables until the operator leaves them.
    video.openGraphics();
    video.setDirectVideo(false);
    map::redrawMapAfterTableViewer(tracker);
    tracker.cycle.staticTextsStale = true;
    return StepOutcome::Continue;
}

StepOutcome exitKey(Tracker& tracker) { exitProgram(tracker); }

ChangeMarker changeMarkerOfKey(char firstByte) {
    if (firstByte == 's') return ChangeMarker::KeptTime;
    if (firstByte == 'u') return ChangeMarker::RedrawAfterChange;
    if (firstByte == 'x') return ChangeMarker::Normal;
    return ChangeMarker::OtherKey;
}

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
    tracker.cycle.changeMarker = changeMarkerOfKey(first);
    if (first != 0) return StepOutcome::Continue;
    const auto scanCode = static_cast<std::uint8_t>(keyboard.readKey());
    const auto key = std::find_if(kCycleKeys.begin(), kCycleKeys.end(), [&](const CycleKey& candidate) {
        return candidate.scanCode == scanCode && (candidate.keyPoints & point) != 0;
    });
    return key == kCycleKeys.end() ? StepOutcome::Continue : key->action(tracker);
}

}  // namespace kiertola::core
