#pragma once
// Pulse tuning: the receiver is moved one tuning step by every pulse on one
// of the interface unit's two tuning lines (pin 16 up, pin 14 down). In test
// mode each pulse is also shown and sounded, at a rate set with F2 and F3.

#include <cstdint>
#include <string>
#include <string_view>

#include "antenna/parallel_port.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::radio {

// The control register as the pulses write it whole; all three leave the
// strobe inactive and the axis select at elevation.
inline constexpr std::uint8_t kTuningIdle = antenna::kControlTuningUp;  // 4: both lines inactive
inline constexpr std::uint8_t kTuningUpPulse = 0;                         // pin 16 low
inline constexpr std::uint8_t kTuningDownPulse = antenna::kControlTuningUp | antenna::kControlTuningDown;  // 6: pin 14 low

// At most this many pulses are counted at once (a receiver on another band
// is hundreds of thousands of steps away); the walk gives them a slice at a
// time anyway (tuneReceiver).
inline constexpr int kLongestBurst = 100;

// No slice of a walk holds the program, and so its keys, longer than this.
inline constexpr int kLongestSliceMilliseconds = 500;

// The pulses that bring a receiver at rxFrequency to rxTarget: positive for
// down pulses, negative for up pulses, 0 while the difference is below one
// step. (rx - target) / step rounded with halves away from zero, at most
// kLongestBurst either way; 0 for a step of 0 or below.
int pulseCount(double rxFrequencyMHz, double rxTargetMHz, double tuningStepMHz);

// Whether pulses can tune for the satellite followed: a tuning step above 0
// and a down-link to tune to.
bool pulseTuningPossible(const Tracker& tracker);

// One slice of the walk of rxFrequency to rxTarget: the pulses that fit in
// kLongestSliceMilliseconds, at least one (a pulse is never cut), the rest
// in the slices of the next tracking steps. In test mode the audible
// interval after a pulse is waited within the slice as far as it fits, and
// what is left of it before the next slice's first pulse. With antenna
// control the control register gets back what the last axis selection found
// in it.
void tuneReceiver(Tracker& tracker, std::string_view satellite);

// |n| pulses, all in one direction: n <= 0 up (the receiver is below the
// wanted frequency), n > 0 down. Each moves rxFrequency by one tuning step
// and the pulse sum by one; the bell marks each when so configured. With
// antenna control the control register gets back what the last axis
// selection found in it. The satellite is for the test-mode display.
void pulseBurst(Tracker& tracker, int n, std::string_view satellite);

// Row 22 in test mode: "Summa=", the pulse sum in five columns, a blank
// and the satellite.
std::string pulseSumText(int pulseSum, std::string_view satellite);

// In test mode after each pulse: " Down-Pulses", the pulse sum and the
// satellite on row 22, 500 Hz for 100 ms (without pulse beeps), then the
// audible pulse interval. The same without the interval, which a walk's
// slice waits as far as it fits.
void showTestPulse(Tracker& tracker, std::string_view satellite);
void showTestPulseAndSound(Tracker& tracker, std::string_view satellite);

// F2 and F3 (frequency_control.h): the audible pulse interval shorter or
// longer by ten pulse pauses, between one and 101 pulse pauses. The interval
// is a 16-bit number and never wraps: F3 stops at the longest that 16 bits
// hold.
int quickerPulseInterval(int interval, int pulsePause);
int slowerPulseInterval(int interval, int pulsePause);

}  // namespace kiertola::radio
