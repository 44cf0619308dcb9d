#pragma once
// The next pass of the satellite loaded in a tracker, predicted from a given
// instant by the cycle's own search steps (orbit, look angles, calendar,
// preamble, AOS and LOS trials and the ground track), without the keyboard
// and the tracking steps. For the comparison with SGP4 and the benchmark.

namespace kiertola {
struct Tracker;
}

namespace kiertola::testing {

struct NextPass {
    double start = 0;    // day number of the search start
    double aosTime = 0;  // day number; the window's end when no pass was found
    double aosHhmm = 0;  // 0: no pass within the search window
    double maxElevation = 0;  // degrees
    double losTime = 0;
    int steps = 0;       // trial steps
    bool found = false;  // false: the search gave up at the end of its window
    // The trials that decided, for a comparison within the search's own
    // steps: the AOS trial and the one before it, the trial at which the
    // elevation was seen to fall (the culmination's elevation is the one
    // before it) and the two before it, the LOS trial and the one before it.
    // Day numbers; 0 where there was none.
    double beforeAosTrial = 0, aosTrial = 0;
    double culminationTrials[3] = {0, 0, 0};  // two before the fall, one before, the fall
    double beforeLosTrial = 0, losTrial = 0;
    // SGP4 gave no position at a trial (the tracker would lose the
    // satellite there): its error number, the search left at that trial.
    int sgp4Error = 0;
    double failedTrial = 0;
};

// computeTime and its calendar at a day number of the element set's year
// (a common year), and the cycle's state as after a set-up.
void startAt(Tracker& tracker, double dayNumber);

// From startAt's instant: the search to its end (or to a trial at which SGP4
// has no position).
NextPass searchNextPass(Tracker& tracker);

}  // namespace kiertola::testing
