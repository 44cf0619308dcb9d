#pragma once
// The main cycle: one step after another for the satellite being computed,
// with no fixed period. Every step reads the keyboard (key point 1),
// propagates the orbit to computeTime and takes the look angles; then, by the
// phase of the cycle, it is a search step of the pass prediction (the trial
// time moves on, the ground track grows, nothing else is shown and the clock
// is not read) or a tracking step (tracking_step.h).
//
// The program runs `for (;;) { satelliteSetUp(t); while (runStep(t) ==
// StepOutcome::Continue) {} }`: a change of satellite ends the inner loop.

#include "core/step_outcome.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

StepOutcome runStep(Tracker& tracker);

// The computation every step begins with: the time kept on the date shown,
// the orbit, the look angles, the calendar, and the names of a pair of one
// satellite twice made distinct.
void computeStep(Tracker& tracker);

// One step of the AOS or LOS search phase, after the search preamble. Only
// the option "r" cutting a search short changes the satellite.
StepOutcome searchStep(Tracker& tracker);

}  // namespace kiertola::core
