/*
 * Finds a pass by moving tracker.time.computeTime itself and judging the elevation that the cycle
 * then computes for it, so the look angles must be renewed between two trials. searchPreamble
 * saves the present and clears the phase flags; aosSearchStep works until it sets
 * culminationFound, then losSearchStep until losFound, and phaseOf reads the phase from these
 * flags. The three endings, an LOS found, a cut after one revolution and a window passed, write
 * their results from the trial time first and then put the present back.
 */
#include "orbit/pass_search.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tracker/tracker.h"

namespace kiertola::orbit {

namespace {

constexpr double kSameAosDays = 0.0007;         // about a minute: the two passes come together
constexpr double kAosElevation = -0.3;          // degrees
constexpr double kLosElevation = -0.1;          // degrees
constexpr double kFineStepElevation = -3;       // degrees: from here up the trials come closer
// In revolutions, so that the steps suit slow and fast orbits alike: at 14 revolutions a day a
// coarse step is 0.01 / 14 day, about 62 s, and a fine one about 12 s.
constexpr double kCoarseStepRevolutions = 0.01;
constexpr double kFineStepRevolutions = 0.002;
constexpr double kForcedElevation = -0.1;       // degrees: makes a search start with the satellite up
constexpr double kWindowDays = 4;
constexpr double kWindowRevolutions = 10;
constexpr double kMinutesPerDay = 1440;

// The slot is the index itself, so it must be 1 or 2; element 0 of the array stays unused.
PassRecord& passOf(Tracker& tracker, const PairSearch& pair) {
    return tracker.search.nextAos[static_cast<std::size_t>(pair.slot)];
}

// The calendar of the trial time.
TrialTime trialTime(const Tracker& tracker) {
    return {tracker.time.calHhmm, tracker.time.calDay, tracker.time.calMonth};
}

// Must run while computeTime still holds the present, since what is saved here is what the end of
// the search puts back.
void startSearch(Tracker& tracker) {
    SearchState& search = tracker.search;
    search.trackingEntered = false;
    search.culminationFound = false;
    search.losFound = false;
    search.searchRequest = false;
    const ComputeTime& time = tracker.time;
    search.aosTriggerElevation.reset();
    search.searchStartTime = time.computeTime;
    search.savedDayStart = time.dayStart;
    search.savedCalDay = time.calDay;
    search.savedCalMonth = time.calMonth;
    search.savedCalYear2 = time.calYear2;
    search.savedCalLeap = time.calLeap;
    search.searchWindowEnd.reset();
}

// The present again, as the search found it.
void restoreSearchStart(Tracker& tracker) {
    const SearchState& search = tracker.search;
    ComputeTime& time = tracker.time;
    time.computeTime = search.searchStartTime;
    time.dayStart = search.savedDayStart;
    time.calDay = search.savedCalDay;
    time.calMonth = search.savedCalMonth;
    time.calYear2 = search.savedCalYear2;
    time.calLeap = search.savedCalLeap;
}

void advanceTrial(Tracker& tracker, double revolutions) {
    tracker.time.computeTime += revolutions / tracker.elements.meanMotion;
}

}  // namespace

bool searchPreamble(Tracker& tracker, const PairSearch& pair) {
    SearchState& search = tracker.search;
    PassRecord& first = search.nextAos[1];
    PassRecord& second = search.nextAos[2];
    LookAngles& look = tracker.look;

    // The test against 1 leaves out kPassBegun and kAosNotComputed: two passes still to be
    // computed, both at 1.0, do not count as coming together.
    const bool passesTogether = second.aosTime > 1 && std::abs(first.aosTime - second.aosTime) < kSameAosDays;
    const bool bothCutShort = first.aosHhmm == kSearchCutShort && second.aosHhmm == kSearchCutShort;
    if (passesTogether || bothCutShort) search.cutAfterOneRevolution = false;
    // Comes before the next test: a slot 2 left at kAosNotComputed would otherwise force a search
    // although no second satellite is followed.
    if (!pair.alternationOn) second.aosTime = kNoSecondSatellite;
    if ((search.forceSearch && look.elevationWhole > 0) || second.aosTime == kAosNotComputed) {
        // Only elevationWhole is changed, to get past the test for El below 0 further down. The
        // trials read elevationDeg, so with the satellite already up the first trial records the
        // present as its AOS.
        look.elevationWhole = kForcedElevation;
        search.forceSearch = false;
    }
    if (search.searchWindowEnd && tracker.time.computeTime >= *search.searchWindowEnd) {
        search.searchRequest = true;
        search.searchWindowEnd.reset();
    }
    // A request made while the satellite is up stays pending until El falls below 0.
    if (!(look.elevationWhole < 0 && search.searchRequest)) return false;
    startSearch(tracker);
    return true;
}

// Tests the option, the pair and the time, but not the phase: the caller has to ask during the AOS
// search, because a cut overwrites the slot's AOS.
bool cutAfterOneRevolution(Tracker& tracker, const PairSearch& pair) {
    SearchState& search = tracker.search;
    if (!search.cutAfterOneRevolution || !pair.alternationOn) return false;
    const double oneRevolutionLater = search.searchStartTime + 1 / tracker.elements.meanMotion;
    if (!(tracker.time.computeTime > oneRevolutionLater)) return false;
    PassRecord& pass = passOf(tracker, pair);
    // Exactly one revolution after the start, not the trial time, which may lie up to a step
    // later. At 12.5 revolutions a day that is 0.08 day, or 115 minutes.
    pass.aosTime = oneRevolutionLater;
    pass.aosHhmm = kSearchCutShort;
    search.trackingEntered = true;
    search.culminationFound = true;
    search.losFound = true;
    search.searchRequest = false;
    search.riseShown = false;
    restoreSearchStart(tracker);
    return true;
}

double searchWindowDays(const Tracker& tracker) {
    // The two limits meet at 2.5 revolutions a day: at 14 the window is 4 days, at 2 it is 10 / 2
    // = 5 days.
    return std::max(kWindowDays, kWindowRevolutions / tracker.elements.meanMotion);
}

bool abandonSearchAtWindowEnd(Tracker& tracker, const PairSearch& pair) {
    SearchState& search = tracker.search;
    const double now = tracker.time.computeTime;
    if (!(now > search.searchStartTime + searchWindowDays(tracker))) return false;
    PassRecord& pass = passOf(tracker, pair);
    // A culmination not yet found means the AOS phase was still running; otherwise the AOS already
    // in the record stays valid and just the LOS is open.
    if (!search.culminationFound) {
        // No pass: the next one is not before the window's end, and its time
        // is unknown (no hhmm), which the pass line shows as El < 0.
        pass.aosTime = now;
        pass.aosHhmm = 0;
        pass.maxElevation = 0;
        pass.losTime = now;
        pass.passMinutes.reset();
        search.aosFinding = NoPassWithin{searchWindowDays(tracker)};
        search.culminationFinding = SearchAgainAt{trialTime(tracker)};
        search.losFinding = std::monostate{};
    } else {
        // Up through the whole window: the LOS is beyond it.
        pass.losTime = now;
        pass.passMinutes = (now - pass.aosTime) * kMinutesPerDay;
        search.losFinding = LosBeyond{searchWindowDays(tracker)};
    }
    search.culminationFound = true;
    search.losFound = true;
    search.riseShown = false;
    // The trial time lies ahead of the present put back below, so searchPreamble asks for a new
    // search when real time gets there.
    search.searchWindowEnd = now;
    restoreSearchStart(tracker);
    return true;
}

void aosSearchStep(Tracker& tracker, const PairSearch& pair) {
    SearchState& search = tracker.search;
    const ComputeTime& time = tracker.time;
    const double elevation = tracker.look.elevationDeg;
    PassRecord& pass = passOf(tracker, pair);
    // aosTriggerElevation serves as a latch: later trials of the same rise are also above -0.3 and
    // would otherwise move the AOS forward.
    if (elevation > kAosElevation && !search.aosTriggerElevation) {
        search.aosTriggerElevation = elevation;
        pass.aosTime = time.computeTime;
        pass.aosHhmm = time.calHhmm;
        search.aosFinding = AosAt{trialTime(tracker)};
    }
    const std::optional<double> previous = search.previousSearchElevation;
    // Trials of 41.0, 41.6 and 41.3 degrees end here at the third, with 41.6 as the maximum.
    // Falling values below 0, as just after a pass has set, are not a culmination. Returning
    // without a step lets the LOS phase go on from this trial.
    if (previous && elevation < *previous && elevation >= 0) {
        // The highest trial was the one before: its elevation, this one's time.
        search.culminationFinding = CulminationAt{*previous, trialTime(tracker)};
        pass.maxElevation = *previous;
        search.culminationFound = true;
        return;
    }
    search.previousSearchElevation = elevation;
    advanceTrial(tracker, elevation <= kFineStepElevation ? kCoarseStepRevolutions : kFineStepRevolutions);
}

bool losSearchStep(Tracker& tracker, const PairSearch& pair) {
    const double elevation = tracker.look.elevationDeg;
    if (elevation > kLosElevation) {
        advanceTrial(tracker, kFineStepRevolutions);
        return false;
    }
    SearchState& search = tracker.search;
    PassRecord& pass = passOf(tracker, pair);
    search.losFinding = LosAt{trialTime(tracker)};
    // The length and the LOS need the trial time, so both are taken before the present is
    // restored. An AOS at 100.500 and an LOS at 100.510 give 14.4 minutes.
    pass.passMinutes = (tracker.time.computeTime - pass.aosTime) * kMinutesPerDay;
    pass.losTime = tracker.time.computeTime;
    restoreSearchStart(tracker);
    search.losFound = true;
    search.riseShown = false;
    return true;
}

void resetForSatellite(Tracker& tracker) {
    SearchState& search = tracker.search;
    // An elevation of the satellite before, say 45, would make a first trial at 20 look like a
    // fall and so like a culmination.
    search.previousSearchElevation.reset();
    search.searchWindowEnd.reset();
    search.forceSearch = true;
    search.searchRequest = true;
    search.trackingEntered = true;
    search.riseShown = false;
    tracker.orbit.orbitNumber = 0;
}

void enterTrackingPhase(Tracker& tracker) { tracker.search.trackingEntered = true; }

void noteRise(Tracker& tracker) {
    tracker.search.riseShown = true;
    tracker.search.searchRequest = true;
}

void forgetPasses(Tracker& tracker) {
    for (const std::size_t slot : {1u, 2u}) {
        // For slot 2 of a pair this value also makes searchPreamble start a search with the
        // satellite up; without a pair it is replaced by kNoSecondSatellite there.
        tracker.search.nextAos[slot].aosTime = kAosNotComputed;
        tracker.search.nextAos[slot].aosHhmm = 0;
    }
}

void markPassBegun(Tracker& tracker, int slot) {
    tracker.search.nextAos[static_cast<std::size_t>(slot)].aosTime = kPassBegun;
}

// Not a lasting setting: searchPreamble clears it when both passes come together or both searches
// were cut.
void setCutAfterOneRevolution(Tracker& tracker, bool cut) { tracker.search.cutAfterOneRevolution = cut; }

}  // namespace kiertola::orbit
