#include "core/program.h"

#include "core/startup.h"
#include "tracker/tracker.h"

namespace kiertola::core {

void runProgram(Tracker& tracker) {
    startUp(tracker);
    // For now the run ends after start-up: the satellite choice and the
    // tracking cycle take over here once they exist.
    endProgram(tracker, 0);
}

}  // namespace kiertola::core
