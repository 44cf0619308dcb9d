// The rules that switch between the two satellites of a pair, on the pass
// records the searches leave.

#include "core/alternation.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/cycle_fixture.h"

namespace kiertola::core {
namespace {

using testing::Cycle;

// Day number with 1 January as 1.0: 316.5 is noon UTC on 12 November in a common year, so kNow +
// 0.2 is 4.8 hours on, the 1648 the cases give beside it.
constexpr double kNow = 316.5;
constexpr double kMinute = 1.0 / 1440;

struct Pair {
    const char* following;
    // For each satellite the day number of its next AOS and the same as hhmm. Some values are
    // marks: a time of 0 stands for a pass that has begun, 1.0 for an AOS not computed, and an
    // hhmm of -1 for a search stopped early.
    double aos1, hhmm1, aos2, hhmm2;
    double elevationWhole;
    bool switchArmed;
};

// AO-7 first and FO-29 second, one of them computed, at kNow.
void prepare(Cycle& cycle, const Pair& pair) {
    Tracker& t = cycle.tracker();
    cycle.follow("AO-7", "FO-29");
    t.choice.currentSatellite = pair.following;
    // Index 1 belongs to the first satellite of the pair and 2 to the second, whichever is
    // followed.
    t.search.nextAos[1].aosTime = pair.aos1;
    t.search.nextAos[1].aosHhmm = pair.hhmm1;
    t.search.nextAos[2].aosTime = pair.aos2;
    t.search.nextAos[2].aosHhmm = pair.hhmm2;
    t.time.computeTime = kNow;
    t.look.elevationWhole = pair.elevationWhole;
    t.alternation.switchArmed = pair.switchArmed;
    t.alternation.switchAllowed = true;
    t.cycle.changeMarker = ChangeMarker::Normal;
}

TEST(Alternation, SecondGroupPriorityPassStartAndTheSwitchAfterAPass) {
    struct Case {
        const char* what;
        Pair pair;
        const char* followedAfter;  // nullptr: no change
        // Compared only when a switch happens; in the rows without one the value has no meaning.
        bool keepTime;
        bool switchArmedAfter;
        // Equal to the times put in, except where a pass begins for the satellite followed: its
        // own time goes to 0.
        double aos1After, aos2After;
    };
    const double near = kNow + 1 * kMinute;  // the AOS less than 0.0014 days (2 minutes) ahead
    // 3 / 1440 is 0.00208 days, past the 0.0014 limit, while one minute is 0.00069 and inside it.
    const double later = kNow + 3 * kMinute;
    // An elevation of 0 already counts as up and arms the switch. Below the horizon an armed
    // switch goes to the smaller AOS time: with 316.8 for the first and 316.7 for the second it
    // takes FO-29 and disarms. A time of 0 is smaller than a coming AOS, so the satellite whose
    // pass has begun is taken, and then the switch stays armed.
    const std::vector<Case> cases = {
        {"first's AOS near, the second up: the first", {"FO-29", near, 1201, kNow - 0.01, 1146, 20, true}, "AO-7",
         true, true, near, kNow - 0.01},
        {"first's AOS 3 minutes ahead: the second stays while up", {"FO-29", later, 1203, 0, 1146, 20, true}, nullptr,
         false, true, later, 0},
        {"no priority for a search stopped early", {"FO-29", near, -1, 0, 1146, 20, true}, nullptr, false, true, near,
         0},
        {"a pass begins for the first", {"AO-7", later, 1203, kNow + 0.2, 1648, 3, false}, nullptr, false, true, 0,
         kNow + 0.2},
        {"a pass begins for the second", {"FO-29", later, 1203, kNow + 0.2, 1648, 0, false}, nullptr, false, true,
         later, 0},
        {"down before the first's AOS: no switch away", {"AO-7", near, 1201, kNow + 0.2, 1648, -3, true}, nullptr,
         false, true, near, kNow + 0.2},
        {"after a pass the earlier AOS", {"AO-7", kNow + 0.3, 1912, kNow + 0.2, 1648, -3, true}, "FO-29", true, false,
         kNow + 0.3, kNow + 0.2},
        {"a tie goes to the second", {"AO-7", kNow + 0.2, 1648, kNow + 0.2, 1648, -3, true}, "FO-29", true, false,
         kNow + 0.2, kNow + 0.2},
        {"the same one again, armed while a pass has begun", {"AO-7", kNow + 0.1, 1424, 0, 1146, -3, true}, "FO-29",
         true, true, kNow + 0.1, 0},
        {"not armed: no switch", {"AO-7", kNow + 0.3, 1912, kNow + 0.2, 1648, -3, false}, nullptr, false, false,
         kNow + 0.3, kNow + 0.2},
    };
    for (const Case& c : cases) {
        Cycle cycle;
        Tracker& t = cycle.tracker();
        prepare(cycle, c.pair);
        StepOutcome outcome = StepOutcome::Continue;
        // run gives back an exit code when the program ends, so the result of the checks comes out
        // through the captured variable.
        Cycle::expectRunning(cycle.run([&](Tracker& tracker) { outcome = secondAlternationChecks(tracker); }));
        EXPECT_EQ(outcome == StepOutcome::SatelliteChanged, c.followedAfter != nullptr) << c.what;
        EXPECT_EQ(t.choice.currentSatellite, c.followedAfter ? c.followedAfter : c.pair.following) << c.what;
        if (c.followedAfter) {
            EXPECT_EQ(t.cycle.changeMarker == ChangeMarker::KeptTime, c.keepTime) << c.what;
        }
        EXPECT_EQ(t.alternation.switchArmed, c.switchArmedAfter) << c.what;
        // Exact comparison of doubles holds because in these rows a time is left as it was or set
        // to 0; nothing is computed on it.
        EXPECT_EQ(t.search.nextAos[1].aosTime, c.aos1After) << c.what;
        EXPECT_EQ(t.search.nextAos[2].aosTime, c.aos2After) << c.what;
    }
}

TEST(Alternation, WithoutAPairNothingSwitches) {
    Cycle cycle;
    Tracker& t = cycle.tracker();
    cycle.follow("AO-7");
    // Below the horizon and armed, which with a pair would bring the switch after a pass; so it is
    // the missing second satellite that prevents it.
    t.look.elevationWhole = -10;
    t.alternation.switchArmed = true;
    t.search.nextAos[2].aosTime = 2.0;  // as every step's search preamble leaves it without a pair
    EXPECT_EQ(secondAlternationChecks(t), StepOutcome::Continue);
    EXPECT_EQ(firstAlternationChecks(t), StepOutcome::Continue);
    EXPECT_EQ(t.choice.currentSatellite, "AO-7");
}

TEST(Alternation, FirstGroupSetsUpTheSecondAndSearchesAgainWhatStoppedEarly) {
    struct Case {
        const char* what;
        const char* option;
        Pair pair;
        const char* followedAfter;
    };
    // A time of 1.0 with hhmm 0 makes the second due for its set-up. With r, a search stopped
    // early is repeated only if its AOS comes before the other's: 316.57 against 316.7 switches,
    // 316.8 does not.
    const std::vector<Case> cases = {
        {"second not computed", "", {"AO-7", kNow + 0.2, 1648, 1.0, 0, -3, true}, "FO-29"},
        {"first stopped early, its AOS first", "r", {"FO-29", kNow + 0.07, -1, kNow + 0.2, 1648, -3, true}, "AO-7"},
        {"second stopped early, its AOS first", "r", {"AO-7", kNow + 0.2, 1648, kNow + 0.07, -1, -3, true}, "FO-29"},
        {"stopped early but later", "r", {"AO-7", kNow + 0.2, 1648, kNow + 0.3, -1, -3, true}, nullptr},
        {"without r no search again", "", {"AO-7", kNow + 0.2, 1648, kNow + 0.07, -1, -3, true}, nullptr},
    };
    for (const Case& c : cases) {
        Cycle cycle;
        Tracker& t = cycle.tracker();
        prepare(cycle, c.pair);
        orbit::setCutAfterOneRevolution(t, std::string(c.option) == "r");
        StepOutcome outcome = StepOutcome::Continue;
        Cycle::expectRunning(cycle.run([&](Tracker& tracker) { outcome = firstAlternationChecks(tracker); }));
        EXPECT_EQ(outcome == StepOutcome::SatelliteChanged, c.followedAfter != nullptr) << c.what;
        EXPECT_EQ(t.choice.currentSatellite, c.followedAfter ? c.followedAfter : c.pair.following) << c.what;
        if (c.followedAfter) {
            EXPECT_NE(t.cycle.changeMarker, ChangeMarker::KeptTime) << c.what;  // the set-up reads the clock
        }
    }
}

TEST(Alternation, EqualNamesBecomeOneAndTwoCutTo13Characters) {
    Cycle cycle;
    Tracker& t = cycle.tracker();
    t.choice.firstSatellite = t.choice.secondSatellite = "AO-7";
    separateEqualNames(t);
    EXPECT_EQ(t.choice.firstSatellite, "1-AO-7");
    EXPECT_EQ(t.choice.secondSatellite, "2-AO-7");
    separateEqualNames(t);  // once apart they stay so
    EXPECT_EQ(t.choice.firstSatellite, "1-AO-7");
    // 13 characters already, so with the two of the prefix the last two are dropped. The prefix
    // stands in front, and the names still differ after the cut.
    t.choice.firstSatellite = t.choice.secondSatellite = "SAUDISAT 1C-A";
    separateEqualNames(t);
    EXPECT_EQ(t.choice.firstSatellite, "1-SAUDISAT 1C");
    EXPECT_EQ(t.choice.secondSatellite, "2-SAUDISAT 1C");
    // A single satellite has no second name to be equal to.
    t.choice.firstSatellite = "AO-7";
    t.choice.secondSatellite.clear();
    separateEqualNames(t);
    EXPECT_EQ(t.choice.firstSatellite, "AO-7");
}

// When the second satellite is to be set up and cannot be: a set that is
// refused is shown, alternation ends, and the satellite followed until then
// goes on alone, its set-up reading the clock again; a member the element
// file no longer holds (the companion program has written it anew
// meanwhile) is refused as at the choice, and the operator chooses one
// satellite. Nothing is computed under the second's name.
TEST(Alternation, ASecondMemberThatCannotBeFollowedEndsTheAlternation) {
    std::vector<testing::StoredElements> refused = testing::amateurSatellites2026();
    // The satellites stand in the order ISS, AO-7, SO-50, FO-29, so index 3 is FO-29 and the
    // number 1 typed in the second script is ISS.
    refused[3].meanMotion = 0;  // FO-29 without an orbit size
    refused[3].semiMajorAxis = 0;
    std::vector<testing::StoredElements> gone = testing::amateurSatellites2026();
    gone.erase(gone.begin() + 3);  // FO-29 not there
    const struct {
        const char* what;
        const std::vector<testing::StoredElements>& satellites;
        const char* script;
        const char* followed;
        std::size_t bells;
    } cases[] = {
        {"refused", refused, "sleep 864000\n", "AO-7", 1},
        {"gone", gone, "wait \"FO-29 ratatiedot puuttuvat !\"\nwait \"kierratys 0\"\ntype 1\nsleep 864000\n", "ISS", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Cycle cycle(testing::kCycleClock, c.script);
        Tracker& t = cycle.tracker();
        // The pair is set up from the fixture's own element file; only then is the file replaced,
        // so the trouble appears when the checks turn to FO-29, whose 1.0 marks it as not
        // computed.
        prepare(cycle, {"AO-7", kNow + 0.2, 1648, 1.0, 0, -3, true});
        testing::writeElementFile(cycle.data(), c.satellites);
        StepOutcome outcome = StepOutcome::Continue;
        Cycle::expectRunning(cycle.run([&](Tracker& tracker) { outcome = firstAlternationChecks(tracker); }));
        // Reported as changed even where AO-7 goes on, so that its set-up is done again.
        EXPECT_EQ(outcome, StepOutcome::SatelliteChanged);
        EXPECT_EQ(t.choice.currentSatellite, c.followed);
        EXPECT_EQ(t.choice.firstSatellite, c.followed);
        EXPECT_EQ(t.choice.secondSatellite, "");
        EXPECT_FALSE(t.choice.alternationOn);
        EXPECT_EQ(t.elements.satName, c.followed);
        // Back to the mark for not computed, so the remaining satellite is searched anew.
        EXPECT_EQ(t.search.nextAos[1].aosTime, 1.0);
        EXPECT_NE(t.cycle.changeMarker, ChangeMarker::KeptTime);
        if (std::string(c.what) == "refused") {
            EXPECT_EQ(cycle.text(1, 1, 28), "Ei satelliittien vuorottelua");
        }
        EXPECT_EQ(testing::logLines(cycle.harness().log(), "bell").size(), c.bells);
    }
}

}  // namespace
}  // namespace kiertola::core
