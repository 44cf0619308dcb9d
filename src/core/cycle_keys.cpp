#include "core/cycle_keys.h"

#include <algorithm>

#include "antenna/rotator_control.h"
#include "antenna/rotator_supervision.h"
#include "core/satellite_choice.h"
#include "map/overlays.h"
#include "orbit/search_state.h"
#include "radio/frequency_control.h"
#include "tables/table_viewer.h"
#include "tracker/tracker.h"

namespace kiertola::core {

StepOutcome antennaCorrections(Tracker& tracker) {
    if (tracker.antenna.antennaControl) antenna::enterCorrections(tracker);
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

StepOutcome releaseRotatorLocks(Tracker& tracker) {
    antenna::releaseLocks(tracker);
    return StepOutcome::Continue;
}

// The pass tables are read on the text screen; the tracking screen comes back
// with its map and ground track, the marker and circle at the next step.
StepOutcome tableViewerKey(Tracker& tracker) {
    auto& video = tracker.pc.video;
    map::eraseDirectionLine(tracker);
    video.closeGraphics();
    video.setTextMode();
    tables::browseTables(tracker);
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

namespace {

const CycleKey* cycleKeyOf(std::uint8_t scanCode) {
    const auto key = std::find_if(kCycleKeys.begin(), kCycleKeys.end(),
                                  [&](const CycleKey& candidate) { return candidate.scanCode == scanCode; });
    return key == kCycleKeys.end() ? nullptr : &*key;
}

// The points that come after this one before point 1 reads every key again;
// after point 1 of a tracking step, points 2 and 3 of the same step (a
// search step has none).
unsigned laterPoints(KeyPoint point, bool trackingStep) {
    switch (point) {
    case kKeyPoint1:
        return trackingStep ? kKeyPoint2 | kKeyPoint3 : 0;
    case kKeyPoint2:
        return kKeyPoint3 | kKeyPoint1;
    case kKeyPoint3:
        return kKeyPoint1;
    default:
        return 0;
    }
}

// A function key that this point does not act on but a point still to come
// does is left waiting for it: F1 for point 3, the keys of point 1 (F2, F3,
// F8, F9) for the next step, and in a tracking step F5, F6 and F7 for point
// 2 (a key pressed during the step's work after point 3, the tuning pulses
// for one, is seen first at point 1 of the next). Points 2 and 3 follow the
// wait of a real-time step, so they are where a key pressed while tracking
// is mostly seen first.
bool leftForALaterPoint(const platform::Keyboard& keyboard, KeyPoint point, bool trackingStep) {
    const std::optional<platform::Key> waiting = keyboard.peekKey();
    if (!waiting || !waiting->extended()) return false;
    const CycleKey* key = cycleKeyOf(waiting->scan);
    return key && (key->keyPoints & point) == 0 && (key->keyPoints & laterPoints(point, trackingStep)) != 0;
}

}  // namespace

StepOutcome readKeyPoint(Tracker& tracker, KeyPoint point) {
    auto& keyboard = tracker.pc.keyboard;
    // A tracking step waits for its time at point 2.
    const platform::StepPace pace =
        tracker.testMode.testStep > 0 ? platform::StepPace::TestMode : platform::StepPace::RealTime;
    const bool waiting = point == kKeyPoint2 ? keyboard.pacedKeyPressed(pace) : keyboard.keyPressed();
    const bool trackingStep = orbit::phaseOf(tracker.search) == orbit::CyclePhase::Tracking;
    if (!waiting || leftForALaterPoint(keyboard, point, trackingStep)) return StepOutcome::Continue;
    const char first = keyboard.readKey();
    tracker.cycle.changeMarker = changeMarkerOfKey(first);
    if (first != 0) return StepOutcome::Continue;
    const CycleKey* key = cycleKeyOf(static_cast<std::uint8_t>(keyboard.readKey()));
    return key && (key->keyPoints & point) != 0 ? key->action(tracker) : StepOutcome::Continue;
}

}  // namespace kiertola::core
