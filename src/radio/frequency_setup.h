#pragma once
// The frequency part of a satellite set-up: the frequencies from the
// satellite's CAT file or from the frequency list, whether frequency control
// is on, and the frequency lines on message rows B and C.

#include <string>
#include <string_view>

#include "radio/followed_satellite.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::radio {

// Above this start frequency (MHz) a frequency-list entry switches pulse
// tuning on.
inline constexpr double kLowestControlStart = 10.0;

// Once for every satellite set up for tracking. A satellite with a CAT file
// (a plain file of the data directory named after it) takes its values from
// the file and is under frequency control from its start frequency; its
// command lines are then pending. Otherwise the frequency list is loaded if
// need be and the satellite's entry, if any, gives the values. A CAT file
// that gives no start frequency (and none is in the list) leaves frequency
// control off. With frequency control but no tuning step or no down-link a
// notice says that no pulses are given.
void setUpFrequencies(Tracker& tracker, const FollowedSatellite& followed);

// The satellite choice, after each choice of a pair: the start frequencies
// of the two satellites from the frequency list, when it is loaded and names
// them; otherwise the previous ones stay.
void takeStartFrequencies(Tracker& tracker, std::string_view firstSatellite, std::string_view secondSatellite);

// The set-up lines, for a test: up-link on row B, down-link and control on row C.
std::string upLinkLine(double upLinkMHz);
std::string downLinkLine(double downLinkMHz, bool fsk);
std::string controlStartLine(double controlStartMHz, bool noCatFile);

}  // namespace kiertola::radio
