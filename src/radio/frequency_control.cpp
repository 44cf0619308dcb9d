/*
 * Keeps the range sample and the pulse interval that the tuning works from. rangeSample decides at
 * each call whether to store a first sample, continue a walk or run a Doppler step.
 * resetForSatellite must come between two satellites, or the range of one would be compared with
 * that of the other.
 */
#include "radio/frequency_control.h"

#include <cmath>

#include "data/frequency_list.h"
#include "orbit/clock_reading.h"
#include "radio/doppler.h"
#include "radio/pulse_tuning.h"
#include "radio/tuning_hardware.h"
#include "tracker/tracker.h"

namespace kiertola::radio {

namespace {

constexpr double kDopplerSampleHours = 0.0015;

}  // namespace

void startUp(Tracker& tracker) {
    data::forgetFrequencyList(tracker);
    tracker.frequency.audiblePulseInterval = tracker.config.pulsePause;
}

void tuneToStartFrequency(Tracker& tracker) {
    tracker.frequency.rxFrequency = kRxStartFrequency;
    tellReceiverFrequency(tracker);
}

void resetForSatellite(Tracker& tracker) {
    tracker.frequency.catStartPending = false;
    tracker.frequency.walkingToTarget = false;
    tracker.dopplerSample = {};
}

void fasterAudiblePulses(Tracker& tracker) {
    int& interval = tracker.frequency.audiblePulseInterval;
    interval = quickerPulseInterval(interval, tracker.config.pulsePause);
}

void slowerAudiblePulses(Tracker& tracker) {
    int& interval = tracker.frequency.audiblePulseInterval;
    interval = slowerPulseInterval(interval, tracker.config.pulsePause);
}

void rangeSample(Tracker& tracker, const FollowedSatellite& followed) {
    DopplerSample& sample = tracker.dopplerSample;
    const double utHours = tracker.clock.utHours;
    // No range is 0: a range of 0 is no sample (a sample at 0h UT is one).
    if (sample.lastDopplerRange == 0) {
        sample.lastDopplerRange = tracker.look.rangeKm;
        sample.lastDopplerHours = utHours;
        return;
    }
    // The size counts and not the sign, so a clock set back by more than the limit also leads to a
    // Doppler step.
    if (std::fabs(orbit::hoursSince(sample.lastDopplerHours, utHours)) <= kDopplerSampleHours) {
        continueWalk(tracker, followed);
        return;
    }
    dopplerStep(tracker, followed);
    // Stored after dopplerStep, which still reads the old sample from the tracker; the other way
    // round both differences would be 0.
    sample.lastDopplerRange = tracker.look.rangeKm;
    sample.lastDopplerHours = utHours;
}

}  // namespace kiertola::radio
