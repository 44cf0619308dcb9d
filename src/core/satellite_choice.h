#pragma once
// Which satellite, or which pair, the cycle follows: the stored pair or the
// operator's choice from the element file's list, the keys F5, F6 and F7 that
// choose again during tracking, and the change to another satellite.
//
// Each of these ends with the next satellite's element set loaded and its
// overlays reset; the satellite set-up (satellite_setup.h) follows in the top
// loop of the program.

#include <string_view>

#include "orbit/pass_search.h"
#include "radio/followed_satellite.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// Which of the pair the cycle computes: 1 while currentSatellite is the
// first satellite, 2 otherwise. Its pass record, and the number on its disc.
int passSlot(const Tracker& tracker);
// The same, with whether a pair is followed, for the pass search.
orbit::PairSearch pairSearch(const Tracker& tracker);
// currentSatellite and the pair, for frequency control (the names stay the
// choice's: valid until the next choice).
radio::FollowedSatellite followedSatellite(const Tracker& tracker);

// Before every satellite set-up: the map's overlays reset (map::resetOverlays)
// and every module's state of the satellite before: the cycle's texts of the
// other satellite, the pass search's start, the radio's CAT start and range
// sample.
void resetForSatellite(Tracker& tracker);

// The requested pair when there is one, otherwise the keyboard choice of one
// satellite or two; the world map the first time. A name the element file
// does not hold, or a satellite whose element set cannot be used, is refused
// on the message rows and the operator chooses again (one satellite):
// nothing is computed with it, and the element set loaded before stays as it
// was.
void choosePairOrSatellites(Tracker& tracker);

// The cycle goes on with another satellite (or the same one again): with
// keepTime the computation time continues, otherwise the set-up reads the
// clock. When the new satellite's element set is refused, the refusal is
// shown, alternation ends ("Ei satelliittien vuorottelua") and the satellite
// followed before goes on alone; when the element file no longer holds the
// name, it is refused as at the choice and one satellite is chosen.
void changeSatellite(Tracker& tracker, std::string_view name, bool keepTime);

// F5: one satellite from the keyboard, alternation off.
void chooseSingleSatellites(Tracker& tracker);
// F6: a stored pair; without one, as F5.
void chooseStoredPair(Tracker& tracker);
// F7: back to the pair asked for on the command line. False, and nothing
// done, when no start pair was asked for or none was read.
bool returnToStartPair(Tracker& tracker);

}  // namespace kiertola::core
