#pragma once
// The satellite loaded in a tracker followed through a day, as the cycle
// computes it: from the set-up clock, steps some hours apart, each with its
// position, look angles and the point below it. Each step's numbers are
// checked: the range and the point below are numbers, the elevation and the
// azimuth within their ranges; a step at which SGP4 has no position (the
// satellite decayed by then) has its error instead, and is not checked.

#include <functional>

#include "tracker/tracker.h"

namespace kiertola::fuzzing {

// Nothing when the clock lies before the set's epoch (the program would stop
// there). `alsoCheck` runs after the checks of every step with a position.
void followForADay(Tracker& tracker, const std::function<void(const Tracker&)>& alsoCheck = {});

}  // namespace kiertola::fuzzing
