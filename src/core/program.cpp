/*
 * Runs start-up and the first choice once, then loops for ever: steps repeat until one returns
 * something other than Continue, which leads to a new set-up.
 */
#include "core/program.h"

#include "core/satellite_choice.h"
#include "core/satellite_setup.h"
#include "core/startup.h"
#include "core/tracking_cycle.h"
#include "tracker/tracker.h"

namespace kiertola::core {

void runProgram(Tracker& tracker) {
    startUp(tracker);
    choosePairOrSatellites(tracker);
    for (;;) {
        satelliteSetUp(tracker);
        while (runStep(tracker) == StepOutcome::Continue) {
        }
    }
}

}  // namespace kiertola::core
