/*
 * Drives the program's own pass search from a chosen moment and notes which trial times lie around
 * each event, so tests can compare them with other calculations. startAt sets the clock and clears
 * the earlier search; searchNextPass then repeats the search and compute steps until the tracker's
 * phase becomes tracking. Both change the tracker they are given, and the search starts from its
 * present compute time.
 */
#include "support/next_pass.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "core/satellite_choice.h"
#include "core/tracking_cycle.h"
#include "map/overlays.h"
#include "orbit/calendar.h"
#include "orbit/orbit_model.h"
#include "orbit/pass_search.h"
#include "orbit/propagation.h"
#include "tracker/tracker.h"

namespace kiertola::testing {

namespace {
// A bound for the loop in searchNextPass, so that a search without an end fails the test instead
// of hanging it.
constexpr int kMostSteps = 200000;
}

// The day number counts from 1 on January 1 of the elements' epoch year, with the time of day as
// its fraction, so the elements must be loaded first.
void startAt(Tracker& tracker, double dayNumber) {
    orbit::ComputeTime& time = tracker.time;
    time.computeTime = dayNumber;
    time.dayStart = std::floor(dayNumber);
    const int dayOfYear = static_cast<int>(time.dayStart);
    // Goes back from December to the latest month with fewer days before it than the day number.
    // With 31 days before February, day 31 stays January 31 and day 32 becomes February 1.
    int month = 12;
    while (month > 1 && orbit::kDaysBeforeMonth[static_cast<std::size_t>(month)] >= dayOfYear) --month;
    time.calMonth = month;
    time.calDay = dayOfYear - orbit::kDaysBeforeMonth[static_cast<std::size_t>(month)];
    time.calYear2 = tracker.elements.epochYear;
    time.calLeap = orbit::leapFlag(time.calYear2);
    orbit::SearchState& search = tracker.search;
    search.trackingEntered = true;
    search.searchRequest = true;
    search.forceSearch = true;
    search.riseShown = false;
    // Values left from an earlier search would otherwise carry over into this one.
    search.previousSearchElevation.reset();
    search.searchWindowEnd.reset();
    tracker.overlays.points.pointCount = map::kGroundTrackStart;
    tracker.overlays.points.trackEnd = 0;
    tracker.search.nextAos[1] = {};
    orbit::startPropagation(tracker);
}

NextPass searchNextPass(Tracker& tracker) {
    NextPass pass;
    pass.start = tracker.time.computeTime;
    core::computeStep(tracker);
    orbit::searchPreamble(tracker, core::pairSearch(tracker));
    // A rounded elevation of exactly 0 is tracked, not searched: a minute on.
    for (int minutes = 0; orbit::phaseOf(tracker.search) == orbit::CyclePhase::Tracking; ++minutes) {
        // Each pass of this loop moves one minute, 1/1440 of a day, and pass.start moves along, so
        // it names the moment the search really began.
        if (minutes > 1440) throw std::runtime_error("at a rounded elevation of 0 for a day");
        tracker.time.computeTime += 1.0 / 1440;
        pass.start = tracker.time.computeTime;
        core::computeStep(tracker);
        orbit::searchPreamble(tracker, core::pairSearch(tracker));
    }
    double trials[3] = {0, 0, 0};  // the last three, the present one last
    // A reference, not a copy: the loop sees the flags as searchStep changes them.
    const orbit::SearchState& search = tracker.search;
    while (orbit::phaseOf(search) != orbit::CyclePhase::Tracking) {
        if (++pass.steps > kMostSteps) throw std::runtime_error("the search does not end");
        // Asked before the step, so the failure belongs to the present compute time. The result
        // goes back with only what was filled in so far.
        if (const auto failure = orbit::sgp4Failure(tracker)) {
            pass.sgp4Error = static_cast<int>(*failure);
            pass.failedTrial = tracker.time.computeTime;
            return pass;
        }
        trials[0] = trials[1];
        trials[1] = trials[2];
        trials[2] = tracker.time.computeTime;
        // The flags are noted before the step; one that changes during it is credited to
        // trials[2], the time just tried.
        const bool aosBefore = search.aosTriggerElevation.has_value();
        const bool culminationBefore = search.culminationFound;
        core::searchStep(tracker);
        if (!aosBefore && search.aosTriggerElevation) {
            // The rise lies between these two trials. If the first trial already triggers it,
            // trials[1] is still 0.
            pass.beforeAosTrial = trials[1];
            pass.aosTrial = trials[2];
        }
        if (!culminationBefore && search.culminationFound && !search.losFound)
            std::copy(std::begin(trials), std::end(trials), std::begin(pass.culminationTrials));
        if (search.losFound && orbit::phaseOf(search) == orbit::CyclePhase::Tracking && !search.searchWindowEnd) {
            pass.beforeLosTrial = trials[1];
            pass.losTrial = trials[2];
        }
        // Computes the satellite at the new time and prepares the search state, from which the
        // loop condition reads the phase.
        core::computeStep(tracker);
        orbit::searchPreamble(tracker, core::pairSearch(tracker));
    }
    const orbit::PassRecord& record = tracker.search.nextAos[static_cast<std::size_t>(core::passSlot(tracker))];
    pass.aosTime = record.aosTime;
    pass.aosHhmm = record.aosHhmm;
    pass.maxElevation = record.maxElevation;
    pass.losTime = record.losTime;
    // A search window end that is still set means the search ended without a pass.
    pass.found = !tracker.search.searchWindowEnd;
    return pass;
}

}  // namespace kiertola::testing
