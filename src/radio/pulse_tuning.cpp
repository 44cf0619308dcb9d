/*
 * Moves the receiver towards its target with timed pulses on the two tuning lines. tuneReceiver
 * takes its count from pulseCount and gives what fits into one slice, while pulseBurst gives a
 * fixed number with no time limit. Both work through onePulse, which keeps rxFrequency and the
 * pulse sum in step with the pulses written, and both put the control register back after their
 * pulses. Test-mode interval that a slice could not wait is carried to the next call in
 * audibleIntervalOwed.
 */
#include "radio/pulse_tuning.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "data/numbers.h"
#include "screen/tracking_layout.h"
#include "tracker/tracker.h"

namespace kiertola::radio {

namespace {

constexpr char kBell = 7;
constexpr int kIntervalStepPauses = 10;      // F2 and F3 move by ten pulse pauses
constexpr int kLongestIntervalPauses = 100;  // F3 adds while the interval is below 100 pauses
constexpr int kLongestInterval = std::numeric_limits<std::int16_t>::max();
constexpr int kTestPulseHertz = 500;
constexpr int kTestPulseMilliseconds = 100;

// One pulse, its rest, and in test mode its display and tone; the audible
// interval after it is the caller's.
void onePulse(Tracker& tracker, bool up, std::string_view satellite) {
    FrequencyState& frequency = tracker.frequency;
    const data::Config& config = tracker.config;
    // The frequency is reckoned, not read back from the receiver, so it has to move with every
    // pulse: the next pulseCount starts from it.
    frequency.rxFrequency += up ? config.tuningStepMHz : -config.tuningStepMHz;
    antenna::writeControlByte(tracker, up ? kTuningUpPulse : kTuningDownPulse);
    tracker.pc.clock.delay(config.pulseLength);
    antenna::writeControlByte(tracker, kTuningIdle);
    tracker.pc.clock.delay(config.pulsePause);
    // Counted before the display, so that the sum shown includes this pulse.
    frequency.pulseSum += up ? 1 : -1;
    if (orbit::inTestMode(tracker.testMode)) showTestPulseAndSound(tracker, satellite);
    if (config.pulseBeep) tracker.pc.video.write(kBell);
}

// What one pulse holds the program for, without the audible interval.
int pulseMilliseconds(const Tracker& tracker) {
    // Has to match the delays of onePulse, since tuneReceiver budgets its slice with it; a
    // negative length or pause counts as 0.
    const int onLines = std::max<int>(tracker.config.pulseLength, 0) + std::max<int>(tracker.config.pulsePause, 0);
    return onLines + (orbit::inTestMode(tracker.testMode) ? kTestPulseMilliseconds : 0);
}

// Waits what is owed of the audible interval, as far as the slice's time
// allows; true when nothing is owed any more.
bool waitOwedInterval(Tracker& tracker, int& sliceLeft) {
    int& owed = tracker.frequency.audibleIntervalOwed;
    // With 300 ms owed and 200 left in the slice, 200 are waited, 100 stay owed and the result is
    // false. A long pulse can leave sliceLeft negative; then nothing is waited or subtracted.
    const int now = std::min(owed, sliceLeft);
    if (now > 0) tracker.pc.clock.delay(now);
    owed -= std::max(now, 0);
    sliceLeft -= std::max(now, 0);
    return owed <= 0;
}

void restoreControlByte(Tracker& tracker) {
    if (tracker.antenna.antennaControl) antenna::writeControlByte(tracker, tracker.port.savedControlByte);
}

}  // namespace

int pulseCount(double rxFrequencyMHz, double rxTargetMHz, double tuningStepMHz) {
    const double difference = rxFrequencyMHz - rxTargetMHz;
    // The negated comparisons also turn a NaN into 0 pulses.
    if (!(tuningStepMHz > 0) || !(std::fabs(difference) >= tuningStepMHz)) return 0;
    // A receiver 0.3125 MHz too high with a step of 0.125 gives 2.5, hence 3 down pulses; it ends
    // 0.0625 too low, less than a step, and rests there.
    const double steps = std::clamp(data::roundHalfAway(difference / tuningStepMHz), -double{kLongestBurst},
                                    double{kLongestBurst});
    return static_cast<int>(steps);
}

bool pulseTuningPossible(const Tracker& tracker) {
    return tracker.config.tuningStepMHz > 0 && tracker.frequency.downLinkFrequency > 0;
}

void tuneReceiver(Tracker& tracker, std::string_view satellite) {
    if (!pulseTuningPossible(tracker)) return;
    FrequencyState& frequency = tracker.frequency;
    const int n = pulseCount(frequency.rxFrequency, frequency.rxTarget, tracker.config.tuningStepMHz);
    if (n == 0) return;
    int sliceLeft = kLongestSliceMilliseconds;
    if (!waitOwedInterval(tracker, sliceLeft)) return;
    const bool up = n <= 0;
    const bool testMode = orbit::inTestMode(tracker.testMode);
    int given = 0;
    // The first pulse is given even if it alone outlasts the slice, or the walk would never
    // advance. At 50 ms a pulse outside test mode, ten fill the 500 ms.
    while (given < std::abs(n) && (given == 0 || pulseMilliseconds(tracker) <= sliceLeft)) {
        onePulse(tracker, up, satellite);
        ++given;
        sliceLeft -= pulseMilliseconds(tracker);
        if (testMode) frequency.audibleIntervalOwed = frequency.audiblePulseInterval;
        if (!waitOwedInterval(tracker, sliceLeft)) break;
    }
    restoreControlByte(tracker);
}

void pulseBurst(Tracker& tracker, int n, std::string_view satellite) {
    const bool up = n <= 0;
    for (int pulse = 0; pulse < std::abs(n); ++pulse) {
        onePulse(tracker, up, satellite);
        if (orbit::inTestMode(tracker.testMode)) tracker.pc.clock.delay(tracker.frequency.audiblePulseInterval);
    }
    restoreControlByte(tracker);
}

std::string pulseSumText(int pulseSum, std::string_view satellite) {
    return "Summa=" + data::formatInteger(pulseSum, 5) + " " + std::string(satellite);
}

void showTestPulseAndSound(Tracker& tracker, std::string_view satellite) {
    const FrequencyState& frequency = tracker.frequency;
    screen::writeTrackingText(tracker, screen::TrackingText::PulseNote, " Down-Pulses");
    screen::writeTrackingText(tracker, screen::TrackingText::PulseSum, pulseSumText(frequency.pulseSum, satellite));
    auto& speaker = tracker.pc.speaker;
    if (!tracker.config.pulseBeep) speaker.sound(kTestPulseHertz);
    tracker.pc.clock.delay(kTestPulseMilliseconds);
    speaker.noSound();
}

void showTestPulse(Tracker& tracker, std::string_view satellite) {
    showTestPulseAndSound(tracker, satellite);
    tracker.pc.clock.delay(tracker.frequency.audiblePulseInterval);
}

int quickerPulseInterval(int interval, int pulsePause) {
    const int step = kIntervalStepPauses * pulsePause;
    const int shorter = interval - step;
    return step < interval && shorter <= kLongestInterval ? shorter : interval;
}

int slowerPulseInterval(int interval, int pulsePause) {
    const int longer = interval + kIntervalStepPauses * pulsePause;
    // With a pause of 400 ms the limit is 40000, but 30000 + 4000 exceeds 32767, so the interval
    // stays at 30000.
    return kLongestIntervalPauses * pulsePause > interval && longer <= kLongestInterval ? longer : interval;
}

}  // namespace kiertola::radio
