#include "radio/frequency_control.h"

#include <cmath>

#include "tracker/tracker.h"

namespace kiertola::radio {

namespace {

constexpr int kPulseIntervalStep = 10;  // pulse pauses
constexpr int kLongestPulseInterval = 100;
constexpr double kDopplerSampleHours = 0.0015;

}  // namespace

void startUp(Tracker& tracker) {
    tracker.frequency.frequencyListLoaded = false;
    tracker.frequency.audiblePulseInterval = tracker.config.pulsePause;
}

void tuneToStartFrequency(Tracker& tracker) { tracker.frequency.rxFrequency = kRxStartFrequency; }

void resetForSatellite(Tracker& tracker) {
    tracker.frequency.catStartPending = false;
    tracker.dopplerSample = {};
}

void fasterAudiblePulses(Tracker& tracker) {
    const int step = kPulseIntervalStep * tracker.config.pulsePause;
    int& interval = tracker.frequency.audiblePulseInterval;
    if (step < interval) interval -= step;
}

void slowerAudiblePulses(Tracker& tracker) {
    const int pause = tracker.config.pulsePause;
    int& interval = tracker.frequency.audiblePulseInterval;
    if (kLongestPulseInterval * pause > interval) interval += kPulseIntervalStep * pause;
}

void rangeSample(Tracker& tracker) {
    DopplerSample& sample = tracker.dopplerSample;
    const double utHours = tracker.clock.utHours;
    if (sample.lastDopplerRange == 0 || sample.lastDopplerHours == 0) {
        sample.lastDopplerRange = tracker.look.rangeKm;
        sample.lastDopplerHours = utHours;
        return;
    }
    if (std::fabs(utHours - sample.lastDopplerHours) <= kDopplerSampleHours) return;
    // Hook: dopplerStep - the range rate from this sample and rangeKm, the frequency, the pulses.
    sample.lastDopplerRange = tracker.look.rangeKm;
    sample.lastDopplerHours = utHours;
}

}  // namespace kiertola::radio
