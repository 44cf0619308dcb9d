/*
 * Runs the simulated interface unit as a program would, by port writes and reads at 0x378 to
 * 0x37A, and checks its status answers and where the rotators point. A strobe latches the data
 * lines for the selected axis; under automatic control the rotator then turns towards that value
 * as the clock goes on, and a status bit tells when it is there. Time stands still until pass()
 * moves it, so positions can be worked out exactly. The unit starts in manual control, so a test
 * that expects motion has to send "manual off" first.
 */
#include "devices/sim/interface_unit.h"

#include <gtest/gtest.h>

#include "frontends/headless/headless_host.h"
#include "support/unit_registers.h"

namespace kiertola::devices::sim {
namespace {

// The base address holds the data lines, the next one the status and the one after it the control
// lines.
constexpr std::uint16_t kData = 0x378, kStatus = 0x379, kControl = 0x37A;

// The unit on the first port, on a clock the test moves by hand.
struct UnitTest : ::testing::Test {
    // The body runs after the members are built, so the bus is ready when the unit attaches.
    UnitTest() { unit.attachAt(bus, kData); }
    // The clock counts milliseconds: 7.5 seconds add 7500, and a negative value sets the clock
    // back.
    void pass(double seconds) { now += static_cast<std::int64_t>(seconds * 1000); }
    // The program's strobe of a value into an axis.
    void strobe(Axis axis, int value) { registers.strobe(axis, value); }
    std::uint8_t status(Axis axis) { return registers.status(axis); }
    void automatic() { EXPECT_EQ(unit.command("manual off"), ""); }

    frontends::headless::HeadlessHost host{{}};
    platform::PortBus bus{host};
    testing::UnitRegisters registers{bus};
    // Stands before the unit, whose clock reads it, and starts well above zero so that a test can
    // also go back in time.
    std::int64_t now = 1'000'000;
    InterfaceUnit unit{[this] { return now; }};  // 10..250 raw for 180..180 degrees, elevation 12 + 2.6 a degree
};

// 0x88 is bit 7, ready, and bit 3, manual control. North is the middle of the azimuth's travel,
// (10 + 250) / 2 = 130 raw, and a latched value of -1 means that no strobe has come yet.
TEST_F(UnitTest, ItStartsInManualControlReadyPointingNorthAtTheHorizon) {
    EXPECT_EQ(status(Axis::Azimuth), 0x88);
    EXPECT_EQ(status(Axis::Elevation), 0x88);
    EXPECT_NEAR(unit.degrees(Axis::Azimuth), 0, 1e-9);
    EXPECT_NEAR(unit.rawPosition(Axis::Azimuth), 130, 1e-9);
    EXPECT_NEAR(unit.degrees(Axis::Elevation), 0, 1e-9);
    EXPECT_EQ(unit.latchedValue(Axis::Azimuth), -1);
}

TEST_F(UnitTest, TheSelectedAxisTakesTheDataLinesWhenTheStrobeEnds) {
    // Bit 3 of the control lines selects the axis, clear for elevation and set for azimuth; bit 0
    // is the strobe. Bit 2 stays high throughout, because dropping it would be a tuning pulse.
    bus.out8(kControl, 0x04);  // elevation
    bus.out8(kData, 77);
    bus.out8(kControl, 0x05);
    EXPECT_EQ(unit.latchedValue(Axis::Elevation), -1);  // not yet: the strobe is still on
    // The data change while the strobe is on, so 78 and not 77 shows that the value is taken at
    // the strobe's end.
    bus.out8(kData, 78);
    bus.out8(kControl, 0x04);
    EXPECT_EQ(unit.latchedValue(Axis::Elevation), 78);
    EXPECT_EQ(unit.latchedValue(Axis::Azimuth), -1);
    strobe(Axis::Azimuth, 200);
    EXPECT_EQ(unit.latchedValue(Axis::Azimuth), 200);
    EXPECT_EQ(unit.latchedValue(Axis::Elevation), 78);
}

TEST_F(UnitTest, AnAutomaticRotatorTurnsAtItsSpeedAndStopsAtTheLatchedValue) {
    automatic();
    strobe(Axis::Azimuth, 190);  // 60 raw steps on, 90 degrees: a quarter of the 60 s turn
    strobe(Axis::Elevation, 129);  // 45 degrees, half of the 30 s for 90
    // Half the way for both axes: the azimuth turns 6 degrees a second, 6 * 7.5 = 45, and the
    // elevation 3 degrees a second, 3 * 7.5 = 22.5.
    pass(7.5);
    EXPECT_NEAR(unit.degrees(Axis::Azimuth), 45, 1e-9);
    EXPECT_NEAR(unit.degrees(Axis::Elevation), 22.5, 1e-9);
    // Masked to bit 4, the comparator, since the ready bit stays up during the turn.
    EXPECT_EQ(status(Axis::Azimuth) & 0x10, 0);
    pass(7.5);
    EXPECT_NEAR(unit.degrees(Axis::Azimuth), 90, 1e-9);
    EXPECT_EQ(status(Axis::Azimuth), 0x90);  // there: the comparator answers
    EXPECT_EQ(status(Axis::Elevation), 0x90);
    // More time after the arrival must not carry the rotators past their values.
    pass(60);
    EXPECT_NEAR(unit.rawPosition(Axis::Azimuth), 190, 1e-9);
    EXPECT_NEAR(unit.degrees(Axis::Elevation), 45, 1e-9);
}

TEST_F(UnitTest, TheComparatorAnswersWithinHalfARawStepOnly) {
    // 90.6 degrees are 130 + 90.6 * 240 / 360 = 190.4 raw. That is 0.4 from 190, inside the half
    // step, but 1.4 from 189 and 0.6 from 191.
    unit.placeAt(Axis::Azimuth, 90.6);  // raw 190.4
    for (const auto& [value, there] : {std::pair{189, false}, {190, true}, {191, false}}) {
        strobe(Axis::Azimuth, value);  // manual: the rotator stays
        EXPECT_EQ((status(Axis::Azimuth) & 0x10) != 0, there) << value;
    }
}

TEST_F(UnitTest, AValueBeyondAnEndStopDrivesTheRotatorToTheStopAndNeverAnswers) {
    automatic();
    // 255 lies 5 raw steps beyond the azimuth's end at 250. The way there from 130 takes 30 s, so
    // after 120 s the rotator has long stood at the stop, still too far off for the comparator.
    strobe(Axis::Azimuth, 255);
    pass(120);
    EXPECT_NEAR(unit.rawPosition(Axis::Azimuth), 250, 1e-9);
    EXPECT_EQ(status(Axis::Azimuth) & 0x10, 0);
    // The elevation already rests on its lower stop, raw 12 for 0 degrees, so a latched 0 leaves
    // it there, 12 steps short.
    strobe(Axis::Elevation, 0);
    pass(120);
    EXPECT_NEAR(unit.rawPosition(Axis::Elevation), 12, 1e-9);
    EXPECT_EQ(status(Axis::Elevation) & 0x10, 0);
}

TEST_F(UnitTest, ManualStuckOrNotReadyRotatorsStayWhereTheyAre) {
    const struct {
        const char* command;
        std::uint8_t azimuthStatus;
    } cases[] = {
        {"manual az", 0x88},     // the azimuth in hand control, the elevation driven
        {"speed az 0", 0x80},    // a stuck rotator
        {"ready off", 0x00},     // neither motor runs
    };
    // A new unit for each command keeps one case's switches out of the next. It gets its own bus
    // as well, because the fixture's unit already sits at the same addresses on the other one.
    for (const auto& c : cases) {
        std::int64_t clock = 0;
        InterfaceUnit fresh([&clock] { return clock; });
        platform::PortBus freshBus(host);
        fresh.attachAt(freshBus, kData);
        EXPECT_EQ(fresh.command("manual off"), "");
        EXPECT_EQ(fresh.command(c.command), "") << c.command;
        // The strobe written out by hand, as the fixture's helper works on the other bus: select
        // the azimuth, set 250, strobe on, strobe off. The azimuth stays selected, so the status
        // read below is the azimuth's.
        freshBus.out8(kControl, 0x0C);
        freshBus.out8(kData, 250);
        freshBus.out8(kControl, 0x0D);
        freshBus.out8(kControl, 0x0C);
        // A minute is twice what a free rotator needs from 130 to 250, so a position still at 130
        // means that it did not turn at all.
        clock += 60'000;
        EXPECT_NEAR(fresh.rawPosition(Axis::Azimuth), 130, 1e-9) << c.command;
        EXPECT_EQ(freshBus.in8(kStatus), c.azimuthStatus) << c.command;
    }
}

TEST_F(UnitTest, AClockSetBackMovesNothingAndTheRotatorGoesOnFromThere) {
    automatic();
    strobe(Axis::Azimuth, 250);
    // The clock now stands 30 s before the strobe. Taken as elapsed time, that would turn the
    // rotator backwards.
    pass(-30);
    EXPECT_NEAR(unit.rawPosition(Axis::Azimuth), 130, 1e-9);
    bus.in8(kStatus);
    // Still 15 s before the strobe, yet the rotator gains 15 * 4 = 60 raw steps: the unit counts
    // from the set back time and does not wait for the clock to catch up.
    pass(15);
    EXPECT_NEAR(unit.rawPosition(Axis::Azimuth), 190, 1e-9);
}

TEST_F(UnitTest, EveryTuningPulseIsCountedAndToldToTheReceiver) {
    struct Receiver : TuningListener {
        std::vector<TuningDirection> heard;
        void tuningPulse(TuningDirection direction) override { heard.push_back(direction); }
    } receiver;
    unit.setTuningListener(&receiver);
    // From the resting value 4, bit 2 going low and high again is a pulse up, here twice; bit 1
    // going high and low again is a pulse down, here once. The last two writes change bit 3 alone,
    // which selects the axis.
    for (const std::uint8_t value : {4, 0, 4, 0, 4, 6, 4, 0x0C, 0x04}) bus.out8(kControl, value);
    EXPECT_EQ(unit.tuningPulsesUp(), 2);
    EXPECT_EQ(unit.tuningPulsesDown(), 1);
    EXPECT_EQ(receiver.heard, (std::vector<TuningDirection>{TuningDirection::Up, TuningDirection::Up,
                                                            TuningDirection::Down}));
    strobe(Axis::Azimuth, 10);  // axis selection and strobes are no pulses
    EXPECT_EQ(unit.tuningPulsesUp() + unit.tuningPulsesDown(), 3);
}

TEST_F(UnitTest, ThePanelShowsTheAntennaAndTakesTheOperatorsSwitches) {
    EXPECT_EQ(unit.command("position az 123.5"), "");
    EXPECT_EQ(unit.command("position el 30"), "");
    EXPECT_EQ(unit.command("manual el"), "");
    // The elevation is in manual control, so the value is latched and shown but moves nothing.
    // That el_raw is 90.00 too comes from the position: 12 + 2.6 * 30 = 90.
    strobe(Axis::Elevation, 90);
    std::vector<std::string> lines;
    unit.appendState(lines, "lpt");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "az_degrees 123.50", "el_degrees 30.00", "az_value -1", "el_value 90",
                         "az_raw 212.33", "el_raw 90.00", "manual el", "ready on", "selected el",
                         "az_speed 60.0", "el_speed 30.0", "lpt_base 0x378", "lpt_data 0x5a", "lpt_control 0x04",
                     }));
    const struct {
        const char* command;
        const char* answer;
    } wrong[] = {
        {"manual", "lpt manual: wants manual on|off|az|el"},
        {"ready maybe", "lpt ready maybe: wants ready on|off"},
        {"speed az -1", "lpt speed az -1: wants speed az|el SECONDS (0: stuck)"},
        {"speed up 10", "lpt speed up 10: wants speed az|el SECONDS (0: stuck)"},
        {"position el x", "lpt position el x: wants position az|el DEGREES"},
        {"calibration az 10 250 0 180", "lpt calibration az 10 250 0 180: raw steps per degree must be above 0"},
        {"calibration el 12", "lpt calibration el 12: wants calibration az START END PERDEGREE ANGLE, or calibration el ZERO PERDEGREE"},
        {"turn", "lpt turn: wants manual, ready, speed, position or calibration"},
    };
    // A refused command answers with its own text and the reason, after the prefix "lpt"; an
    // accepted one answers with an empty string.
    for (const auto& c : wrong) EXPECT_EQ(unit.command(c.command), c.answer);
}

// A different truth than the files' points the antennas elsewhere; the
// rotators themselves stay where they point.
TEST_F(UnitTest, AnotherCalibrationKeepsTheAntennaWhereItPoints) {
    EXPECT_EQ(unit.command("position az 90"), "");
    // The new scale runs from raw 0 at 0 degrees, so 90 degrees become 90 * 0.6666667 = 60 raw
    // where they were 190 before. The rounded factor is why the tolerance is 1e-4 here.
    EXPECT_EQ(unit.command("calibration az 0 240 0.6666667 0"), "");
    EXPECT_NEAR(unit.degrees(Axis::Azimuth), 90, 1e-4);
    EXPECT_NEAR(unit.rawPosition(Axis::Azimuth), 60, 1e-4);
    EXPECT_EQ(unit.command("calibration el 20 2"), "");
    EXPECT_NEAR(unit.rawPosition(Axis::Elevation), 20, 1e-9);
    EXPECT_EQ(unit.command("manual off"), "");
    // (200 - 20) / 2 = 90 degrees, which at 30 s for 90 degrees takes just the time passed below.
    strobe(Axis::Elevation, 200);  // 90 degrees by this truth
    pass(30);
    EXPECT_NEAR(unit.degrees(Axis::Elevation), 90, 1e-9);
}

}  // namespace
}  // namespace kiertola::devices::sim
