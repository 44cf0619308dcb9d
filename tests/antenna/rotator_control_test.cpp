#include "antenna/rotator_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "antenna/parallel_port.h"
#include "antenna/rotator_probe.h"
#include "antenna/rotator_supervision.h"
#include "core/tracking_cycle.h"
#include "platform/cp437.h"
#include "support/register_unit.h"
#include "support/rotator_station.h"

namespace kiertola::antenna {
namespace {

using devices::sim::Axis;
using testing::logLines;
using testing::RotatorStation;

// The data-register values written, in order, from a log.
std::vector<int> dataWrites(const std::string& log) {
    std::vector<int> values;
    for (const std::string& line : logLines(log, "out 0x378")) values.push_back(std::stoi(line.substr(line.rfind(' ') + 1), nullptr, 16));
    return values;
}

std::vector<int> ramp(int last) {
    std::vector<int> values;
    for (int value = 0; value <= last; ++value) values.push_back(value);
    return values;
}

std::vector<int> joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(RotatorProbe, AnAxisAnswersWhenItsComparatorRespondsOutsideManualControl) {
    const struct {
        const char* manual;
        const char* answered;
    } cases[] = {{"on", ""}, {"az", "EL"}, {"el", "AZ"}, {"off", "AZEL"}};
    for (const auto& c : cases) {
        RotatorStation station;
        Tracker& t = station.tracker();
        ASSERT_EQ(station.unit().command(std::string("manual ") + c.manual), "");
        t.antenna.probeMode = true;
        t.antenna.probeResult = "old";
        station.run(probeAxes);
        EXPECT_EQ(t.antenna.probeResult, c.answered) << c.manual;
        EXPECT_EQ(t.port.selectedAxis, RotatorAxis::Elevation);
        const std::string answered = c.answered;
        // An axis that answered holds its own position, give or take the
        // step its rotator turned during the ramp.
        if (answered.find("AZ") != std::string::npos) {
            EXPECT_NEAR(station.unit().latchedValue(Axis::Azimuth), 130, 1);
        }
        if (answered.find("EL") != std::string::npos) {
            EXPECT_NEAR(station.unit().latchedValue(Axis::Elevation), 12, 1);
        }
    }
}

// After a satellite choice the first command of each axis is preceded by a
// stop of that rotator and 500 ms; the exact traffic with stuck rotators.
TEST(RotatorCommands, TheFirstCommandsAfterAChoiceHoldBothRotatorsFirst) {
    RotatorStation station;
    Tracker& t = station.tracker();
    ASSERT_EQ(station.unit().command("speed az 0"), "");
    ASSERT_EQ(station.unit().command("speed el 0"), "");
    station.run(resetForSatellite);  // stops the selected axis (azimuth before any step)
    const auto before = station.cycle().harness().elapsedMilliseconds();
    station.run(armFirstCommandPause);
    EXPECT_TRUE(t.rotators.azPauseArmed && t.rotators.elPauseArmed && !t.rotators.pauseRequested);
    station.point(90, 30);
    station.rotatorCycle();
    EXPECT_FALSE(t.rotators.azPauseArmed || t.rotators.elPauseArmed);
    // Ramps of 1 ms a step to 130 and 12, each held 500 ms.
    EXPECT_EQ(station.cycle().harness().elapsedMilliseconds() - before, 131 + 500 + 13 + 500);
    EXPECT_EQ(station.unit().latchedValue(Axis::Azimuth), 190);
    EXPECT_EQ(station.unit().latchedValue(Axis::Elevation), 90);
    EXPECT_EQ(dataWrites(station.log()), joined({ramp(130), ramp(130), {190}, ramp(12), {90}}));
}

TEST(RotatorCommands, TheAntennasFollowThePassWithinTheThresholdAndOneRawStep) {
    RotatorStation station;
    Tracker& t = station.tracker();
    station.run(resetForSatellite);
    station.run(armFirstCommandPause);
    // A pass rising in the south-west, clear of the end stop in the south:
    // 1 degree of azimuth and half a degree of elevation a second.
    double worstAzimuth = 0, worstElevation = 0;
    for (int second = 0; second <= 118; ++second) {
        const double az = 200 + second;
        const double el = std::round(6 + second / 2.0);
        station.point(az, el);
        station.rotatorCycle();
        station.pass(1);
        if (second % 10 == 0) std::cerr << "DBG " << second << " az " << az << " unit " << station.unit().degrees(Axis::Azimuth) << " latch " << station.unit().latchedValue(Axis::Azimuth) << " raw " << station.unit().rawPosition(Axis::Azimuth) << " el " << station.unit().degrees(Axis::Elevation) << " manual " << station.unit().manual(Axis::Azimuth) << "\n";
        if (second < 40) continue;  // the first turn from north
        worstAzimuth = std::max(worstAzimuth, std::abs(station.unit().degrees(Axis::Azimuth) - az));
        worstElevation = std::max(worstElevation, std::abs(station.unit().degrees(Axis::Elevation) - el));
    }
    const double threshold = t.config.controlThreshold;
    EXPECT_LE(worstAzimuth, threshold + 1.0 / 0.6666667 + 1);  // plus a second of the satellite's motion
    EXPECT_LE(worstElevation, threshold + 1.0 / 2.6 + 0.5);
    EXPECT_EQ(station.text(13, 15, 32), " Suunta: Ohjaus valmis          ");
    EXPECT_EQ(station.text(48, 15, 31), "Korkeus: Ohjaus valmis         ");
    // The direction line shows the commanded antenna azimuth.
    EXPECT_EQ(t.overlays.points.lineAzimuth, t.rotators.antennaAz);
    EXPECT_EQ(t.rotators.antennaAz, t.rotators.azTarget);
    EXPECT_TRUE(t.overlays.points.antennaElevationShown && t.overlays.points.satelliteElevationShown);
}

TEST(RotatorCommands, ACommandComesBeyondTheThresholdOrWhenForced) {
    RotatorStation station;
    Tracker& t = station.tracker();
    station.run(resetForSatellite);
    station.point(359, 20);
    station.rotatorCycle();  // forced after the choice
    EXPECT_EQ(station.unit().latchedValue(Axis::Azimuth), 129);  // 359 degrees
    const struct {
        double az;
        bool due;
        int value;
    } steps[] = {
        {0, true, 130},    // 359 to 0 is a movement of 359
        {2, false, 130},   // within the threshold of 3
        {4, true, 133},
        {360, true, 130},  // commanded like 0
        {182, true, 14},   // two margins from the start
        {178, true, 246},  // two margins from the end
    };
    for (const auto& s : steps) {
        station.point(s.az, 20);
        station.rotatorCycle();
        EXPECT_EQ(t.rotators.azDue, s.due) << s.az;
        EXPECT_EQ(station.unit().latchedValue(Axis::Azimuth), s.value) << s.az;
    }
}

TEST(RotatorCommands, ElevationTargetsStayBetweenTheHorizonAndTheHighestElevation) {
    const struct {
        double correction;
        double el;
        double target;
        int value;
    } cases[] = {{50, 60, 90, 246}, {-20, 10, 0, 12}, {5, 40, 45, 129}, {1e30, 40, 90, 246}, {-1e30, 40, 0, 12}};
    for (const auto& c : cases) {
        RotatorStation station;
        Tracker& t = station.tracker();
        station.run(resetForSatellite);
        t.rotators.elCorrection = c.correction;
        station.point(100, c.el);
        station.rotatorCycle();
        EXPECT_EQ(t.rotators.elTarget, c.target) << c.correction;
        EXPECT_EQ(station.unit().latchedValue(Axis::Elevation), c.value) << c.correction;
    }
}

TEST(RotatorCommands, BelowTheControlStartBothAxesWaitAndSaySo) {
    RotatorStation station;
    Tracker& t = station.tracker();
    station.run(resetForSatellite);
    station.point(100, 10);
    // The first step finds both axes automatic and commands them; that change
    // to automatic forces the second; the third writes the status fields.
    for (int step = 0; step < 3; ++step) station.rotatorCycle();
    ASSERT_TRUE(t.rotators.azStatusShown);
    station.point(100, 2);  // 2 < 5 and above 0: from 10 on the antennas followed down to 0
    station.rotatorCycle();
    EXPECT_EQ(t.rotators.controlStartEl, 0);
    station.point(100, 0);
    station.rotatorCycle();  // at 0 the start elevation is back: waiting
    EXPECT_EQ(t.rotators.controlStartEl, 5);
    EXPECT_EQ(station.text(13, 15, 32), std::string(32, ' '));
    EXPECT_EQ(station.text(48, 15, 30), "Ohjaus, kun korkeus >   5     ");
    EXPECT_FALSE(t.rotators.azDue || t.rotators.elDue);
    const auto& texts = t.pc.video.graphicTexts();
    const int left = t.pc.video.viewportLeft(), top = t.pc.video.viewportTop();
    const auto key = std::find_if(texts.begin(), texts.end(), [&](const platform::GraphicText& text) {
        return text.x == 102 + left && text.y == 228 + top && text.text == "F9=SEURANTATAULUKOT .LOC       ";
    });
    ASSERT_NE(key, texts.end());
    EXPECT_EQ(key->colour, 12);
    EXPECT_EQ(t.pc.video.color(), 14);

    // With an axis in manual control nothing of that happens, and the due
    // flags keep their values.
    ASSERT_EQ(station.unit().command("manual el"), "");
    station.point(100, 10);
    station.rotatorCycle();  // the elevation is read by hand now
    t.rotators.azDue = true;
    station.point(100, -3);
    station.rotatorCycle();
    EXPECT_TRUE(t.rotators.azDue);
    EXPECT_NE(station.text(48, 15, 22), "Ohjaus, kun korkeus > ");
}

TEST(RotatorCommands, TheControlStartFollowsTheFirstElevationSeen) {
    RotatorStation station;
    Tracker& t = station.tracker();
    station.run(resetForSatellite);
    const struct {
        double el;
        double controlStart;
        double firstElevation;
        bool driven;
    } steps[] = {
        {-10, 5, -10, false},  // first seen below the horizon
        {-12, 5, 100, false},  // and lower still: no longer watched
        {3, 5, 100, false},
        {6, 0, 100, true},  // above 1 and above the start: followed down to the horizon
        {3, 0, 100, true},
        {0, 5, 100, false},
    };
    for (const auto& s : steps) {
        station.point(100, s.el);
        station.rotatorCycle();
        EXPECT_EQ(t.rotators.controlStartEl, s.controlStart) << s.el;
        EXPECT_EQ(t.rotators.firstElevation, s.firstElevation) << s.el;
        EXPECT_EQ(s.el >= t.rotators.controlStartEl, s.driven) << s.el;
    }
}

TEST(ManualReadings, TheRotatorsAreReadBackAndShownWhileSwitchedToManual) {
    RotatorStation station;
    Tracker& t = station.tracker();
    station.run(resetForSatellite);
    ASSERT_EQ(station.unit().command("position az 90"), "");
    ASSERT_EQ(station.unit().command("position el 30"), "");
    ASSERT_EQ(station.unit().command("manual on"), "");
    station.point(200, 20);
    station.rotatorCycle();
    EXPECT_EQ(station.text(13, 15, 31), " Käsinohjaus Suunta:  90       ");
    EXPECT_EQ(station.text(48, 15, 30), "Käsinohjaus Korkeus:  30      ");
    EXPECT_NEAR(t.rotators.antennaAz, 90, 1e-4);
    EXPECT_EQ(t.overlays.points.lineAzimuth, t.rotators.antennaAz);
    EXPECT_FALSE(t.rotators.azAuto || t.rotators.elAuto);
    EXPECT_EQ(t.supervision.azState, kIdle);
    // A reading of 0 to 3 leaves the direction shown as it was.
    ASSERT_EQ(station.unit().command("calibration az 0 240 0.6666667 180"), "");
    ASSERT_EQ(station.unit().command("position az 183"), "");  // raw 2
    station.rotatorCycle();
    EXPECT_NEAR(t.rotators.antennaAz, 90, 1e-4);
    // Back to automatic: the fields are cleared and both axes are commanded
    // although the satellite has not moved.
    ASSERT_EQ(station.unit().command("manual off"), "");
    station.rotatorCycle();
    EXPECT_TRUE(t.rotators.azAuto && t.rotators.elAuto && t.rotators.forceAz && t.rotators.forceEl);
    station.rotatorCycle();
    EXPECT_EQ(station.unit().latchedValue(Axis::Azimuth), 23);    // 200 degrees by the station's calibration
    EXPECT_EQ(station.unit().latchedValue(Axis::Elevation), 64);  // 20 degrees
}

TEST(ManualReadings, ARotatorThatNeverAnswersShowsQuestionMarksAndAnAbsentUnitNoControl) {
    RotatorStation station;
    Tracker& t = station.tracker();
    station.run(resetForSatellite);
    station.point(200, 20);
    station.rotatorCycle();
    testing::RegisterUnit unit;  // in manual control, its comparators silent
    unit.manual = true;
    station.unit().detach();
    unit.attach(t.pc.ports, 0x378, 3);
    station.rotatorCycle();
    EXPECT_EQ(station.text(13, 15, 32), " Suunta: ???                    ");
    EXPECT_EQ(station.text(48, 15, 31), "Korkeus: ???                   ");
    EXPECT_EQ(t.rotators.antennaAz, 200);  // the direction before the reading stays
    unit.ready = false;
    station.rotatorCycle();
    EXPECT_EQ(station.text(13, 15, 32), " Suunta: Ei ohjausta            ");
    EXPECT_EQ(station.text(48, 15, 31), "Korkeus: Ei ohjausta           ");
    EXPECT_EQ(station.text(13, 14, 67), std::string(67, ' '));
}

TEST(Corrections, EachAutomaticAxisIsAskedUntilANumberIsTyped) {
    RotatorStation station("wait \"Suuntakorjaus (on   0) ? \"\ntype x\ntype 5\n"
                           "wait \"Korkeuskorjaus (on   0) ? \"\ntype -2\nsleep 864000\n");
    Tracker& t = station.tracker();
    station.run(resetForSatellite);
    station.point(100, 20);
    station.rotatorCycle();
    station.rotatorCycle();
    station.run(enterCorrections);
    EXPECT_EQ(t.rotators.azCorrection, 5);
    EXPECT_EQ(t.rotators.elCorrection, -2);
    EXPECT_TRUE(t.rotators.forceAz && t.rotators.forceEl);
    EXPECT_EQ(station.text(4, 14, 70), std::string(70, ' '));
    station.rotatorCycle();  // forced: both commanded with the corrections
    EXPECT_EQ(t.rotators.azTarget, 105);
    EXPECT_EQ(station.unit().latchedValue(Axis::Azimuth), 200);  // 105 degrees
    EXPECT_EQ(station.unit().latchedValue(Axis::Elevation), 59);  // 18 degrees
}

// The elevation's answer is typed from column 74, beyond the row's blanking
// at the end: it goes all the same, a long one wrapped onto row 15 too, and so
// do the answers refused on the way.
TEST(Corrections, NoTypedAnswerIsLeftOnTheScreen) {
    const struct {
        const char* answers;  // the lines typed at the elevation's question
        double correction;
    } cases[] = {
        {"type -2\n", -2},
        {"type 12.5\n", 12.5},
        {"type 123456789\n", 123456789},
        {"type x1234567\ntype 3\n", 3},
    };
    for (const auto& c : cases) {
        RotatorStation station(std::string("wait \"Suuntakorjaus (on   0) ? \"\ntype 1\n"
                                           "wait \"Korkeuskorjaus (on   0) ? \"\n") + c.answers + "sleep 864000\n");
        Tracker& t = station.tracker();
        station.run(resetForSatellite);
        station.point(100, 20);
        station.rotatorCycle();
        station.run(enterCorrections);
        EXPECT_EQ(t.rotators.elCorrection, c.correction) << c.answers;
        EXPECT_EQ(station.text(4, 14, 77), std::string(77, ' ')) << c.answers << "\n" << station.cycle().harness().dump();
        EXPECT_EQ(station.text(1, 15, 8), std::string(8, ' ')) << c.answers << "\n" << station.cycle().harness().dump();
    }
}

TEST(Corrections, AnAxisInManualControlIsNotAsked) {
    RotatorStation station("wait \"Korkeuskorjaus (on   0) ? \"\ntype 4\nsleep 864000\n");
    Tracker& t = station.tracker();
    ASSERT_EQ(station.unit().command("manual az"), "");
    station.run(resetForSatellite);
    station.point(100, 20);
    station.rotatorCycle();
    station.run(enterCorrections);
    EXPECT_EQ(t.rotators.azCorrection, 0);
    EXPECT_EQ(t.rotators.elCorrection, 4);
}

TEST(ResetForSatellite, TheRotatorControlStartsAgainAndTheElevationStops) {
    RotatorStation station;
    Tracker& t = station.tracker();
    station.run(resetForSatellite);
    station.point(100, 20);
    station.rotatorCycle();
    t.supervision.azState = kStopped;
    t.supervision.elState = kTimeExceeded;
    t.supervision.azStopCount = 2;
    t.rotators.azCorrection = 3;
    station.run(resetForSatellite);
    EXPECT_EQ(t.rotators.controlStartEl, 5);
    EXPECT_TRUE(t.rotators.forceAz && t.rotators.forceEl && t.rotators.pauseRequested);
    EXPECT_EQ(t.rotators.firstElevation, kFirstElevationUnseen);
    EXPECT_TRUE(t.supervision.azFullTime && t.supervision.elFullTime);
    EXPECT_EQ(t.supervision.azState, kIdle);
    EXPECT_EQ(t.supervision.elState, kIdle);
    EXPECT_EQ(t.supervision.azStopCount, 0);
    EXPECT_EQ(t.rotators.azCorrection, 3);  // the corrections stay
    EXPECT_EQ(t.port.selectedAxis, RotatorAxis::Elevation);
}

TEST(ResetForSatellite, WithoutAntennaControlThePortIsLeftAlone) {
    RotatorStation station;
    Tracker& t = station.tracker();
    t.antenna.antennaControl = false;
    station.run(resetForSatellite);
    EXPECT_TRUE(t.rotators.pauseRequested);
    const std::string log = station.log();
    EXPECT_TRUE(logLines(log, "out").empty());
    EXPECT_TRUE(logLines(log, "in").empty());
}

// Whatever the look angles and the corrections, every value the rotator
// cycle strobes lies within the calibrated range less its margins: azimuth
// 12..248, elevation 12..246. The rotators are stuck, so nothing but
// commands reaches the data lines.
TEST(RotatorCommands, NoCommandLeavesTheCalibratedRangeWhateverTheInput) {
    struct Spy final : platform::PortDevice {
        explicit Spy(devices::sim::InterfaceUnit& spied) : unit(spied) {}
        std::uint8_t in8(std::uint16_t port) override { return unit.in8(port); }
        void out8(std::uint16_t port, std::uint8_t value) override {
            if (port == 0x37A) azimuthSelected = (value & 0x08) != 0;
            if (port == 0x378) (azimuthSelected ? azimuth : elevation).push_back(value);
            unit.out8(port, value);
        }
        devices::sim::InterfaceUnit& unit;
        bool azimuthSelected = true;
        std::vector<int> azimuth, elevation;
    };
    RotatorStation station;
    Tracker& t = station.tracker();
    ASSERT_EQ(station.unit().command("speed az 0"), "");
    ASSERT_EQ(station.unit().command("speed el 0"), "");
    station.run(resetForSatellite);
    Spy spy(station.unit());
    spy.attach(t.pc.ports, 0x378, 3);
    std::mt19937 random(8394);
    std::uniform_real_distribution<double> azimuth(0, 360), elevation(-90, 90), exponent(-2, 300), sign(-1, 1);
    for (int cycle = 0; cycle < 3000; ++cycle) {
        if (cycle % 7 == 0) {
            t.rotators.azCorrection = (sign(random) < 0 ? -1 : 1) * std::pow(10.0, exponent(random));
            t.rotators.elCorrection = (sign(random) < 0 ? -1 : 1) * std::pow(10.0, exponent(random));
        }
        station.point(std::round(azimuth(random)), std::round(elevation(random)));
        station.rotatorCycle();
    }
    EXPECT_GT(spy.azimuth.size(), 1000u);
    EXPECT_GT(spy.elevation.size(), 500u);
    for (const int value : spy.azimuth) EXPECT_TRUE(value >= 12 && value <= 248) << value;
    for (const int value : spy.elevation) EXPECT_TRUE(value >= 12 && value <= 246) << value;
}

// F10 ends the program at once: nothing more reaches the port, not even a
// stop of the rotators (a spy on the port counts what the program writes).
TEST(ProgramEnd, AfterF10NoPortWriteIsMade) {
    struct Spy final : platform::PortDevice {
        explicit Spy(devices::sim::InterfaceUnit& spied) : unit(spied) {}
        std::uint8_t in8(std::uint16_t port) override { return unit.in8(port); }
        void out8(std::uint16_t port, std::uint8_t value) override {
            ++writes;
            unit.out8(port, value);
        }
        devices::sim::InterfaceUnit& unit;
        int writes = 0;
    };
    RotatorStation station;
    Tracker& t = station.tracker();
    Spy spy(station.unit());
    spy.attach(t.pc.ports, 0x378, 3);  // the later claim answers
    station.cycle().stepUntil([](Tracker& tracker) { return orbit::phaseOf(tracker.search) == orbit::CyclePhase::Tracking; });
    for (int step = 0; step < 5; ++step) station.cycle().step();
    ASSERT_GT(spy.writes, 0);  // the rotators were commanded
    const int before = spy.writes;
    ASSERT_TRUE(t.pc.keyboard.push({0, platform::scan::F10}));
    EXPECT_EQ(station.cycle().run([](Tracker& tracker) { core::runStep(tracker); }), 0);
    EXPECT_EQ(spy.writes, before);
}

}  // namespace
}  // namespace kiertola::antenna
