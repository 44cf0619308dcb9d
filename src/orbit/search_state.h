#pragma once
// The prediction of the next pass: the phase of the cycle it drives, the
// passes it found for the two satellites of the pair, and what it found last
// for row 1 of the tracking screen (as numbers; program control words them).

#include <array>
#include <optional>
#include <variant>

namespace kiertola::orbit {

// Values of PassRecord::aosTime and aosHhmm that are not instants.
inline constexpr double kAosNotComputed = 1.0;     // aosTime: a search is due
inline constexpr double kPassBegun = 0.0;          // aosTime: the satellite has been seen above the horizon
inline constexpr double kNoSecondSatellite = 2.0;  // aosTime of slot 2 without a pair
inline constexpr double kSearchCutShort = -1.0;    // aosHhmm: the search stopped after one revolution

// The next pass of one satellite of the pair.
struct PassRecord {
    double aosTime = kAosNotComputed;  // day number
    double aosHhmm = 0;                // hours * 100 + minutes of the AOS; 0 none
    double maxElevation = 0;           // degrees
    double losTime = 0;                // day number
    std::optional<double> passMinutes;  // from AOS to LOS; none before a search found the LOS
};

// The calendar of a trial time: "1648 12.11.".
struct TrialTime {
    double hhmm = 0;
    double day = 1;
    int month = 1;
};

// What the last search found for each part of row 1. Each part keeps what
// the last search that reached it found: a search cut short leaves the
// culmination and LOS of the one before.
struct AosAt {
    TrialTime time;
};
struct NoPassWithin {  // no AOS in the search window
    double windowDays = 0;
};
using AosFinding = std::variant<std::monostate, AosAt, NoPassWithin>;

struct CulminationAt {
    double elevationDeg = 0;  // of the highest trial
    TrialTime time;           // of the trial after it
};
struct SearchAgainAt {  // no pass in the window: when the satellite is searched again
    TrialTime time;
};
using CulminationFinding = std::variant<std::monostate, CulminationAt, SearchAgainAt>;

struct LosAt {
    TrialTime time;
};
struct LosBeyond {  // the pass goes on past the search window
    double windowDays = 0;
};
using LosFinding = std::variant<std::monostate, LosAt, LosBeyond>;

struct SearchState {
    // The phase of the cycle.
    bool trackingEntered = true;   // the tracking phase has begun since the last search start
    bool culminationFound = false;
    bool losFound = false;
    bool searchRequest = true;     // a search starts at the next step whose El is below 0
    bool forceSearch = true;       // the next step takes an El above 0 as -0.1, once
    bool riseShown = false;        // the first step of this pass with El 0 or more has been handled

    // The option "r" of the command line: in a pair, an AOS search stops
    // after one revolution. Dropped by the search when it cannot help.
    bool cutAfterOneRevolution = false;

    std::array<PassRecord, 3> nextAos;  // slots 1 (first satellite) and 2 (second)

    std::optional<double> aosTriggerElevation;      // degrees; none until this search's AOS
    std::optional<double> previousSearchElevation;  // degrees, of the trial before; none after a set-up
    double searchStartTime = 0;                     // day number
    // The calendar at the search start, put back when the search ends.
    double savedDayStart = 0;
    double savedCalDay = 1;
    int savedCalMonth = 1;
    double savedCalYear2 = 0;
    int savedCalLeap = 0;
    // A search that found no pass in its window: the day number at which the
    // window has passed and the satellite is searched again.
    std::optional<double> searchWindowEnd;

    AosFinding aosFinding;
    CulminationFinding culminationFinding;
    LosFinding losFinding;
};

enum class CyclePhase { AosSearch, LosSearch, Tracking };

inline CyclePhase phaseOf(const SearchState& search) {
    if (search.trackingEntered || (search.culminationFound && search.losFound)) return CyclePhase::Tracking;
    return search.culminationFound ? CyclePhase::LosSearch : CyclePhase::AosSearch;
}

}  // namespace kiertola::orbit
