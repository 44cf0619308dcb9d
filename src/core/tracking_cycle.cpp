#include "core/tracking_cycle.h"

#include "core/alternation.h"
#include "core/cycle_keys.h"
#include "core/orbit_model_texts.h"
#include "core/satellite_choice.h"
#include "core/tracking_step.h"
#include "map/overlays.h"
#include "orbit/calendar.h"
#include "orbit/clock_reading.h"
#include "orbit/look_angles.h"
#include "orbit/orbit_model.h"
#include "orbit/pass_search.h"
#include "orbit/propagation.h"
#include "screen/screen.h"
#include "screen/tracking_layout.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

// The map loses the satellite's disc, circle, elevation marker and track;
// "QRX !" says a pass is being searched.
void showSearchStart(Tracker& tracker) {
    screen::clearRowA(tracker);
    map::removeSatelliteOverlays(tracker);
    screen::writeTrackingText(tracker, screen::TrackingText::SearchNotice, "QRX !");
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
    // The rows just cleared held fixed texts that the tracking step rewrites only when this flag
    // is set.
    tracker.cycle.staticTextsStale = true;
}

// The ground track drawn by the search stays until the pass has set.
void showSearchEnd(Tracker& tracker) {
    screen::clearRowA(tracker);
    map::endGroundTrack(tracker);
}

// SGP4 has no position for the satellite at this step's time (it has
// decayed, or its elements have left their range): told on row B, then the
// choice of one satellite as after F5. The set-up reads the clock again,
// since a search may have left the computation time ahead of it.
StepOutcome loseSatellite(Tracker& tracker) {
    showModelFailure(tracker);
    chooseSingleSatellites(tracker);
    tracker.cycle.changeMarker = ChangeMarker::Normal;
    return StepOutcome::SatelliteChanged;
}

}  // namespace

void computeStep(Tracker& tracker) {
    orbit::advanceOrbit(tracker);
    orbit::lookAngles(tracker);
    orbit::updateCalendar(tracker);
    tracker.alternation.switchAllowed = true;
    separateEqualNames(tracker);
}

StepOutcome searchStep(Tracker& tracker) {
    const orbit::PairSearch pair = pairSearch(tracker);
    const bool aosPhase = orbit::phaseOf(tracker.search) == orbit::CyclePhase::AosSearch;
    // Tested ahead of the window end, and only while searching for AOS. This path skips
    // showSearchEnd, so it ends the ground track itself.
    if (aosPhase && orbit::cutAfterOneRevolution(tracker, pair)) {
        map::endGroundTrack(tracker);
        return changeAfterShortSearch(tracker);
    }
    if (orbit::abandonSearchAtWindowEnd(tracker, pair)) {
        showSearchEnd(tracker);
        return StepOutcome::Continue;
    }
    // Drawn before the search step moves the trial time, so the track gets the position just
    // computed.
    map::extendGroundTrack(tracker, pair.slot);
    if (aosPhase)
        orbit::aosSearchStep(tracker, pair);
    else if (orbit::losSearchStep(tracker, pair))
        showSearchEnd(tracker);
    return StepOutcome::Continue;
}

StepOutcome runStep(Tracker& tracker) {
    if (readKeyPoint(tracker, kKeyPoint1) != StepOutcome::Continue) return StepOutcome::SatelliteChanged;
    computeStep(tracker);
    if (orbit::sgp4Failure(tracker)) return loseSatellite(tracker);
    if (orbit::searchPreamble(tracker, pairSearch(tracker))) showSearchStart(tracker);
    if (orbit::phaseOf(tracker.search) == orbit::CyclePhase::Tracking) return trackingStep(tracker);
    return searchStep(tracker);
}

}  // namespace kiertola::core
