#pragma once
// The main cycle's phase flags and per-satellite display state, and the
// satellite choice with the predicted passes of the followed pair.

#include <array>
#include <string>

namespace kiertola::core {

struct CycleState {
    bool trackingEntered = true;
    bool culminationFound = false;
    bool losFound = false;
    bool searchRequest = true;
    bool forceSearch = true;
    bool riseShown = false;
    bool staticTextsStale = true;
    char changeMarker = 'x';          // 's', 'u' or 'x'; replaced by every key read
    double lastArrowElevation = 0;    // degrees
    double lastFootprintTime = -1;    // day number; -1 at program start, 0 after F9
    std::string otherSatelliteLine;     // row 11
    std::string otherSatelliteAosLine;  // row 12
};

enum class CyclePhase { AosSearch, LosSearch, Tracking };

inline CyclePhase phaseOf(const CycleState& cycle) {
    if (cycle.trackingEntered || (cycle.culminationFound && cycle.losFound)) return CyclePhase::Tracking;
    return cycle.culminationFound ? CyclePhase::LosSearch : CyclePhase::AosSearch;
}

// The next pass of one satellite of the pair.
struct PassRecord {
    double aosTime = 1.0;  // day number; 1.0 not yet computed, 0 the pass has begun, 2.0 no second satellite
    double aosHhmm = 0;    // hours * 100 + minutes; -1 the search gave up after one revolution
    double maxElevation = 0;  // degrees
    double losTime = 0;       // day number
    std::string passMinutes;  // at most 4 characters
};

struct SatelliteChoice {
    std::string currentSatellite;  // at most 13 characters
    std::string firstSatellite, secondSatellite;
    bool alternationOn = false;
    int choiceIndex = 1;
    std::array<PassRecord, 3> nextAos;  // slots 1 and 2
    std::array<double, 3> controlStartFrequency{};  // MHz, slots 1 and 2, from the frequency list
};

struct AlternationState {
    bool switchArmed = false;
    bool switchAllowed = true;
};

}  // namespace kiertola::core
