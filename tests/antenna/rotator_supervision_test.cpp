#include "antenna/rotator_supervision.h"

#include <gtest/gtest.h>

#include "antenna/rotator_control.h"
#include "support/rotator_station.h"

namespace kiertola::antenna {
namespace {

using devices::sim::Axis;
using testing::logLines;
using testing::RotatorStation;

TEST(Supervision, EachMovementIsAllowedItsShareOfAFullTurnAndSevenSeconds) {
    RotatorStation station;
    Tracker& t = station.tracker();
    t.config.azSupervisionHours = 72.0 / 3600;
    t.config.elSupervisionHours = 36.0 / 3600;
    setAllowedAzimuthTime(t, 10);
    EXPECT_NEAR(t.supervision.azAllowedTime * 3600, 9.2, 1e-9);
    setAllowedElevationTime(t, 45);
    EXPECT_NEAR(t.supervision.elAllowedTime * 3600, 18 + 7.2, 1e-9);
}

// A later movement is allowed its share: 10 degrees of elevation with 90
// degrees in 36 s is 4 s and the allowance of 7.2 s.
TEST(Supervision, ALaterMovementIsAllowedItsShare) {
    RotatorStation station;
    Tracker& t = station.tracker();
    ASSERT_EQ(station.unit().command("speed el 0"), "");
    station.run(resetForSatellite);
    station.point(100, 30);
    for (int step = 0; step < 3; ++step) {
        station.rotatorCycle();
        station.run(superviseRotators);
    }
    station.run(releaseLocks);  // F8: the states idle, the full time asked for again
    station.rotatorCycle();     // the elevation still away: the movement begins, allowed the full time
    station.run(superviseRotators);
    EXPECT_NEAR(t.supervision.elAllowedTime * 3600, 36, 1e-9);
    t.supervision.elState = kIdle;  // as if the rotator had arrived
    station.point(100, 40);
    station.rotatorCycle();
    EXPECT_NEAR(t.supervision.elAllowedTime * 3600, 10 * 36.0 / 90 + 7.2, 1e-9);
}

TEST(Supervision, TheHoursBetweenTwoTimesOfDayGoAcrossMidnight) {
    EXPECT_NEAR(elapsedHours(10, 10.5), 0.5, 1e-12);
    EXPECT_NEAR(elapsedHours(23.99, 0.01), 0.02, 1e-12);
    EXPECT_EQ(elapsedHours(10, 9.99), 0);  // a clock set back is no time-out
}

// The sounds of a log: "sound 800" .. "nosound".
std::vector<std::string> tonesOf(const std::string& log) {
    std::vector<std::string> tones;
    for (const std::string& line : logLines(log, "")) {
        const std::string event = line.substr(line.find(' ') + 1);
        if (event.rfind("sound", 0) == 0 || event == "nosound") tones.push_back(event);
    }
    return tones;
}

// Tracking steps as the cycle runs them: the rotator cycle, then the check.
void trackingSteps(RotatorStation& station, int steps) {
    for (int i = 0; i < steps; ++i) {
        station.rotatorCycle();
        station.run(superviseRotators);
    }
}

// A correction typed after F1 turns the antennas by the change of the
// correction, however little the satellite moved: the forced command's
// movement is allowed that turn's share (120 degrees of azimuth, from 200 to
// 320 without passing the end stop in the south, and 20 of elevation) and
// the allowance. The sound rotators get there without an
// alarm; taken as a movement of 0 degrees (7.2 s) they did not.
TEST(Supervision, ACorrectionsMovementIsAllowedTheTurnItCauses) {
    RotatorStation station("wait \"Suuntakorjaus (on   0) ? \"\ntype 120\n"
                           "wait \"Korkeuskorjaus (on   0) ? \"\ntype 20\nsleep 864000\n");
    Tracker& t = station.tracker();
    t.config.azSupervisionHours = 72.0 / 3600;
    t.config.elSupervisionHours = 36.0 / 3600;
    station.run(resetForSatellite);
    station.point(200, 20);
    for (int step = 0; step < 60 && !(t.supervision.azState == kIdle && t.supervision.elState == kIdle &&
                                       !t.supervision.azFullTime && !t.supervision.elFullTime);
         ++step) {
        station.rotatorCycle();
        station.run(superviseRotators);
        station.pass(1);
    }
    ASSERT_EQ(t.supervision.azState, kIdle) << "the first movement has ended";
    ASSERT_EQ(t.supervision.elState, kIdle);

    station.run(enterCorrections);
    station.rotatorCycle();  // forced: both commanded with the corrections
    EXPECT_NEAR(t.supervision.azAllowedTime * 3600, 120 * 72.0 / 360 + 7.2, 1e-6);
    EXPECT_NEAR(t.supervision.elAllowedTime * 3600, 20 * 36.0 / 90 + 7.2, 1e-6);
    // The simulated rotators turn a full turn in 60 s, 90 degrees in 30 s:
    // 20 s and 6.7 s for these turns.
    for (int second = 0; second < 40; ++second) {
        station.pass(1);
        station.rotatorCycle();
        station.run(superviseRotators);
    }
    EXPECT_EQ(t.supervision.azState, kIdle);
    EXPECT_EQ(t.supervision.elState, kIdle);
    const std::vector<std::string> tones = tonesOf(station.log());
    EXPECT_TRUE(tones.empty()) << tones.size() << " tones, the first " << tones.front();
}

// Two stuck rotators. The first movement of each axis after the choice is
// allowed the full time (a turn; 90 degrees), the elevation's too, although
// it begins in the step that commands it, before that step's check.
TEST(Supervision, AStuckRotatorRaisesItsAlarmOnceItsTimeIsUp) {
    RotatorStation station;
    Tracker& t = station.tracker();
    ASSERT_EQ(station.unit().command("speed az 0"), "");
    ASSERT_EQ(station.unit().command("speed el 0"), "");
    station.run(resetForSatellite);
    station.point(100, 30);
    trackingSteps(station, 3);
    EXPECT_EQ(t.supervision.azState, kMoving);
    EXPECT_EQ(t.supervision.elState, kMoving);
    EXPECT_NEAR(t.supervision.azAllowedTime * 3600, 72, 1e-9);
    EXPECT_NEAR(t.supervision.elAllowedTime * 3600, 36, 1e-9);
    const struct {
        double seconds;
        int azState, elState;
    } checks[] = {{34, kMoving, kMoving}, {4, kMoving, kTimeExceeded}, {30, kMoving, kTimeExceeded},
                  {5, kTimeExceeded, kTimeExceeded}};
    for (const auto& check : checks) {
        station.pass(check.seconds);
        station.run(superviseRotators);
        EXPECT_EQ(t.supervision.azState, check.azState) << check.seconds;
        EXPECT_EQ(t.supervision.elState, check.elState) << check.seconds;
    }
    const std::string log = station.log();
    const std::vector<std::string> az = {"sound 300", "sound 600", "sound 300", "sound 600", "nosound"};
    const std::vector<std::string> el = {"sound 800", "sound 1200", "sound 800", "sound 1200", "nosound"};
    std::vector<std::string> expected;
    for (const auto* alarm : {&el, &el, &az, &el}) expected.insert(expected.end(), alarm->begin(), alarm->end());
    EXPECT_EQ(tonesOf(log), expected);
    const auto sounds = logLines(log, "sound 800");
    EXPECT_NEAR(std::stod(logLines(log, "sound 1200")[0]) - std::stod(sounds[0]), 0.3, 1e-9);
}

TEST(Supervision, WithoutSupervisionNothingEverTimesOut) {
    RotatorStation station;
    Tracker& t = station.tracker();
    t.config.azSupervisionHours = 0;
    t.config.elSupervisionHours = 0;
    ASSERT_EQ(station.unit().command("speed el 0"), "");
    station.run(resetForSatellite);
    station.point(100, 30);
    trackingSteps(station, 3);
    station.pass(3600);
    trackingSteps(station, 2);
    EXPECT_EQ(t.supervision.elState, kMoving);  // hours away, and never more than moving
    EXPECT_TRUE(logLines(station.log(), "sound").empty());
}

// The test offset makes the computed time run fast; the rotators turn in
// real time, and their supervision keeps the clock's own time.
TEST(Supervision, InTestModeMovementsAreTimedByTheClockNotByTheTestOffset) {
    RotatorStation station;
    Tracker& t = station.tracker();
    ASSERT_EQ(station.unit().command("speed el 0"), "");
    t.testMode.testStep = 59;
    t.testMode.testHours = 3;
    station.run(resetForSatellite);
    station.point(100, 30);
    trackingSteps(station, 3);
    station.pass(10);
    station.run(superviseRotators);
    EXPECT_EQ(t.supervision.elState, kMoving);
}

TEST(Supervision, ALockedElevationStopsUntilF8) {
    RotatorStation station;
    Tracker& t = station.tracker();
    t.config.elLock = true;
    ASSERT_EQ(station.unit().command("speed el 0"), "");
    station.run(resetForSatellite);
    station.point(100, 30);
    trackingSteps(station, 2);
    station.pass(40);
    station.run(superviseRotators);
    ASSERT_EQ(t.supervision.elState, kTimeExceeded);
    station.point(100, 40);
    station.rotatorCycle();  // the stop: the rotator set to where it stands
    EXPECT_EQ(t.supervision.elState, kStopped);
    EXPECT_EQ(station.text(48, 15, 32), "Korkeus: Ohjaus SEIS            ");
    EXPECT_EQ(station.unit().latchedValue(Axis::Elevation), 12);
    station.point(100, 50);
    station.rotatorCycle();  // stopped: no command
    EXPECT_EQ(station.unit().latchedValue(Axis::Elevation), 12);
    EXPECT_EQ(t.supervision.elState, kStopped);
    station.run(releaseLocks);
    EXPECT_EQ(t.supervision.elState, kIdle);
    EXPECT_TRUE(t.supervision.elFullTime && t.supervision.azFullTime);
    station.point(100, 55);
    station.rotatorCycle();
    EXPECT_EQ(station.unit().latchedValue(Axis::Elevation), 155);  // 55 degrees
}

// The first azimuth stop of a movement sounds the alarm once and lets the
// next command through; a second stop in the same movement holds until F8.
TEST(Supervision, ALockedAzimuthStopsOnceThenHoldsOnlyIfItComesAgain) {
    RotatorStation station;
    Tracker& t = station.tracker();
    t.config.azLock = true;
    ASSERT_EQ(station.unit().command("speed az 0"), "");
    station.run(resetForSatellite);
    station.point(100, 30);
    trackingSteps(station, 3);
    station.pass(80);
    station.run(superviseRotators);
    ASSERT_EQ(t.supervision.azState, kTimeExceeded);
    station.rotatorCycle();
    EXPECT_EQ(station.text(13, 15, 32), " Suunta: Ohjaus SEIS            ");
    EXPECT_EQ(t.supervision.azStopCount, 1);
    EXPECT_EQ(t.supervision.azState, kIdle);
    EXPECT_EQ(station.unit().latchedValue(Axis::Azimuth), 130);  // where the stuck rotator stands
    station.point(110, 30);
    station.rotatorCycle();
    EXPECT_EQ(station.unit().latchedValue(Axis::Azimuth), 203);  // commanded again
    // In fault again before a new movement began (so the count was not
    // cleared): it stays stopped.
    t.supervision.azState = kTimeExceeded;
    station.rotatorCycle();
    EXPECT_EQ(t.supervision.azStopCount, 2);
    EXPECT_EQ(t.supervision.azState, kStopped);
    EXPECT_EQ(station.unit().latchedValue(Axis::Azimuth), 130);
    station.point(150, 30);
    station.rotatorCycle();
    EXPECT_EQ(station.unit().latchedValue(Axis::Azimuth), 130);
    station.run(releaseLocks);
    EXPECT_EQ(t.supervision.azStopCount, 0);
    station.point(160, 30);
    station.rotatorCycle();
    EXPECT_NE(station.unit().latchedValue(Axis::Azimuth), 130);
}

}  // namespace
}  // namespace kiertola::antenna
