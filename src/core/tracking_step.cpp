#include "core/tracking_step.h"

#include <cmath>
#include <optional>
#include <string>

#include "antenna/rotator_control.h"
#include "antenna/rotator_supervision.h"
#include "core/alternation.h"
#include "core/cycle_keys.h"
#include "core/mode_display.h"
#include "core/next_satellite.h"
#include "core/pass_texts.h"
#include "core/satellite_choice.h"
#include "core/tracking_screen.h"
#include "core/tracking_texts.h"
#include "data/mode_schedule.h"
#include "map/overlays.h"
#include "map/world_map.h"
#include "orbit/clock_reading.h"
#include "orbit/pass_search.h"
#include "platform/colours.h"
#include "platform/cp437.h"
#include "radio/cat_control.h"
#include "radio/doppler.h"
#include "radio/frequency_control.h"
#include "screen/screen.h"
#include "screen/tracking_layout.h"
#include "tracker/tracker.h"

namespace kiertola::core {

using screen::kRisingArrow;
using screen::kSettingArrow;
using screen::TrackingText;
using screen::writeTrackingText;

namespace {

constexpr double kArrowHysteresisDegrees = 0.5;

// Test mode with up/down pulse control: the pulses of the Doppler step are
// counted on row 20.
void showPulseControl(Tracker& tracker) {
    if (!(tracker.frequency.noCatFile && orbit::inTestMode(tracker.testMode))) return;
    writeTrackingText(tracker, TrackingText::PulseControlNote, "<---  Pulssiohjaus");
    const std::string name = tracker.choice.currentSatellite;
    writeTrackingText(tracker, TrackingText::PulseControlName, "UpDown      " + name + "      ");
}

// Without antenna control the direction line and the elevation marker follow
// the satellite; with it the rotator control draws them for the antennas.
void showDirectionOnMap(Tracker& tracker) {
    if (tracker.antenna.antennaControl) return;
    map::updateDirectionLine(tracker, tracker.look.azimuthWhole);
    map::eraseElevationMarkers(tracker);
    map::drawElevationMarker(tracker, map::ElevationMarker::Satellite, tracker.look.elevationWhole);
}

// Once the pass has set, its disc, circle and track leave the map.
void clearPassFromMap(Tracker& tracker) {
    if (tracker.look.elevationWhole < 0 && tracker.search.riseShown && tracker.overlays.points.trackEnd > 0)
        map::removeSatelliteOverlays(tracker);
}

void enterTrackingPhase(Tracker& tracker) {
    if (tracker.search.trackingEntered) return;
    writeNextSatelliteFile(tracker);
    orbit::enterTrackingPhase(tracker);
}

// The first step of the pass above the horizon: the next search comes once
// it has set.
void greetRise(Tracker& tracker) {
    if (!(tracker.look.elevationWhole >= 0 && !tracker.search.riseShown)) return;
    screen::clearRowA(tracker);
    showModeHeader(tracker);
    orbit::noteRise(tracker);
}

// Rising or setting. The arrow turns only once the elevation has come back
// more than half a degree from the farthest it went the way the arrow shows
// (from the highest while it shows up, from the lowest while it shows down);
// otherwise it keeps what it shows, also through the many cycles that compute
// the same second. From a set-up until the elevation first moves there is no
// direction to show.
void showArrow(Tracker& tracker) {
    CycleState& cycle = tracker.cycle;
    const double elevation = tracker.look.elevationDeg;
    std::optional<double>& farthest = cycle.lastArrowElevation;
    ArrowDirection& direction = cycle.arrowDirection;
    if (!farthest) farthest = elevation;
    const bool higher = elevation > *farthest, lower = elevation < *farthest;
    if (direction == ArrowDirection::Unknown) {
        if (higher || lower) direction = higher ? ArrowDirection::Rising : ArrowDirection::Setting;
        farthest = elevation;
    } else if (direction == ArrowDirection::Rising ? higher : lower) {
        farthest = elevation;
    } else if (std::abs(elevation - *farthest) > kArrowHysteresisDegrees) {
        direction = higher ? ArrowDirection::Rising : ArrowDirection::Setting;
        farthest = elevation;
    }
    const char arrow = direction == ArrowDirection::Rising    ? kRisingArrow
                       : direction == ArrowDirection::Setting ? kSettingArrow
                                                              : ' ';
    writeTrackingText(tracker, TrackingText::Arrow, std::string(1, arrow));
}

// Items up to the keys F5, F6 and F7.
void beginTrackingStep(Tracker& tracker) {
    if (!tracker.search.trackingEntered) screen::clearRowB(tracker);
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
    if (tracker.antenna.antennaControl) {
        antenna::rotatorCycle(tracker);
    } else {
        drawTableViewerKey(tracker);
    }
}

// The first step after a change that kept the time shows the new satellite
// at once; a typed "u" asks for the same.
void redrawMarkerAfterChange(Tracker& tracker) {
    if (tracker.cycle.changeMarker != ChangeMarker::RedrawAfterChange) return;
    map::drawSatelliteMarker(tracker, passSlot(tracker));
    map::drawFootprint(tracker);
    tracker.cycle.changeMarker = ChangeMarker::Normal;
}

// Padded to the longest name, so no letter of a longer name shown before
// stays beside a shorter one.
std::string satelliteLabel(const Tracker& tracker) {
    const SatelliteChoice& choice = tracker.choice;
    std::string label = (choice.currentSatellite == choice.firstSatellite ? " 1. " : " 2. ") + choice.currentSatellite + " ";
    constexpr std::size_t kLabelWidth = 4 + orbit::kSatelliteNameLength + 1;
    if (label.size() < kLabelWidth) label.resize(kLabelWidth, ' ');
    return label;
}

void writeFixedTexts(Tracker& tracker) {
    CycleState& cycle = tracker.cycle;
    if (!cycle.staticTextsStale) return;
    cycle.deviceNoticeShown = CycleState::kNoDeviceNoticeShown;
    buildOtherSatelliteLines(tracker);
    writeTrackingText(tracker, TrackingText::SatelliteLabel, satelliteLabel(tracker));
    writeTrackingText(tracker, TrackingText::ColumnHeader, screen::kColumnHeader);
    if (tracker.attitude.attitudeOn) writeTrackingText(tracker, TrackingText::AttitudeHeader, kAttitudeHeader);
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
                      passLine(tracker, slot));
}

void writePassLines(Tracker& tracker) {
    const bool up = tracker.look.elevationWhole >= 0;
    const int tracked = passSlot(tracker);
    writePassLine(tracker, 1, up && tracked == 1);
    if (tracker.choice.alternationOn) writePassLine(tracker, 2, up && tracked == 2);
}

void writeRowOne(Tracker& tracker) {
    if (tracker.look.elevationWhole >= 0) {
        if (tracker.modeSchedule.modeKind != data::kNoSchedule && tracker.search.trackingEntered) showModeLine(tracker);
        writeTrackingText(tracker, TrackingText::SubSatellite, subSatelliteText(tracker));
        return;
    }
    writeTrackingText(tracker, TrackingText::AosText, aosText(tracker));
    writeTrackingText(tracker, TrackingText::CulminationText, culminationText(tracker));
    writeTrackingText(tracker, TrackingText::LosText, losText(tracker));
}

// What a device on the ports has to tell (a Hamlib rotator that no longer
// answers, and when it answers again), written whole over the row when it
// changes: light red for trouble, light green for good news.
void showDeviceNotice(Tracker& tracker, const platform::DeviceNotice& notice) {
    CycleState& cycle = tracker.cycle;
    if (notice.number == cycle.deviceNoticeShown) return;
    cycle.deviceNoticeShown = notice.number;
    if (notice.number == 0) return;
    auto& video = tracker.pc.video;
    const int colour = video.textColor();
    video.setTextColor(notice.trouble ? platform::kLightRed : platform::kLightGreen);
    std::string row = notice.text;
    row.resize(platform::kTextColumns, ' ');
    writeTrackingText(tracker, TrackingText::DeviceNotice, row);
    video.setTextColor(colour);
}

// Row 16: the device notice, and while the transmitter is tuned where it is,
// under the receive frequency, unless the row tells of trouble (which the
// notice wrote over it). Once there is none to show, its place is blanked:
// the row lies below the map, and no set-up puts it back.
void showDeviceRow(Tracker& tracker) {
    const platform::DeviceNotice notice = tracker.pc.deviceNotices.latest();
    showDeviceNotice(tracker, notice);
    if (notice.trouble) {
        tracker.cycle.transmitLineShown = false;
        return;
    }
    const double transmitMHz = tracker.frequency.txFrequency;
    const bool shown = transmitMHz > 0 && tracker.pc.tuning.tunesTransmitter();
    if (shown) {
        writeTrackingText(tracker, TrackingText::TransmitLine, radio::transmitFrequencyLine(transmitMHz));
    } else if (tracker.cycle.transmitLineShown) {
        constexpr auto kColumn = screen::placeOf(TrackingText::TransmitLine).x;
        writeTrackingText(tracker, TrackingText::TransmitLine, std::string(platform::kTextColumns + 1 - kColumn, ' '));
    }
    tracker.cycle.transmitLineShown = shown;
}

void refreshDiscAndCircle(Tracker& tracker) {
    if (map::footprintRefreshDue(tracker)) map::refreshMarkerAndFootprint(tracker, passSlot(tracker));
}

void showTrackingScreen(Tracker& tracker) {
    redrawMarkerAfterChange(tracker);
    writeFixedTexts(tracker);
    writeTrackingText(tracker, TrackingText::OtherSatellite, tracker.cycle.otherSatelliteLine);
    writeTrackingText(tracker, TrackingText::OtherSatelliteAos, tracker.cycle.otherSatelliteAosLine);
    writeTrackingText(tracker, TrackingText::QsoText, qsoText(tracker));
    for (const TrackingValue& value : trackingValueTexts(tracker)) writeTrackingText(tracker, value.place, value.text);
    drawFunctionKeyLine(tracker);
    if (tracker.attitude.attitudeOn) writeTrackingText(tracker, TrackingText::SquintAngle, squintText(tracker));
    writeRowOne(tracker);
    writePassLines(tracker);
    showDeviceRow(tracker);
    refreshDiscAndCircle(tracker);
    screen::showTitleLine(tracker, orbit::inTestMode(tracker.testMode));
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
    radio::rangeSample(tracker, followedSatellite(tracker));
    radio::sendPendingCatSettings(tracker, followedSatellite(tracker));
    if (secondAlternationChecks(tracker) != StepOutcome::Continue) return StepOutcome::SatelliteChanged;
    runRotatorsOrShowTableKey(tracker);
    showTrackingScreen(tracker);
    endTrackingStep(tracker);
    return StepOutcome::Continue;
}

}  // namespace kiertola::core
