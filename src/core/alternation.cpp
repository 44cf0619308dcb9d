/*
 * Decides when the tracker goes over from one satellite of a pair to the other. The checks compare
 * the predicted passes in search.nextAos, entry 1 for the first satellite and entry 2 for the
 * second, and either return Continue or make the change at once through changeTo and return
 * SatelliteChanged. The later checks also keep two flags in tracker.alternation from step to step,
 * so that an ordinary switch waits until a pass has begun and ended.
 */
#include "core/alternation.h"

#include <string>

#include "antenna/rotator_control.h"
#include "core/satellite_choice.h"
#include "data/counted_string.h"
#include "orbit/pass_search.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr double kPriorityLeadDays = 0.0014;  // about 2 minutes before the first satellite's AOS

bool optionCutsSearches(const Tracker& tracker) {
    return tracker.search.cutAfterOneRevolution && tracker.choice.alternationOn;
}

StepOutcome changeTo(Tracker& tracker, const std::string& name, bool keepTime) {
    changeSatellite(tracker, name, keepTime);
    return StepOutcome::SatelliteChanged;
}

}  // namespace

void separateEqualNames(Tracker& tracker) {
    SatelliteChoice& choice = tracker.choice;
    if (choice.secondSatellite != choice.firstSatellite) return;
    const std::string name = choice.firstSatellite;
    choice.sharedElementsName = name;
    // The prefix goes in front, so the cut takes the end of a long name and the two still differ.
    // Because they differ, the next call returns at its first test.
    choice.firstSatellite = data::cutTo("1-" + name, orbit::kSatelliteNameLength);
    choice.secondSatellite = data::cutTo("2-" + name, orbit::kSatelliteNameLength);
}

StepOutcome changeAfterShortSearch(Tracker& tracker) {
    const SatelliteChoice& choice = tracker.choice;
    const bool secondWasSearching = choice.currentSatellite != choice.firstSatellite;
    // A copy: the change rewrites the names it is given.
    const std::string other = secondWasSearching ? choice.firstSatellite : choice.secondSatellite;
    return changeTo(tracker, other, false);
}

StepOutcome firstAlternationChecks(Tracker& tracker) {
    const SatelliteChoice& choice = tracker.choice;
    const orbit::PassRecord& first = tracker.search.nextAos[1];
    const orbit::PassRecord& second = tracker.search.nextAos[2];
    const bool cuts = optionCutsSearches(tracker);
    if (cuts && first.aosTime < second.aosTime && first.aosHhmm == orbit::kSearchCutShort)
        return changeTo(tracker, std::string(choice.firstSatellite), false);
    // A second AOS not yet computed is a reason by itself, with or without the search option.
    if ((cuts && second.aosTime < first.aosTime && second.aosHhmm == orbit::kSearchCutShort) ||
        second.aosTime == orbit::kAosNotComputed)
        return changeTo(tracker, std::string(choice.secondSatellite), false);
    return StepOutcome::Continue;
}

StepOutcome secondAlternationChecks(Tracker& tracker) {
    const SatelliteChoice& choice = tracker.choice;
    AlternationState& alternation = tracker.alternation;
    const orbit::PassRecord& first = tracker.search.nextAos[1];
    const orbit::PassRecord& second = tracker.search.nextAos[2];
    const double now = tracker.time.computeTime;
    const double elevation = tracker.look.elevationWhole;
    const bool followingFirst = choice.currentSatellite == choice.firstSatellite;
    const bool followingSecond = choice.currentSatellite == choice.secondSatellite;
    // With an AOS at 100.5000 this holds from just after 100.4986, and it goes on holding past the
    // AOS until a new prediction replaces the time.
    const auto firstAosNear = [&] { return now > first.aosTime - kPriorityLeadDays; };

    if (followingSecond && first.aosHhmm > 0 && firstAosNear())
        return changeTo(tracker, std::string(choice.firstSatellite), true);
    // The flag lets markPassBegun run once as the pass begins, not at every step above the
    // horizon.
    if (elevation >= 0 && !alternation.switchArmed) {
        if (followingFirst) orbit::markPassBegun(tracker, 1);
        if (followingSecond) orbit::markPassBegun(tracker, 2);
        alternation.switchArmed = true;
    }
    // Keeps an armed switch from leaving the first satellite while it is still below the horizon
    // shortly before its AOS.
    if (firstAosNear() && followingFirst && elevation < 0) alternation.switchAllowed = false;
    if (elevation < 0 && choice.alternationOn && alternation.switchArmed && alternation.switchAllowed) {
        antenna::markStatusFieldsForRedraw(tracker);
        const std::string chosen = first.aosTime < second.aosTime ? choice.firstSatellite : choice.secondSatellite;
        // With a time of 0 or less the switch stays armed, so a later step can compare the two
        // again.
        if (first.aosTime > 0 && second.aosTime > 0) alternation.switchArmed = false;
        return changeTo(tracker, chosen, true);
    }
    return StepOutcome::Continue;
}

}  // namespace kiertola::core
