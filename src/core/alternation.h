#pragma once
// The switching between the two satellites of a pair. Every pass is first
// predicted; the rules compare the predicted AOS times of the two. The first
// satellite has priority: when both can be heard at once, it is followed.

#include "core/step_outcome.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// Every computing step: a pair of one satellite twice becomes "1-" + name and
// "2-" + name. Both names then match no slot of the element file, so every
// load keeps the set of the last satellite loaded, which is this one.
void separateEqualNames(Tracker& tracker);

// After the search of a pair member stopped after one revolution (option
// "r"): the other member, the clock read again.
StepOutcome changeAfterShortSearch(Tracker& tracker);

// At the start of a tracking step: a member whose search stopped early and
// whose provisional AOS comes first is searched again; the second satellite
// is set up as soon as the first is in its tracking phase and the second's
// pass is not yet known.
StepOutcome firstAlternationChecks(Tracker& tracker);

// Later in the tracking step: the first satellite 2 minutes before its AOS,
// the start of a pass, and after a pass the member whose AOS comes first.
StepOutcome secondAlternationChecks(Tracker& tracker);

}  // namespace kiertola::core
