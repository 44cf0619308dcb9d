#include "core/tracking_step.h"

#include <cmath>
#include <string>

#include "antenna/rotator_control.h"
#include "antenna/rotator_supervision.h"
#include "core/alternation.h"
#include "core/cycle_keys.h"
#include "core/tracking_screen.h"
#include "map/overlays.h"
#include "map/world_map.h"
#include "orbit/clock_reading.h"
#include "orbit/look_angles.h"
#include "orbit/pass_search.h"
#include "orbit/pass_texts.h"
#include "orbit/tracking_texts.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr double kArrowHysteresisDegrees = 0.5;

void writePlaced(Tracker& tracker, const orbit::PlacedText& placed) {
    tracker.pc.video.gotoXY(placed.column, placed.row);
    tracker.pc.video.write(placed.text);
}

// Test mode with up/down pulse control: the pulses of the Doppler step are
// counted on row 20.
void showPulseControl(Tracker& tracker) {
    if (!(tracker.frequency.noCatFile && tracker.testMode.testStep > 0)) return;
    writeTrackingText(tracker, TrackingText::PulseControlNote, "<---  Pulssiohjaus");
    const std::string name = tracker.choice.currentSatellite;
    writeTrackingText(tracker, TrackingText::PulseControlName, "UpDown      " + name + "      ");
}

// Without antenna control the direction line and the elevation marker follow
// the satellite; with it the rotator control draws them for the antennas.
void showDirectionOnMap(Tracker& tracker) {
    if (tracker.startup.antennaControl) return;
    map::updateDirectionLine(tracker, tracker.look.azimuthWhole);
    map::eraseElevationMarkers(tracker);
    map::drawElevationMarker(tracker, map::ElevationMarker::Satellite, tracker.look.elevationWhole);
}

// Once the pass has set, its disc, circle and track leave the map.
void clearPassFromMap(Tracker& tracker) {
    if (tracker.look.elevationWhole < 0 && tracker.cycle.riseShown && tracker.overlays.points.trackEnd > 0)
        map::removeSatelliteOverlays(tracker);
}

void enterTrackingPhase(Tracker& tracker) {
    if (tracker.cycle.trackingEntered) return;
    // Hook: every *.NXT file is deleted and the next-satellite file of currentSatellite is written here.
    tracker.cycle.trackingEntered = true;
}

// The first step of the pass above the horizon: the next search comes once
// it has set.
void greetRise(Tracker& tracker) {
    CycleState& cycle = tracker.cycle;
    if (!(tracker.look.elevationWhole >= 0 && !cycle.riseShown)) return;
    screen::clearRowA(tracker);
    // Hook: the mode header of the transponder schedule is written here (showModeHeader).
    cycle.riseShown = true;
    cycle.searchRequest = true;
}

void showArrow(Tracker& tracker) {
    double& last = tracker.cycle.lastArrowElevation;
    const double elevation = tracker.look.elevationDeg;
    if (std::abs(elevation - last) > kArrowHysteresisDegrees) last = elevation;
    writeTrackingText(tracker, TrackingText::Arrow, std::string(1, elevation >= last ? kRisingArrow : kSettingArrow));
}

// Items up to the keys F5, F6 and F7.
void beginTrackingStep(Tracker& tracker) {
    if (!tracker.cycle.trackingEntered) screen::clearRowB(tracker);
    showPulseControl(tracker);
    showDirectionOnMap(tracker);
    clearPassFromMap(tracker);
    enterTrackingPhase(tracker);
    greetRise(tracker);
    showArrow(tracker);
}

StepOutcome readSatelliteKeys(Tracker& tracker) {
    if (readKeyPoint(tracker, kKeyPoint2) != StepOutcome::Continue) return StepOutcome::SatelliteChanged;
    return readKeyPoint(tracker, kKeyPoint3);
}

void runRotatorsOrShowTableKey(Tracker& tracker) {
    antenna::armFirstCommandPause(tracker);
    if (tracker.startup.antennaControl) {
        antenna::rotatorCycle(tracker);
    } else {
        drawTableViewerKey(tracker);
    }
}

// The first step after a change that kept the time shows the new satellite
// at once; a typed "u" asks for the same.
void redrawMarkerAfterChange(Tracker& tracker) {
    if (tracker.cycle.changeMarker != 'u') return;
    map::drawSatelliteMarker(tracker);
    map::drawFootprint(tracker);
    tracker.cycle.changeMarker = 'x';
}

std::string satelliteLabel(const Tracker& tracker) {
    const SatelliteChoice& choice = tracker.choice;
    return (choice.currentSatellite == choice.firstSatellite ? " 1. " : " 2. ") + choice.currentSatellite + " ";
}

void writeFixedTexts(Tracker& tracker) {
    CycleState& cycle = tracker.cycle;
    if (!cycle.staticTextsStale) return;
    orbit::buildOtherSatelliteLines(tracker);
    writeTrackingText(tracker, TrackingText::SatelliteLabel, satelliteLabel(tracker));
    writeTrackingText(tracker, TrackingText::ColumnHeader, kColumnHeader);
    // Hook: the attitude header "Antennikulma     astetta" at (53,2) for a satellite with attitude data.
    cycle.staticTextsStale = false;
}

// The row of the tracked satellite stays empty while it is up: the map behind
// it is put back instead.
void writePassLine(Tracker& tracker, int slot, bool trackedAndUp) {
    if (trackedAndUp) {
        if (slot == 1)
            map::restorePassLine1Strip(tracker);
        else
            map::restorePassLine2Strip(tracker);
        return;
    }
    writeTrackingText(tracker, slot == 1 ? TrackingText::PassLine1 : TrackingText::PassLine2,
                      orbit::passLine(tracker, slot));
}

void writePassLines(Tracker& tracker) {
    const bool up = tracker.look.elevationWhole >= 0;
    const int tracked = orbit::passSlot(tracker);
    writePassLine(tracker, 1, up && tracked == 1);
    if (tracker.choice.alternationOn) writePassLine(tracker, 2, up && tracked == 2);
}

void writeRowOne(Tracker& tracker) {
    if (tracker.look.elevationWhole >= 0) {
        // Hook: the transponder mode line is written on row 1 here when modeKind is not "0" (showModeLine).
        writePlaced(tracker, orbit::subSatelliteLine(tracker));
        return;
    }
    const orbit::SearchState& search = tracker.search;
    writeTrackingText(tracker, TrackingText::AosText, search.aosText);
    writeTrackingText(tracker, TrackingText::CulminationText, search.maxText);
    writeTrackingText(tracker, TrackingText::LosText, search.losText);
}

void refreshDiscAndCircle(Tracker& tracker) {
    if (!map::footprintRefreshDue(tracker)) return;
    map::refreshMarkerAndFootprint(tracker);
    tracker.cycle.lastFootprintTime = tracker.time.computeTime;
}

void showTrackingScreen(Tracker& tracker) {
    redrawMarkerAfterChange(tracker);
    writeFixedTexts(tracker);
    writeTrackingText(tracker, TrackingText::OtherSatellite, tracker.cycle.otherSatelliteLine);
    writeTrackingText(tracker, TrackingText::OtherSatelliteAos, tracker.cycle.otherSatelliteAosLine);
    writeTrackingText(tracker, TrackingText::QsoText, orbit::qsoText(tracker));
    for (const orbit::PlacedText& placed : orbit::trackingValueTexts(tracker)) writePlaced(tracker, placed);
    drawFunctionKeyLine(tracker);
    // Hook: the squint angle is written at (66,2) here for a satellite with attitude data.
    writeRowOne(tracker);
    writePassLines(tracker);
    refreshDiscAndCircle(tracker);
    screen::showTitleLine(tracker);
}

// The clock sets computeTime for the next step.
void endTrackingStep(Tracker& tracker) {
    map::fillStationDisc(tracker);
    orbit::readClock(tracker, false);
    antenna::superviseRotators(tracker);
    orbit::updateComputeTime(tracker);
    writeTrackingText(tracker, TrackingText::ClockText, tracker.clock.clockText);
}

}  // namespace

StepOutcome trackingStep(Tracker& tracker) {
    if (firstAlternationChecks(tracker) != StepOutcome::Continue) return StepOutcome::SatelliteChanged;
    beginTrackingStep(tracker);
    if (readSatelliteKeys(tracker) != StepOutcome::Continue) return StepOutcome::SatelliteChanged;
    orbit::rangeSample(tracker);
    // Hook: sendCatSettings sends the CAT start frequencies here while catStartPending, by the CAT rules.
    if (secondAlternationChecks(tracker) != StepOutcome::Continue) return StepOutcome::SatelliteChanged;
    runRotatorsOrShowTableKey(tracker);
    showTrackingScreen(tracker);
    endTrackingStep(tracker);
    return StepOutcome::Continue;
}

}  // namespace kiertola::core
