#pragma once
// A tracking step: the satellite shown on the screen and the map at
// computeTime, the keys F5, F6 and F7, the alternation within a pair, the
// rotators and the radio, and at the end the clock reading that sets
// computeTime for the next step.

#include "core/step_outcome.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

StepOutcome trackingStep(Tracker& tracker);

}  // namespace kiertola::core
