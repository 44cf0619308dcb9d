#include "orbit/pass_search.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/counted_string.h"
#include "data/numbers.h"
#include "platform/cp437.h"
#include "tracker/tracker.h"

namespace kiertola::orbit {

using data::formatReal;

namespace {

constexpr double kSameAosDays = 0.0007;         // about a minute: the two passes come together
constexpr double kAosElevation = -0.3;          // degrees
constexpr double kLosElevation = -0.1;          // degrees
constexpr double kFineStepElevation = -3;       // degrees: from here up the trials come closer
constexpr double kCoarseStepRevolutions = 0.01;
constexpr double kFineStepRevolutions = 0.002;
constexpr double kForcedElevation = -0.1;       // degrees: makes a search start with the satellite up
constexpr double kWindowDays = 4;
constexpr double kWindowRevolutions = 10;
constexpr double kMinutesPerDay = 1440;
constexpr std::size_t kSearchTextLength = 45;
constexpr std::size_t kPassMinutesLength = 4;

core::PassRecord& passOf(Tracker& tracker) {
    return tracker.choice.nextAos[static_cast<std::size_t>(passSlot(tracker))];
}

// "1234 12.11." of the trial time.
std::string trialTimeText(const Tracker& tracker) { return tracker.time.hhmmText + " " + tracker.time.dateText; }

void startSearch(Tracker& tracker) {
    core::CycleState& cycle = tracker.cycle;
    cycle.trackingEntered = false;
    cycle.culminationFound = false;
    cycle.losFound = false;
    cycle.searchRequest = false;
    SearchState& search = tracker.search;
    const ComputeTime& time = tracker.time;
    search.aosTriggerElevation = -10;
    search.searchStartTime = time.computeTime;
    search.savedDayStart = time.dayStart;
    search.savedCalDay = time.calDay;
    search.savedCalMonth = time.calMonth;
    search.savedCalYear2 = time.calYear2;
    search.savedCalLeap = time.calLeap;
    search.searchWindowEnd = 0;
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

// Width 3 in a field of four characters; a pass that never ends within the
// search window shows as the longest the field can say.
std::string passMinutesText(double minutes) {
    if (minutes >= 9999.5) return "9999";
    return data::cutTo(formatReal(minutes, 3, 0), kPassMinutesLength);
}

std::string searchText(std::string text) { return data::cutTo(text, kSearchTextLength); }

void advanceTrial(Tracker& tracker, double revolutions) {
    tracker.time.computeTime += revolutions / tracker.elements.meanMotion;
}

std::string windowDaysText(const Tracker& tracker) { return formatReal(searchWindowDays(tracker), 0, 0); }

}  // namespace

int passSlot(const Tracker& tracker) {
    return tracker.choice.currentSatellite == tracker.choice.firstSatellite ? 1 : 2;
}

bool searchPreamble(Tracker& tracker) {
    core::SatelliteChoice& choice = tracker.choice;
    core::PassRecord& first = choice.nextAos[1];
    core::PassRecord& second = choice.nextAos[2];
    core::CycleState& cycle = tracker.cycle;
    LookAngles& look = tracker.look;

    const bool passesTogether = second.aosTime > 1 && std::abs(first.aosTime - second.aosTime) < kSameAosDays;
    const bool bothCutShort = first.aosHhmm == core::kSearchCutShort && second.aosHhmm == core::kSearchCutShort;
    if (passesTogether || bothCutShort) tracker.startup.searchOption.clear();
    if (!choice.alternationOn) second.aosTime = core::kNoSecondSatellite;
    if ((cycle.forceSearch && look.elevationWhole > 0) || second.aosTime == core::kAosNotComputed) {
        look.elevationWhole = kForcedElevation;
        cycle.forceSearch = false;
    }
    SearchState& search = tracker.search;
    if (search.searchWindowEnd > 0 && tracker.time.computeTime >= search.searchWindowEnd) {
        cycle.searchRequest = true;
        search.searchWindowEnd = 0;
    }
    if (!(look.elevationWhole < 0 && cycle.searchRequest)) return false;
    startSearch(tracker);
    return true;
}

bool cutAfterOneRevolution(Tracker& tracker) {
    if (tracker.startup.searchOption != "r" || !tracker.choice.alternationOn) return false;
    const double oneRevolutionLater = tracker.search.searchStartTime + 1 / tracker.elements.meanMotion;
    if (!(tracker.time.computeTime > oneRevolutionLater)) return false;
    core::PassRecord& pass = passOf(tracker);
    pass.aosTime = oneRevolutionLater;
    pass.aosHhmm = core::kSearchCutShort;
    core::CycleState& cycle = tracker.cycle;
    cycle.trackingEntered = true;
    cycle.culminationFound = true;
    cycle.losFound = true;
    cycle.searchRequest = false;
    cycle.riseShown = false;
    restoreSearchStart(tracker);
    return true;
}

double searchWindowDays(const Tracker& tracker) {
    return std::max(kWindowDays, kWindowRevolutions / tracker.elements.meanMotion);
}

bool abandonSearchAtWindowEnd(Tracker& tracker) {
    SearchState& search = tracker.search;
    const double now = tracker.time.computeTime;
    if (!(now > search.searchStartTime + searchWindowDays(tracker))) return false;
    core::CycleState& cycle = tracker.cycle;
    core::PassRecord& pass = passOf(tracker);
    if (!cycle.culminationFound) {
        // No pass: the next one is not before the window's end, and its time
        // is unknown (no hhmm), which the pass line shows as El < 0.
        pass.aosTime = now;
        pass.aosHhmm = 0;
        pass.maxElevation = 0;
        pass.losTime = now;
        pass.passMinutes.clear();
        search.aosText = searchText(std::string("Ei ylilentoa "_cp) + windowDaysText(tracker) + " vrk:ssa");
        search.maxText = searchText("Uusi haku UTC " + trialTimeText(tracker));
        search.losText.clear();
    } else {
        // Up through the whole window: the LOS is beyond it.
        pass.losTime = now;
        pass.passMinutes = passMinutesText((now - pass.aosTime) * kMinutesPerDay);
        search.losText = searchText("LOS: yli " + windowDaysText(tracker) + " vrk");
    }
    cycle.culminationFound = true;
    cycle.losFound = true;
    cycle.riseShown = false;
    search.searchWindowEnd = now;
    restoreSearchStart(tracker);
    return true;
}

void aosSearchStep(Tracker& tracker) {
    SearchState& search = tracker.search;
    const ComputeTime& time = tracker.time;
    const double elevation = tracker.look.elevationDeg;
    core::PassRecord& pass = passOf(tracker);
    if (elevation > kAosElevation && search.aosTriggerElevation < -9) {
        search.aosTriggerElevation = elevation;
        pass.aosTime = time.computeTime;
        pass.aosHhmm = time.calHhmm;
        search.aosText = searchText("AOS: UTC " + trialTimeText(tracker));
    }
    if (elevation < search.previousSearchElevation && elevation >= 0) {
        // The highest trial was the one before: its elevation, this one's time.
        search.maxText =
            searchText("El--> " + formatReal(search.previousSearchElevation, 2, 0) + " UTC " + trialTimeText(tracker));
        pass.maxElevation = search.previousSearchElevation;
        tracker.cycle.culminationFound = true;
        return;
    }
    search.previousSearchElevation = elevation;
    advanceTrial(tracker, elevation <= kFineStepElevation ? kCoarseStepRevolutions : kFineStepRevolutions);
}

bool losSearchStep(Tracker& tracker) {
    const double elevation = tracker.look.elevationDeg;
    if (elevation > kLosElevation) {
        advanceTrial(tracker, kFineStepRevolutions);
        return false;
    }
    SearchState& search = tracker.search;
    core::PassRecord& pass = passOf(tracker);
    search.losText = searchText("LOS: UTC " + trialTimeText(tracker));
    pass.passMinutes = passMinutesText((tracker.time.computeTime - pass.aosTime) * kMinutesPerDay);
    pass.losTime = tracker.time.computeTime;
    restoreSearchStart(tracker);
    tracker.cycle.losFound = true;
    tracker.cycle.riseShown = false;
    return true;
}

}  // namespace kiertola::orbit
