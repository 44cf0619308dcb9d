#pragma once
// The prediction of the next pass: trial times step forward from the present,
// one per step of the main cycle, through the ordinary orbit and look-angle
// computation, until the AOS, the culmination and the LOS of the coming pass
// are found; then the present time and its calendar are put back. The results
// go to the pass record of the satellite being computed (slot 1 for the first
// satellite of the pair, 2 for the second) and to what row 1 will say.
//
// The cycle calls these after lookAngles and updateCalendar, and draws the
// ground track itself: no text, no clock reading in a search step. The
// search owns the phase of the cycle (SearchState); program control changes
// it only through the operations below.

namespace kiertola {
struct Tracker;
}

namespace kiertola::orbit {

// Which satellite of the followed pair the cycle computes, as program
// control tells it.
struct PairSearch {
    int slot = 1;               // 1: the first satellite (or the only one), 2: the second
    bool alternationOn = false;  // a pair is followed
};

// Every step, before the phase dispatch: the pair rules that belong to the
// search (the "r" option dropped when it cannot help, slot 2 without a pair,
// the forced elevation of -0.1) and the search start when El is below 0 and
// a search is requested. Returns true when a search starts in this step.
bool searchPreamble(Tracker& tracker, const PairSearch& pair);

// With the option "r" in a pair, an AOS search that passes one revolution
// without a culmination stops: a provisional AOS one revolution after the
// search start (aosHhmm -1), the tracking phase, the present time back.
// Returns true when it stopped; the cycle then changes to the other satellite.
bool cutAfterOneRevolution(Tracker& tracker, const PairSearch& pair);

// How far ahead a search looks for a pass before it gives up: 4 days or 10
// revolutions, whichever is longer.
double searchWindowDays(const Tracker& tracker);

// A search that has passed its window without finding the pass ends there:
// no AOS within the window (row 1: no pass in N days, searched again at the
// window's end), or a pass that has not ended (its LOS beyond the window).
// The pass record says so (an AOS at the window's end without hhmm, or an LOS
// there), the present time comes back and the cycle goes on tracking; the
// satellite is searched again once the window has passed. Returns true when
// it gave up.
bool abandonSearchAtWindowEnd(Tracker& tracker, const PairSearch& pair);

// One trial of the AOS phase: the AOS when the elevation first exceeds -0.3
// degrees, the culmination when it first falls (at 0 or above); otherwise the
// next trial 1 % of a revolution ahead (0.2 % from -3 degrees up).
void aosSearchStep(Tracker& tracker, const PairSearch& pair);

// One trial of the LOS phase, 0.2 % of a revolution apart; true when the LOS
// (-0.1 degrees or below) is found and the present time is back.
bool losSearchStep(Tracker& tracker, const PairSearch& pair);

// ---- what program control asks of the search ----

// At every satellite set-up: the first step searches the next pass, even
// with the satellite up; what a search that gave up found belonged to the
// satellite before.
void resetForSatellite(Tracker& tracker);
// The first tracking step after a search.
void enterTrackingPhase(Tracker& tracker);
// The first step of a pass with El 0 or more: the next search comes once it
// has set.
void noteRise(Tracker& tracker);
// Both satellites' passes are to be searched again (aosTime 1.0, no hhmm).
void forgetPasses(Tracker& tracker);
// The followed satellite of the slot has been seen above the horizon.
void markPassBegun(Tracker& tracker, int slot);
// The option "r" on or off, as the command line or F5, F6 and F7 give it.
void setCutAfterOneRevolution(Tracker& tracker, bool cut);

}  // namespace kiertola::orbit
