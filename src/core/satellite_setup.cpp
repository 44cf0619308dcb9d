#include "core/satellite_setup.h"

#include <cmath>
#include <string>

#include "core/attitude_dialogue.h"
#include "core/loaders.h"
#include "core/mode_display.h"
#include "core/orbit_model_texts.h"
#include "core/satellite_choice.h"
#include "map/overlays.h"
#include "orbit/attitude.h"
#include "orbit/calendar.h"
#include "orbit/propagation.h"
#include "screen/screen.h"
#include "screen/tracking_layout.h"
#include "radio/frequency_setup.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr int kNamePauseMilliseconds = 2000;
constexpr int kTrackLineColour = platform::kLightCyan;

void clearMessageRows(Tracker& tracker) {
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
    screen::clearRowA(tracker);
}

void prepareMessageRows(Tracker& tracker) {
    // Row C gets its place before the rows are cleared, so that the clearing meets the new layout.
    // The whole screen is wiped only when there is no map on it to lose.
    if (tracker.map.mapShown) {
        screen::setMessageRowC(tracker, 3);
    } else {
        tracker.pc.video.clearScreen();
        screen::setMessageRowC(tracker, 9);
    }
    clearMessageRows(tracker);
}

void showSatelliteName(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.gotoXY(3, tracker.messageRows.rowA);
    video.write(screen::shownText(tracker.choice.currentSatellite));
    video.write(orbit::epochDateLine(tracker));
    tracker.pc.clock.delay(kNamePauseMilliseconds);
    clearMessageRows(tracker);
}

void setUpModeAndAttitude(Tracker& tracker) {
    // The header still shown belongs to the set-up before. It is blanked over its 26 columns, and
    // the flag rises again only if the new satellite has attitude on.
    if (tracker.cycle.attitudeHeaderShown) {
        screen::writeTrackingText(tracker, screen::TrackingText::AttitudeHeader, std::string(26, ' '));
        tracker.cycle.attitudeHeaderShown = false;
    }
    loadModeSchedule(tracker);
    // Only a satellite in a highly elliptical orbit has attitude data; the
    // operator is asked for it once per satellite and pair slot.
    orbit::attitudeSetUp(tracker, passSlot(tracker), tracker.choice.currentSatellite, askAttitude);
    if (tracker.attitude.attitudeOn) tracker.cycle.attitudeHeaderShown = true;
}

bool stationOnMap(const Tracker& tracker) {
    // The absolute value makes one limit serve north and south; a station exactly on it counts as
    // on the map.
    return std::abs(tracker.station.sinLat) <= tracker.map.projection.mapLatitudeLimit;
}

// The arrow follows the satellite set up now, not the one before it (an
// alternation switch keeps the time, and the elevation jumps).
void forgetArrowDirection(Tracker& tracker) {
    tracker.cycle.lastArrowElevation.reset();
    tracker.cycle.arrowDirection = ArrowDirection::Unknown;
}

// A set-up that reads the clock starts the computation at the present.
void startFromClock(Tracker& tracker) {
    map::markSatelliteOnMap(tracker);
    tracker.alternation.switchArmed = true;
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
    setUpComputeTime(tracker);  // the orbit number starts from 0
    if (stationOnMap(tracker)) map::drawStationMarker(tracker);
}

// Two short lines under the map's lower left corner.
void drawTrackLines(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.setColor(kTrackLineColour);
    video.line(30, 200, 150, 200);
    video.line(20, 204, 150, 204);
}

}  // namespace

void satelliteSetUp(Tracker& tracker) {
    prepareMessageRows(tracker);
    forgetArrowDirection(tracker);
    radio::setUpFrequencies(tracker, followedSatellite(tracker));
    showSatelliteName(tracker);
    showModelFallback(tracker);
    setUpModeAndAttitude(tracker);
    if (tracker.cycle.changeMarker != ChangeMarker::KeptTime) startFromClock(tracker);
    drawTrackLines(tracker);
    map::prepareFootprint(tracker, tracker.elements.semiMajorAxis);
    orbit::startPropagation(tracker);
    ChangeMarker& marker = tracker.cycle.changeMarker;
    if (marker == ChangeMarker::KeptTime) marker = ChangeMarker::RedrawAfterChange;
}

}  // namespace kiertola::core
