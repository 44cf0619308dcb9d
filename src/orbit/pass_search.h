#pragma once
// The prediction of the next pass: trial times step forward from the present,
// one per step of the main cycle, through the ordinary orbit and look-angle
// computation, until the AOS, the culmination and the LOS of the coming pass
// are found; then the present time and its calendar are put back. The results
// go to the pass record of the satellite being computed (slot 1 for the first
// satellite of the pair, 2 for the second) and to the three texts of row 1.
//
// The cycle calls these after lookAngles and updateCalendar, and draws the
// ground track itself: no text, no clock reading in a search step.

namespace kiertola {
struct Tracker;
}

namespace kiertola::orbit {

// The pass record filled by a search of the satellite being computed.
int passSlot(const Tracker& tracker);

// Every step, before the phase dispatch: the pair rules that belong to the
// search (the "r" option dropped when it cannot help, slot 2 without a pair,
// the forced elevation of -0.1) and the search start when El is below 0 and
// a search is requested. Returns true when a search starts in this step.
bool searchPreamble(Tracker& tracker);

// With the option "r" in a pair, an AOS search that passes one revolution
// without a culmination stops: a provisional AOS one revolution after the
// search start (aosHhmm -1), the tracking phase, the present time back.
// Returns true when it stopped; the cycle then changes to the other satellite.
bool cutAfterOneRevolution(Tracker& tracker);

// How far ahead a search looks for a pass before it gives up: 4 days or 10
// revolutions, whichever is longer.
double searchWindowDays(const Tracker& tracker);

// A search that has passed its window without finding the pass ends there:
// no AOS within the window ("Ei ylilentoa 4 vrk:ssa", "Uusi haku UTC hhmm
// dd.mm."), or a pass that has not ended ("LOS: yli 4 vrk"). The pass record
// says so (an AOS at the window's end without hhmm, or an LOS there), the
// present time comes back and the cycle goes on tracking; the satellite is
// searched again once the window has passed. Returns true when it gave up.
bool abandonSearchAtWindowEnd(Tracker& tracker);

// One trial of the AOS phase: the AOS when the elevation first exceeds -0.3
// degrees, the culmination when it first falls (at 0 or above); otherwise the
// next trial 1 % of a revolution ahead (0.2 % from -3 degrees up).
void aosSearchStep(Tracker& tracker);

// One trial of the LOS phase, 0.2 % of a revolution apart; true when the LOS
// (-0.1 degrees or below) is found and the present time is back.
bool losSearchStep(Tracker& tracker);

}  // namespace kiertola::orbit
