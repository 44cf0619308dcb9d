#pragma once
// What program control asks of the frequency control: its start, the reset
// at every satellite set-up, the audible pulse keys and the range sample of
// every tracking step.

#include "radio/followed_satellite.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::radio {

// Start-up, once the configuration is read: the frequency list not yet
// loaded, the audible pulse interval at one pulse pause.
void startUp(Tracker& tracker);
// Before the start dialogue: the receiver at the start frequency, 435.15 MHz.
void tuneToStartFrequency(Tracker& tracker);
// At every satellite set-up: no CAT start pending, no range sample.
void resetForSatellite(Tracker& tracker);

// F2 and F3: the audible pulse interval moves in steps of ten pulse pauses,
// from one pause up to 101 (never past what 16 bits hold).
void fasterAudiblePulses(Tracker& tracker);
void slowerAudiblePulses(Tracker& tracker);

// The range sample behind the Doppler shift, once per tracking step: the
// first call after a set-up only stores range and utHours; later ones, once
// more than 0.0015 h (5.4 s) of clock time have passed, run the Doppler step
// (doppler.h) for the followed satellite and store the new sample. A sample
// across midnight sees a difference of about 24 hours and is taken.
void rangeSample(Tracker& tracker, const FollowedSatellite& followed);

}  // namespace kiertola::radio
