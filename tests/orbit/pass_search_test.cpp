// The pass prediction against the same orbit model stepped second by second:
// the search's AOS lies at most one trial step after the true rise above -0.3
// degrees, its LOS at most one fine step after the fall to -0.1 degrees.

#include "orbit/pass_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/pass_texts.h"
#include "core/satellite_choice.h"
#include "core/tracking_cycle.h"
#include "data/numbers.h"
#include "orbit/look_angles.h"
#include "orbit/time_texts.h"
#include "support/pass_fixture.h"

namespace kiertola::orbit {
namespace {

using testing::PassFixture;
using testing::StoredElements;

constexpr double kSecondDays = 1.0 / 86400;

const orbit::PassRecord& slotOne(Tracker& tracker) { return tracker.search.nextAos[1]; }

// The highest elevation between two instants, and when, second by second.
struct Peak {
    double elevation = -90;
    double time = 0;
};
Peak peakBetween(PassFixture& fixture, double from, double to) {
    Peak peak;
    for (double day = from; day <= to; day += kSecondDays) {
        const double elevation = fixture.elevationAt(day);
        if (elevation > peak.elevation) peak = {elevation, day};
    }
    return peak;
}

// The UTC minute of the day of an "hhmm" in a search text.
double minutesOfDayIn(const std::string& text, std::size_t at) {
    return std::stoi(text.substr(at, 2)) * 60 + std::stoi(text.substr(at + 2, 2));
}

// The set-up instant moved on a minute at a time while the rounded elevation
// is 0: the cycle searches only once it is not (it tracks meanwhile).
double searchableStart(Tracker& tracker) {
    core::computeStep(tracker);
    while (tracker.look.elevationWhole == 0) {
        tracker.time.computeTime += 60 * kSecondDays;
        core::computeStep(tracker);
    }
    return tracker.time.computeTime;
}

TEST(PassSearch, AosCulminationAndLosOfEverySatelliteAgreeWithTheModelSteppedBySeconds) {
    for (const char* clock : {"2026-11-12T12:00:00", "2026-11-13T05:30:00"}) {
        for (const StoredElements& satellite : testing::amateurSatellites2026()) {
            if (satellite.name == "JUGNU") continue;  // never above Helsinki's horizon
            PassFixture fixture(testing::amateurSatellites2026(), clock);
            Tracker& tracker = fixture.tracker();
            fixture.setUp(satellite.name);
            const double start = searchableStart(tracker);
            const double coarseStep = 0.01 / tracker.elements.meanMotion;
            const double fineStep = 0.002 / tracker.elements.meanMotion;
            fixture.runSearchToTracking();
            const orbit::PassRecord pass = slotOne(tracker);
            EXPECT_EQ(tracker.time.computeTime, start) << satellite.name;  // the present is back

            const bool upAtStart = fixture.elevationAt(start) > -0.3;
            const double rise = upAtStart ? start : fixture.crossing(start, -0.3, true);
            EXPECT_GE(pass.aosTime, rise - kSecondDays) << satellite.name;  // between two seconds of the scan
            EXPECT_LE(pass.aosTime, rise + coarseStep) << satellite.name;
            // The first fall to -0.1 after the elevation has reached 0.
            const double aboveZero = fixture.crossing(pass.aosTime, 0, true, kSecondDays);
            const double set = fixture.crossing(aboveZero, -0.1, false);
            EXPECT_GE(pass.losTime, set - kSecondDays) << satellite.name;
            EXPECT_LE(pass.losTime, set + fineStep) << satellite.name;
            const Peak peak = peakBetween(fixture, pass.aosTime, pass.losTime);
            EXPECT_LE(pass.maxElevation, peak.elevation + 0.2) << satellite.name;
            EXPECT_GE(pass.maxElevation, peak.elevation - 6) << satellite.name;
            ASSERT_TRUE(pass.passMinutes) << satellite.name;
            EXPECT_EQ(core::passMinutesText(*pass.passMinutes),
                      data::formatReal((pass.losTime - pass.aosTime) * 1440, 3, 0));

            // The texts name the trial times: the culmination is told with the
            // time of the first trial after the peak, within a fine step.
            const std::string maxText = core::culminationText(tracker);
            EXPECT_EQ(core::aosText(tracker).substr(0, 9), "AOS: UTC ") << satellite.name;
            EXPECT_EQ(core::losText(tracker).substr(0, 9), "LOS: UTC ") << satellite.name;
            ASSERT_EQ(maxText.substr(0, 6), "El--> ") << satellite.name;
            EXPECT_EQ(std::stoi(maxText.substr(6, 2)), data::roundHalfAway(pass.maxElevation));
            // Minutes are rounded from 29.4 s on.
            const double peakMinute = (peak.time - std::floor(peak.time)) * 1440;
            double late = minutesOfDayIn(maxText, 13) - peakMinute;
            if (late < -720) late += 1440;
            EXPECT_GE(late, -0.5) << satellite.name << " " << maxText;
            EXPECT_LE(late, fineStep * 1440 + 0.5) << satellite.name << " " << maxText;
        }
    }
}

// 14 revolutions a day: a trial every 61.7 s until -3 degrees, then every 12.3 s.
TEST(PassSearch, TrialStepsAreOnePercentOfARevolutionAndATenthOfThatNearTheHorizon) {
    StoredElements satellite = testing::amateurSatellites2026()[2];  // SO-50
    satellite.meanMotion = 14.0;
    satellite.decay = 0;
    PassFixture fixture({satellite});
    Tracker& tracker = fixture.tracker();
    fixture.setUp("SO-50");
    core::computeStep(tracker);
    ASSERT_TRUE(searchPreamble(tracker, core::pairSearch(tracker)));
    int coarse = 0, fine = 0;
    while (orbit::phaseOf(tracker.search) == orbit::CyclePhase::AosSearch) {
        const double before = tracker.time.computeTime;
        const double elevation = tracker.look.elevationDeg;
        core::searchStep(tracker);
        const double stepSeconds = (tracker.time.computeTime - before) * 86400;
        if (orbit::phaseOf(tracker.search) != orbit::CyclePhase::AosSearch) break;
        if (elevation <= -3) {
            EXPECT_NEAR(stepSeconds, 61.714, 0.001);
            ++coarse;
        } else {
            EXPECT_NEAR(stepSeconds, 12.343, 0.001);
            ++fine;
        }
        core::computeStep(tracker);
    }
    EXPECT_GT(coarse, 10);
    EXPECT_GT(fine, 10);
}

// A satellite already up at the set-up: the AOS is the set-up instant and the
// search goes on through the culmination to the LOS of this pass.
TEST(PassSearch, ASatelliteUpAtTheSetUpHasItsAosThenAndTheRestOfThisPass) {
    // The ISS passes over Helsinki at about 1655 UTC on 12 November 2026
    // (the first test's search finds it); 1652 local + 2 h is 1852 local.
    PassFixture fixture(testing::amateurSatellites2026(), "2026-11-12T18:52:00");
    Tracker& tracker = fixture.tracker();
    fixture.setUp("ISS");
    const double start = tracker.time.computeTime;
    ASSERT_GT(fixture.elevationAt(start), 0.5);
    fixture.runSearchToTracking();
    const orbit::PassRecord& pass = slotOne(tracker);
    EXPECT_EQ(pass.aosTime, start);
    EXPECT_EQ(core::aosText(tracker), "AOS: UTC 1652 12.11.");
    EXPECT_EQ(pass.aosHhmm, 1652);
    EXPECT_GT(pass.losTime, start);
    EXPECT_LT(pass.losTime, start + 10.0 / 1440);
    EXPECT_TRUE(tracker.search.losFound);
    EXPECT_FALSE(tracker.search.riseShown);
}

// A set-up in the last 26 s of a day already counts from the next day's
// start, as the clock text does: the coming passes carry the date of the day
// they fall on, across a month's end and a year's end alike (UTC is 2 h behind
// the local clock here).
TEST(PassSearch, ASetUpJustBeforeMidnightDatesThePassesOfTheNextDay) {
    struct Case {
        const char* localClock;
        const char* nextDay;
    };
    for (const Case& c : {Case{"2026-11-13T01:59:50", "13.11."}, Case{"2026-12-01T01:59:45", "01.12."},
                          Case{"2027-01-01T01:59:50", "01.01."}}) {
        PassFixture fixture(testing::amateurSatellites2026(), c.localClock);
        Tracker& tracker = fixture.tracker();
        fixture.setUp("ISS");
        fixture.runSearchToTracking();
        const std::string aos = core::aosText(tracker);
        EXPECT_EQ(aos.substr(aos.size() - 6), c.nextDay) << c.localClock << ": " << aos;
        // The AOS lies less than a day after midnight, so its hhmm (minutes rounded
        // up from 29.4 s, as the calendar does) is that day's.
        const double sinceMidnight = slotOne(tracker).aosTime - tracker.time.dayStart;
        EXPECT_LT(sinceMidnight, 1.0) << c.localClock;
        EXPECT_EQ(minutesOfDayIn(aos, 9), std::floor(sinceMidnight * 1440 + 0.51)) << c.localClock;
    }
}

// With the option "r" in a pair the AOS search gives up after one revolution:
// a provisional AOS one revolution after its start, -1 as hhmm.
TEST(PassSearch, WithOptionRAPairMembersSearchStopsAfterOneRevolution) {
    PassFixture fixture;
    Tracker& tracker = fixture.tracker();
    setCutAfterOneRevolution(tracker, true);
    tracker.choice.alternationOn = true;
    tracker.choice.firstSatellite = "ISS";
    tracker.choice.secondSatellite = "JUGNU";
    fixture.setUp("JUGNU");  // slot 2, never up
    tracker.search.nextAos[2].aosTime = 318;
    core::computeStep(tracker);
    ASSERT_TRUE(searchPreamble(tracker, core::pairSearch(tracker)));
    const double start = tracker.time.computeTime;
    const double revolution = 1 / tracker.elements.meanMotion;
    int steps = 0;
    while (!cutAfterOneRevolution(tracker, core::pairSearch(tracker))) {
        ASSERT_LT(++steps, 200);
        aosSearchStep(tracker, core::pairSearch(tracker));
        core::computeStep(tracker);
    }
    EXPECT_GT(steps, 90);  // about 100 trials of 1 %
    const orbit::PassRecord& pass = tracker.search.nextAos[2];
    EXPECT_DOUBLE_EQ(pass.aosTime, start + revolution);
    EXPECT_EQ(pass.aosHhmm, -1);
    EXPECT_EQ(tracker.time.computeTime, start);
    EXPECT_EQ(orbit::phaseOf(tracker.search), orbit::CyclePhase::Tracking);
    EXPECT_FALSE(tracker.search.searchRequest);
    // Without a pair, or without "r", there is no such cut.
    for (const auto& [option, pair] : {std::pair{"r", false}, std::pair{"", true}}) {
        setCutAfterOneRevolution(tracker, std::string(option) == "r");
        tracker.choice.alternationOn = pair;
        tracker.time.computeTime = start + 2 * revolution;
        EXPECT_FALSE(cutAfterOneRevolution(tracker, core::pairSearch(tracker))) << option << pair;
    }
}

// A satellite that never rises over the station: the search gives up after
// 4 days of trial time, says so on row 1, and looks again when they are over.
TEST(PassSearch, ASearchWithoutAPassGivesUpAfterItsWindowAndSearchesAgainWhenItHasPassed) {
    PassFixture fixture;
    Tracker& tracker = fixture.tracker();
    fixture.setUp("JUGNU");
    const double start = tracker.time.computeTime;
    EXPECT_EQ(searchWindowDays(tracker), 4);
    const int steps = fixture.runSearchToTracking();
    EXPECT_GT(steps, 5000);  // 4 days of 1 % steps at 14.1 revolutions a day
    EXPECT_LT(steps, 5800);
    const orbit::PassRecord& pass = slotOne(tracker);
    EXPECT_GT(pass.aosTime, start + 4);
    EXPECT_LT(pass.aosTime, start + 4 + 0.01 / tracker.elements.meanMotion);
    EXPECT_EQ(pass.aosHhmm, 0);
    EXPECT_EQ(tracker.time.computeTime, start);
    EXPECT_EQ(tracker.time.calDay, 12);
    const SearchState& search = tracker.search;
    EXPECT_EQ(core::aosText(tracker), "Ei ylilentoa 4 vrk:ssa");
    EXPECT_EQ(core::culminationText(tracker).substr(0, 14), "Uusi haku UTC ");
    EXPECT_EQ(core::culminationText(tracker).substr(18), " 16.11.");
    EXPECT_EQ(core::losText(tracker), "");
    const std::string line = core::passLine(tracker, 1);
    EXPECT_EQ(line.substr(0, 8), " 1. 96.0") << line;
    EXPECT_EQ(line.substr(9), " hh.mm  El < 0 ") << line;
    EXPECT_FALSE(tracker.search.searchRequest);

    // The next search starts once the window has passed, not before.
    tracker.time.computeTime = pass.aosTime - 0.001;
    core::computeStep(tracker);
    EXPECT_FALSE(searchPreamble(tracker, core::pairSearch(tracker)));
    tracker.time.computeTime = pass.aosTime + 0.001;
    core::computeStep(tracker);
    EXPECT_TRUE(searchPreamble(tracker, core::pairSearch(tracker)));
    EXPECT_FALSE(search.searchWindowEnd);
}

// A satellite that stays up (geostationary, seen from Helsinki) has its
// culmination, but no LOS within 10 revolutions.
TEST(PassSearch, APassThatDoesNotEndWithinTheWindowHasItsLosAtTheWindowsEnd) {
    StoredElements geostationary;
    geostationary.name = "GEO-25E";
    geostationary.epochDay = 316.0;
    geostationary.inclination = 0.05;
    geostationary.raan = 0;
    geostationary.eccentricity = 0.0003;
    geostationary.argPerigee = 0;
    // The sidereal angle at the epoch plus 25 degrees: over 25 E.
    const double sidereal =
        std::fmod(315 * 1.0027379093 + (99.6367 - 0.2387 * 37 + 0.9856 * 9) / 360, 1.0) * 360;
    geostationary.meanAnomaly = std::fmod(sidereal + 25, 360);
    geostationary.meanMotion = 1.00273791;
    geostationary.decay = 0;
    geostationary.epochRev = 100;
    PassFixture fixture({geostationary});
    Tracker& tracker = fixture.tracker();
    fixture.setUp("GEO-25E");
    const double start = tracker.time.computeTime;
    ASSERT_NEAR(fixture.elevationAt(start), 22, 2);
    EXPECT_NEAR(searchWindowDays(tracker), 9.97, 0.01);
    fixture.runSearchToTracking();
    const orbit::PassRecord& pass = slotOne(tracker);
    EXPECT_EQ(pass.aosTime, start);
    EXPECT_GT(pass.losTime, start + 9.97);
    ASSERT_TRUE(pass.passMinutes);
    EXPECT_EQ(core::passMinutesText(*pass.passMinutes), "9999");  // more than the field holds
    EXPECT_EQ(core::culminationText(tracker).substr(0, 8), "El--> 22");
    EXPECT_EQ(core::losText(tracker), "LOS: yli 10 vrk");
    EXPECT_EQ(tracker.time.computeTime, start);
    EXPECT_TRUE(tracker.search.losFound);
}

// The pair rules of every step before the phase dispatch.
TEST(SearchPreamble, PairRulesForcedElevationAndTheSearchStart) {
    struct Case {
        const char* what;
        bool alternation;
        double aos1, aos2, hhmm1, hhmm2;
        double elevation;
        bool forceSearch, searchRequest;
        // expected
        bool optionKept;
        double aos2After;
        double elevationAfter;
        bool started;
    };
    const std::vector<Case> cases = {
        {"passes a minute apart drop r", true, 317.5, 317.5005, 1200, 1201, -5, false, false, false, 317.5005, -5,
         false},
        {"passes apart keep r", true, 317.5, 317.6, 1200, 1424, -5, false, false, true, 317.6, -5, false},
        {"both cut short drop r", true, 317.5, 317.6, -1, -1, -5, false, false, false, 317.6, -5, false},
        {"one pair member not computed keeps r", true, 317.5, 1.0, 1200, 0, 12, false, false, true, 1.0, -0.1,
         false},
        {"no pair: slot 2 is 2.0", false, 317.5, 1.0, 1200, 0, -5, false, true, true, 2.0, -5, true},
        {"forced: up counts as -0.1", false, 317.5, 2.0, 1200, 0, 12, true, true, true, 2.0, -0.1, true},
        {"forced, but 0 is not up", false, 317.5, 2.0, 1200, 0, 0, true, true, true, 2.0, 0, false},
        {"up without force", false, 317.5, 2.0, 1200, 0, 12, false, true, true, 2.0, 12, false},
        {"down without request", false, 317.5, 2.0, 1200, 0, -3, false, false, true, 2.0, -3, false},
    };
    for (const Case& c : cases) {
        PassFixture fixture;
        Tracker& tracker = fixture.tracker();
        fixture.setUp("ISS");
        setCutAfterOneRevolution(tracker, true);
        tracker.choice.alternationOn = c.alternation;
        tracker.search.nextAos[1].aosTime = c.aos1;
        tracker.search.nextAos[2].aosTime = c.aos2;
        tracker.search.nextAos[1].aosHhmm = c.hhmm1;
        tracker.search.nextAos[2].aosHhmm = c.hhmm2;
        tracker.look.elevationWhole = c.elevation;
        tracker.search.forceSearch = c.forceSearch;
        tracker.search.searchRequest = c.searchRequest;
        tracker.search.trackingEntered = true;
        const bool started = searchPreamble(tracker, core::pairSearch(tracker));
        EXPECT_EQ(started, c.started) << c.what;
        EXPECT_EQ(tracker.search.cutAfterOneRevolution, c.optionKept) << c.what;
        EXPECT_EQ(tracker.search.nextAos[2].aosTime, c.aos2After) << c.what;
        EXPECT_EQ(tracker.look.elevationWhole, c.elevationAfter) << c.what;
        if (c.elevationAfter != c.elevation) {
            EXPECT_FALSE(tracker.search.forceSearch) << c.what;
        }
        if (!started) continue;
        EXPECT_FALSE(tracker.search.trackingEntered || tracker.search.culminationFound || tracker.search.losFound ||
                     tracker.search.searchRequest)
            << c.what;
        EXPECT_FALSE(tracker.search.aosTriggerElevation);
        EXPECT_EQ(tracker.search.searchStartTime, tracker.time.computeTime);
        EXPECT_EQ(orbit::phaseOf(tracker.search), orbit::CyclePhase::AosSearch);
    }
}

}  // namespace
}  // namespace kiertola::orbit
