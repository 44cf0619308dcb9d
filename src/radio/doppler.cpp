#include "radio/doppler.h"

#include <cmath>
#include <cstdlib>

#include "data/numbers.h"
#include "map/world_map.h"
#include "orbit/clock_reading.h"
#include "platform/cp437.h"
#include "radio/pulse_tuning.h"
#include "screen/tracking_layout.h"
#include "tracker/tracker.h"

namespace kiertola::radio {

namespace {

constexpr int kKmPerHourPerApproachUnit = 10;

// The pass is near or under way: the receiver follows the corrected frequency.
void followPass(Tracker& tracker, std::string_view satellite, double rangeChange, double hoursBack) {
    FrequencyState& frequency = tracker.frequency;
    const DopplerShift shift =
        dopplerShift(rangeChange, hoursBack, frequency.downLinkFrequency, frequency.rxCorrection);
    frequency.rxTarget = shift.rxTarget;
    frequency.dopplerPerMHz = shift.dopplerPerMHz;
    if (frequency.frequencyControlActive) {
        frequency.walkingToTarget = true;
        tuneReceiver(tracker, satellite);
        screen::writeTrackingText(tracker, screen::TrackingText::FrequencyLine, receiveFrequencyLine(frequency.rxFrequency));
    } else if (frequency.downLinkFrequency <= 0) {
        screen::writeTrackingText(tracker, screen::TrackingText::FrequencyLine, dopplerShiftLine(frequency.dopplerPerMHz));
    } else {
        screen::writeTrackingText(tracker, screen::TrackingText::FrequencyLine, receiveFrequencyLine(frequency.rxTarget));
    }
}

// Long before the pass: where the receiver is, or how fast the satellite
// comes nearer or goes away, over the map strip put back.
void awaitPass(Tracker& tracker, double rangeChange, double hoursBack) {
    FrequencyState& frequency = tracker.frequency;
    frequency.walkingToTarget = false;
    if (frequency.frequencyControlActive) {
        screen::writeTrackingText(tracker, screen::TrackingText::FrequencyLine, receiveFrequencyLine(frequency.rxFrequency));
        return;
    }
    map::restoreSpeedLineStrip(tracker);
    frequency.approachSpeed = approachSpeedOf(rangeChange, hoursBack);
    screen::writeTrackingText(tracker, screen::TrackingText::FrequencyLine, approachSpeedLine(frequency.approachSpeed));
}

}  // namespace

DopplerShift dopplerShift(double rangeChangeKm, double hoursBack, double downLinkMHz, double rxCorrectionMHz) {
    const double shiftMHz = (rangeChangeKm * downLinkMHz / hoursBack) / kLightKmPerHourFirst / kLightKmPerHourSecond;
    return {downLinkMHz + rxCorrectionMHz + shiftMHz, (rangeChangeKm / hoursBack) / kKmPerHourPerHzPerMHz};
}

int approachSpeedOf(double rangeChangeKm, double hoursBack) {
    return static_cast<int>(data::integerPart(rangeChangeKm / hoursBack / kKmPerHourPerApproachUnit));
}

std::string receiveFrequencyLine(double mhz) { return " Frx = " + data::formatReal(mhz, 8, 4) + " MHz     "; }

std::string dopplerShiftLine(double dopplerPerMHz) {
    const std::string sign = dopplerPerMHz < 0 ? "-" : " +";
    return " Doppler " + sign + data::formatReal(std::fabs(dopplerPerMHz), 3, 0) + " Hz/MHz    ";
}

std::string approachSpeedLine(int approachSpeed) {
    const std::string way(approachSpeed >= 0 ? " Lähestyi "_cp : " Loittoni "_cp);
    return way + data::formatInteger(static_cast<long>(kKmPerHourPerApproachUnit) * std::abs(approachSpeed), 6) +
           " km/h   ";
}

void continueWalk(Tracker& tracker, const FollowedSatellite& followed) {
    FrequencyState& frequency = tracker.frequency;
    if (!frequency.walkingToTarget || !frequency.frequencyControlActive) return;
    if (pulseCount(frequency.rxFrequency, frequency.rxTarget, tracker.config.tuningStepMHz) == 0) return;
    tuneReceiver(tracker, followed.name);
    screen::writeTrackingText(tracker, screen::TrackingText::FrequencyLine, receiveFrequencyLine(frequency.rxFrequency));
}

void dopplerStep(Tracker& tracker, const FollowedSatellite& followed) {
    const DopplerSample& previous = tracker.dopplerSample;
    // Negative while time runs forward, across midnight too.
    const double hoursBack = -orbit::hoursSince(previous.lastDopplerHours, tracker.clock.utHours);
    const double rangeChange = tracker.look.rangeKm - previous.lastDopplerRange;
    if (tracker.time.computeTime > acquisitionTime(tracker, followed.passSlot()) - kPassNearDays)
        followPass(tracker, followed.name, rangeChange, hoursBack);
    else
        awaitPass(tracker, rangeChange, hoursBack);
}

}  // namespace kiertola::radio
