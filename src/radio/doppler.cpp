/*
 * Turns the change of range between two samples into a frequency or a speed on one screen line,
 * and tunes the radio by it. dopplerStep works out the differences in range and time and picks
 * followPass or awaitPass. followPass leaves rxTarget and walkingToTarget in tracker.frequency,
 * where continueWalk reads them in later steps; awaitPass ends such a walk. The functions that
 * compute and format take plain numbers and touch no tracker state.
 */
#include "radio/doppler.h"

#include <cmath>
#include <cstdlib>

#include "data/numbers.h"
#include "map/world_map.h"
#include "orbit/clock_reading.h"
#include "platform/cp437.h"
#include "radio/pulse_tuning.h"
#include "radio/tuning_hardware.h"
#include "screen/tracking_layout.h"
#include "tracker/tracker.h"

namespace kiertola::radio {

namespace {

constexpr int kKmPerHourPerApproachUnit = 10;

// Under frequency control: where the receiver is, on the screen and to the
// tuning hardware alike.
void showReceiverFrequency(Tracker& tracker) {
    screen::writeTrackingText(tracker, screen::TrackingText::FrequencyLine,
                              receiveFrequencyLine(tracker.frequency.rxFrequency));
    tellReceiverFrequency(tracker);
}

// The pass is near or under way: the receiver follows the corrected
// frequency, and the transmitter the up-link corrected the other way.
void followPass(Tracker& tracker, std::string_view satellite, double rangeChange, double hoursBack) {
    FrequencyState& frequency = tracker.frequency;
    const DopplerShift shift =
        dopplerShift(rangeChange, hoursBack, frequency.downLinkFrequency, frequency.rxCorrection);
    frequency.rxTarget = shift.rxTarget;
    frequency.dopplerPerMHz = shift.dopplerPerMHz;
    // 0 stands for no up-link and keeps the transmitter from being tuned below.
    frequency.txTarget = frequency.upLinkFrequency > 0
                             ? upLinkAtRangeRate(rangeChange, hoursBack, frequency.upLinkFrequency)
                             : 0;
    if (frequency.frequencyControlActive) {
        // Lets continueWalk go on in later steps when this call of tuneReceiver does not reach
        // rxTarget.
        frequency.walkingToTarget = true;
        tuneReceiver(tracker, satellite);
        showReceiverFrequency(tracker);
        if (frequency.txTarget > 0) tuneTransmitter(tracker, frequency.txTarget);
    } else if (frequency.downLinkFrequency <= 0) {
        screen::writeTrackingText(tracker, screen::TrackingText::FrequencyLine, dopplerShiftLine(frequency.dopplerPerMHz));
    } else {
        // Without frequency control the receiver is not tuned here, so the line shows the
        // corrected frequency and not rxFrequency.
        screen::writeTrackingText(tracker, screen::TrackingText::FrequencyLine, receiveFrequencyLine(frequency.rxTarget));
    }
}

// Long before the pass: where the receiver is, or how fast the satellite
// comes nearer or goes away, over the map strip put back.
void awaitPass(Tracker& tracker, double rangeChange, double hoursBack) {
    FrequencyState& frequency = tracker.frequency;
    frequency.walkingToTarget = false;
    if (frequency.frequencyControlActive) {
        showReceiverFrequency(tracker);
        return;
    }
    map::restoreSpeedLineStrip(tracker);
    frequency.approachSpeed = approachSpeedOf(rangeChange, hoursBack);
    screen::writeTrackingText(tracker, screen::TrackingText::FrequencyLine, approachSpeedLine(frequency.approachSpeed));
}

}  // namespace

DopplerShift dopplerShift(double rangeChangeKm, double hoursBack, double downLinkMHz, double rxCorrectionMHz) {
    // hoursBack must not be 0. A range 10 km shorter after 0.002 h gives -10 / -0.002 = 5000 km/h
    // of approach; at 435 MHz that is about +0.00201 MHz, and 5000 / 1080 = 4.63 Hz per MHz.
    const double shiftMHz = (rangeChangeKm * downLinkMHz / hoursBack) / kLightKmPerHourFirst / kLightKmPerHourSecond;
    return {downLinkMHz + rxCorrectionMHz + shiftMHz, (rangeChangeKm / hoursBack) / kKmPerHourPerHzPerMHz};
}

double upLinkAtRangeRate(double rangeChangeKm, double hoursBack, double upLinkMHz) {
    // The sign is turned back, so approach is negative: 5000 km/h of it gives -1.389 km/s, and 145
    // MHz becomes about 144.99933 MHz.
    const double recedingKmPerSecond = -(rangeChangeKm / hoursBack) / kSecondsPerHour;
    return upLinkMHz * (1 + recedingKmPerSecond / kLightKmPerSecond);
}

int approachSpeedOf(double rangeChangeKm, double hoursBack) {
    return static_cast<int>(data::integerPart(rangeChangeKm / hoursBack / kKmPerHourPerApproachUnit));
}

std::string receiveFrequencyLine(double mhz) { return " Frx = " + data::formatReal(mhz, 8, 4) + " MHz     "; }

std::string transmitFrequencyLine(double mhz) { return " Ftx = " + data::formatReal(mhz, 8, 4) + " MHz     "; }

std::string dopplerShiftLine(double dopplerPerMHz) {
    const std::string sign = dopplerPerMHz < 0 ? "-" : " +";
    return " Doppler " + sign + data::formatReal(std::fabs(dopplerPerMHz), 3, 0) + " Hz/MHz    ";
}

std::string approachSpeedLine(int approachSpeed) {
    const std::string way(approachSpeed >= 0 ? " Lähestyi "_cp : " Loittoni "_cp);
    // The word before it tells the direction, so the number goes without a sign. The speed is held
    // in tens, so 12345 km/h is shown as 12340.
    return way + data::formatInteger(static_cast<long>(kKmPerHourPerApproachUnit) * std::abs(approachSpeed), 6) +
           " km/h   ";
}

void continueWalk(Tracker& tracker, const FollowedSatellite& followed) {
    FrequencyState& frequency = tracker.frequency;
    if (!frequency.walkingToTarget || !frequency.frequencyControlActive) return;
    // When no pulse is due, the line on the screen is left as it is.
    if (pulseCount(frequency.rxFrequency, frequency.rxTarget, tracker.config.tuningStepMHz) == 0) return;
    tuneReceiver(tracker, followed.name);
    showReceiverFrequency(tracker);
}

void dopplerStep(Tracker& tracker, const FollowedSatellite& followed) {
    // A reference to the stored sample, so the caller may overwrite that sample only after this
    // step.
    const DopplerSample& previous = tracker.dopplerSample;
    // Negative while time runs forward, across midnight too.
    const double hoursBack = -orbit::hoursSince(previous.lastDopplerHours, tracker.clock.utHours);
    const double rangeChange = tracker.look.rangeKm - previous.lastDopplerRange;
    // There is no upper limit: the pass counts as near for as long as this acquisition time stands
    // in the slot. With acquisition at 100.500 it begins after 100.493.
    if (tracker.time.computeTime > acquisitionTime(tracker, followed.passSlot()) - kPassNearDays)
        followPass(tracker, followed.name, rangeChange, hoursBack);
    else
        awaitPass(tracker, rangeChange, hoursBack);
}

}  // namespace kiertola::radio
