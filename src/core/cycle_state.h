#pragma once
// The main cycle's phase flags and per-satellite display state, the satellite
// choice with the predicted passes of the followed pair, and the switching
// within the pair.

#include <array>
#include <string>

namespace kiertola::core {

struct CycleState {
    // Phase flags, shared with the pass search.
    bool trackingEntered = true;   // the tracking phase has begun since the last search start
    bool culminationFound = false;
    bool losFound = false;
    bool searchRequest = true;     // a search starts at the next step whose El is below 0
    bool forceSearch = true;       // the next step takes an El above 0 as -0.1, once
    bool riseShown = false;        // the first step of this pass with El 0 or more has been handled
    bool staticTextsStale = true;  // rows 3, 11, 12 and 13 are to be written again
    // 's': the satellite was changed without reading the clock; 'u': the
    // first step after such a change; 'x': normal. Every key read at a key
    // point replaces it (0 for an extended key).
    char changeMarker = 'x';
    double lastArrowElevation = 0;    // degrees
    double lastFootprintTime = -1;    // day number; -1 at program start, 0 after the table viewer
    bool attitudeHeaderShown = false; // "Antennikulma     astetta" is at (53,2)
    std::string otherSatelliteLine;     // row 11
    std::string otherSatelliteAosLine;  // row 12
};

enum class CyclePhase { AosSearch, LosSearch, Tracking };

inline CyclePhase phaseOf(const CycleState& cycle) {
    if (cycle.trackingEntered || (cycle.culminationFound && cycle.losFound)) return CyclePhase::Tracking;
    return cycle.culminationFound ? CyclePhase::LosSearch : CyclePhase::AosSearch;
}

// Values of PassRecord::aosTime and aosHhmm that are not instants.
inline constexpr double kAosNotComputed = 1.0;  // aosTime: a search is due
inline constexpr double kPassBegun = 0.0;       // aosTime: the satellite has been seen above the horizon
inline constexpr double kNoSecondSatellite = 2.0;  // aosTime of slot 2 without a pair
inline constexpr double kSearchCutShort = -1.0;    // aosHhmm: the search stopped after one revolution

// The next pass of one satellite of the pair.
struct PassRecord {
    double aosTime = kAosNotComputed;  // day number
    double aosHhmm = 0;       // hours * 100 + minutes of the AOS; 0 none
    double maxElevation = 0;  // degrees
    double losTime = 0;       // day number
    std::string passMinutes;  // at most 4 characters
};

struct SatelliteChoice {
    std::string currentSatellite;  // the satellite the cycle computes; at most 13 characters
    std::string firstSatellite, secondSatellite;  // second empty with one satellite
    bool alternationOn = false;
    int choiceIndex = 1;  // which of the pair the keyboard choice asks for
    std::array<PassRecord, 3> nextAos;  // slots 1 (first satellite) and 2 (second)
    std::array<double, 3> controlStartFrequency{};  // MHz, slots 1 and 2, from the frequency list
};

struct AlternationState {
    bool switchArmed = false;   // an automatic switch is allowed once the followed satellite is down
    bool switchAllowed = true;  // cleared for a step just before the first satellite's AOS
};

}  // namespace kiertola::core
