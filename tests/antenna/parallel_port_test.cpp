/*
 * Checks, register by register, how axis values reach the rotator interface through a parallel
 * port and how its status lines are read back. A command selects the axis in the control register,
 * puts the value on the data register and pulses the strobe bit, and the simulated unit latches it
 * for that axis. The position ramp repeats such strobes from 0 upwards until the comparator
 * answers, and stopRotator uses the ramp to set a rotator to where it already stands. Many tests
 * compare the exact order of port accesses, so an added read or write counts as a change of
 * behaviour.
 */
#include "antenna/parallel_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "support/register_unit.h"
#include "support/tracker_harness.h"

namespace kiertola::antenna {
namespace {

using testing::logLines;
using testing::RegisterUnit;
using testing::TempDirectory;
using testing::TrackerHarness;

struct PortTest : ::testing::Test {
    PortTest() {
        tracker().config.printerPort = 1;
        // openPort derives the port addresses from the configuration, so it must run after
        // printerPort is set and before the unit is attached at dataPort.
        openPort(tracker());
        unit.attach(run.pc().ports, tracker().port.dataPort, 3);
    }
    Tracker& tracker() { return run.tracker(); }
    // The port accesses logged so far, without their times.
    std::vector<std::string> traffic() {
        // Each log line starts with its time. Everything up to the first blank is cut, and only
        // port reads and writes are kept.
        std::vector<std::string> lines;
        for (const std::string& line : logLines(run.log(), "")) {
            const std::string event = line.substr(line.find(' ') + 1);
            if (event.rfind("in ", 0) == 0 || event.rfind("out ", 0) == 0) lines.push_back(event);
        }
        return lines;
    }
    // Members are destroyed in reverse order: the unit goes before the harness whose ports it is
    // attached to, and the directory outlasts the harness that was given it.
    TempDirectory data;
    TrackerHarness run{data};
    RegisterUnit unit;
};

// Status and control follow the data port at +1 and +2. Every number other than 1, even 0 or -1,
// gives the second base address.
TEST(OpenPort, OnlyPrinterPortOneGivesTheFirstPort) {
    const struct {
        int printerPort;
        std::uint16_t data, status, control;
    } cases[] = {{1, 0x378, 0x379, 0x37A}, {0, 0x278, 0x279, 0x27A}, {2, 0x278, 0x279, 0x27A},
                 {3, 0x278, 0x279, 0x27A}, {-1, 0x278, 0x279, 0x27A}};
    for (const auto& c : cases) {
        TempDirectory data;
        TrackerHarness run(data);
        run.tracker().config.printerPort = static_cast<std::int16_t>(c.printerPort);
        openPort(run.tracker());
        const ParallelPort& port = run.tracker().port;
        EXPECT_EQ(port.dataPort, c.data) << c.printerPort;
        EXPECT_EQ(port.statusPort, c.status) << c.printerPort;
        EXPECT_EQ(port.controlPort, c.control) << c.printerPort;
    }
}

TEST_F(PortTest, AStrobeIsOneWriteLongAndTheAxisTakesTheLowEightBits) {
    // Bit 3 of the control register selects azimuth and bit 0 is the strobe. Elevation turns 0x0C
    // into 0x04, and the strobe is then 0x05 followed by 0x04. Each change starts from a fresh
    // read, which preserves the other bits.
    writeAxisValue(tracker(), RotatorAxis::Elevation, 0x15A);
    writeAxisValue(tracker(), RotatorAxis::Azimuth, 26);
    EXPECT_EQ(traffic(), (std::vector<std::string>{
                             "in 0x37a 0x0c", "out 0x37a 0x04",  // elevation selected
                             "out 0x378 0x5a",                   // the low 8 bits of 0x15a
                             "in 0x37a 0x04", "out 0x37a 0x05", "out 0x37a 0x04",
                             "in 0x37a 0x04", "out 0x37a 0x0c",  // azimuth selected
                             "out 0x378 0x1a",
                             "in 0x37a 0x0c", "out 0x37a 0x0d", "out 0x37a 0x0c",
                         }));
    // Index 0 is azimuth and index 1 elevation; -1 in later tests means that nothing was latched
    // for the axis.
    EXPECT_EQ(unit.latched, (std::array<int, 2>{26, 0x5A}));
    EXPECT_EQ(run.elapsedMilliseconds(), 0);  // no delay between the writes
}

TEST_F(PortTest, SelectingAnAxisKeepsTheRegisterAsFoundBeforeTheChange) {
    writeControlByte(tracker(), 0xF6);  // upper bits and the down line set, elevation
    selectAxis(tracker(), RotatorAxis::Azimuth);
    // The saved byte is the register as read, before bit 3 changes: 0xF6 is saved and 0xFE
    // written, then 0xFE is saved and 0xF6 written.
    EXPECT_EQ(tracker().port.savedControlByte, 0xF6);
    EXPECT_EQ(tracker().port.selectedAxis, RotatorAxis::Azimuth);
    selectAxis(tracker(), RotatorAxis::Elevation);
    EXPECT_EQ(tracker().port.savedControlByte, 0xFE);
    EXPECT_EQ(tracker().port.selectedAxis, RotatorAxis::Elevation);
    EXPECT_EQ(traffic(), (std::vector<std::string>{"out 0x37a 0xf6", "in 0x37a 0xf6", "out 0x37a 0xfe",
                                                   "in 0x37a 0xfe", "out 0x37a 0xf6"}));
}

TEST_F(PortTest, ATuningValueLeavesElevationSelectedAndTheNextCommandSelectsItsAxisAgain) {
    // The values 4, 0 and 6 all have bits 3 and 0 clear, so writing them selects elevation and
    // strobes nothing.
    for (const std::uint8_t tuning : {4, 0, 6}) {
        writeControlByte(tracker(), tuning);
        EXPECT_EQ(unit.selected(), 1u);
        EXPECT_EQ(unit.control_ & 0x01, 0);
    }
    // The tuning writes changed the axis in the register itself, so the command has to select
    // azimuth again or the 100 would be latched for elevation.
    writeAxisValue(tracker(), RotatorAxis::Azimuth, 100);
    EXPECT_EQ(unit.latched, (std::array<int, 2>{100, -1}));
    EXPECT_EQ(tracker().port.savedControlByte, 6);
}

TEST_F(PortTest, TheStatusLinesAreReadAfreshEveryTime) {
    unit.positions[0] = 7;
    writeAxisValue(tracker(), RotatorAxis::Azimuth, 7);
    EXPECT_TRUE(isPositionReached(tracker()));
    EXPECT_TRUE(isControlPresent(tracker()));
    EXPECT_FALSE(isManualMode(tracker()));
    // The unit changes with no write in between, so an answer remembered from the first three
    // questions would be wrong here.
    unit.positions[0] = 8;
    unit.manual = true;
    unit.ready = false;
    EXPECT_FALSE(isPositionReached(tracker()));
    EXPECT_FALSE(isControlPresent(tracker()));
    EXPECT_TRUE(isManualMode(tracker()));
    const auto lines = traffic();
    // Bit 7 says that the control is present, bit 4 that the position is reached and bit 3 that it
    // is in manual mode. 0x90 is therefore present and reached, and 0x08 is manual alone. Each
    // question costs one read.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "in 0x379 0x90"), 3);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "in 0x379 0x08"), 3);
}

TEST(PositionRamp, FindsTheLowestValueAtWhichTheComparatorAnswers) {
    const struct {
        std::optional<int> position;
        int stepDelay;
        bool found;
        int value;
        int strobes;
    } cases[] = {
        {0, 1, true, 0, 1},          // at once: one strobe
        {37, 1, true, 37, 38},
        {255, 0, true, 255, 256},
        {std::nullopt, 1, false, 255, 256},  // never: the axis keeps 255
    };
    // A ramp to position p takes p + 1 strobes because it starts at 0: 37 needs 38, and 38 ms at 1
    // ms a step. A silent comparator costs all 256 and ends on the same 255 as a real position
    // there, so only found tells the two apart.
    for (const auto& c : cases) {
        TempDirectory data;
        TrackerHarness run(data);
        openPort(run.tracker());
        RegisterUnit unit;
        unit.attach(run.pc().ports, 0x378, 3);
        unit.positions[1] = c.position;
        const RampResult result = findPosition(run.tracker(), RotatorAxis::Elevation, c.stepDelay);
        EXPECT_EQ(result.found, c.found);
        EXPECT_EQ(result.value, c.value);
        EXPECT_EQ(unit.latched[1], c.value);
        EXPECT_EQ(run.elapsedMilliseconds(), c.strobes * c.stepDelay);
        const std::string log = run.log();
        EXPECT_EQ(logLines(log, "out 0x378").size(), static_cast<std::size_t>(c.strobes));
        EXPECT_EQ(logLines(log, "in 0x379").size(), static_cast<std::size_t>(c.strobes));
    }
}

TEST_F(PortTest, ARampAtValueZeroIsOneStrobeAndOneStatusRead) {
    unit.positions[0] = 0;
    EXPECT_TRUE(findPosition(tracker(), RotatorAxis::Azimuth, 1).found);
    // The axis is selected once for the ramp, and the control register is written even though
    // azimuth was already selected.
    EXPECT_EQ(traffic(), (std::vector<std::string>{"in 0x37a 0x0c", "out 0x37a 0x0c", "out 0x378 0x00",
                                                   "in 0x37a 0x0c", "out 0x37a 0x0d", "out 0x37a 0x0c",
                                                   "in 0x379 0x90"}));
}

TEST_F(PortTest, StoppingSetsTheSelectedRotatorToItsOwnPosition) {
    unit.positions = {120, 40};
    selectAxis(tracker(), RotatorAxis::Elevation);
    EXPECT_TRUE(stopRotator(tracker()));
    // Only the selected axis is touched, so azimuth stays unlatched although it has a position of
    // its own.
    EXPECT_EQ(unit.latched, (std::array<int, 2>{-1, 40}));
    EXPECT_EQ(run.elapsedMilliseconds(), 41);  // 1 ms a step, no pause
    unit.positions[1] = std::nullopt;
    // With no answer the ramp runs to its end, the stop reports false and the axis is left holding
    // 255.
    EXPECT_FALSE(stopRotator(tracker()));
    EXPECT_EQ(unit.latched[1], 255);
}

TEST_F(PortTest, InManualModeStoppingWritesNothingYetAPendingPauseStillHolds) {
    unit.manual = true;
    unit.positions = {120, 40};
    selectAxis(tracker(), RotatorAxis::Azimuth);
    // Azimuth is selected but the elevation flag is the one armed, so a pause pending for either
    // axis delays the stop, even one that writes nothing.
    for (const bool pause : {false, true}) {
        tracker().rotators.elPauseArmed = pause;
        const auto before = run.elapsedMilliseconds();
        EXPECT_FALSE(stopRotator(tracker()));
        EXPECT_EQ(run.elapsedMilliseconds() - before, pause ? 500 : 0);
    }
    // Each of the two stops reads the status once, sees the manual bit in 0x88 and goes no
    // further.
    EXPECT_EQ(traffic(), (std::vector<std::string>{"in 0x37a 0x0c", "out 0x37a 0x0c",  // the selection
                                                   "in 0x379 0x88", "in 0x379 0x88"}));
    EXPECT_EQ(unit.latched, (std::array<int, 2>{-1, -1}));
}

TEST_F(PortTest, EitherPauseFlagHoldsAStopForHalfASecondAfterItsRamp) {
    unit.positions = {3, 40};
    selectAxis(tracker(), RotatorAxis::Azimuth);
    tracker().rotators.azPauseArmed = true;
    EXPECT_TRUE(stopRotator(tracker()));
    // The ramp to 3 is four strobes of 1 ms, and the pause of 500 ms comes on top of it.
    EXPECT_EQ(run.elapsedMilliseconds(), 4 + 500);
    EXPECT_TRUE(tracker().rotators.azPauseArmed);  // cleared by the command, not here
}

}  // namespace
}  // namespace kiertola::antenna
