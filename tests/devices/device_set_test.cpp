/*
 * Checks that a set of simulated devices sits on the PC's usual port addresses, and that its text
 * interface and option parser answer as expected. The tests play the program's part: they write to
 * ports on the bus, and the bytes and pulses are then looked up in the devices, in the state lines
 * or in the notes. Each DeviceSet is made on the fixture's bus and goes before it. The last test
 * needs no bus, since it only turns option texts into choices or error messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <algorithm>
#include <optional>

#include "devices/device_set.h"
#include "devices/sim/transceiver.h"
#include "frontends/headless/headless_host.h"
#include "platform/pc_ports.h"

namespace kiertola::devices {
namespace {

class DeviceSetTest : public ::testing::Test {
protected:
    // Declared before the bus, which is built on it and so has to go first.
    frontends::headless::HeadlessHost host{{}};
    platform::PortBus bus{host};
};

TEST_F(DeviceSetTest, DevicesAnswerTheirPortsUntilTheSetIsGone) {
    // Held in an optional so that the set can be destroyed while the bus lives on and can still be
    // asked about its ports.
    std::optional<DeviceSet> devices(std::in_place, bus, DeviceChoices{}, platform::kSecondParallelPort);
    for (std::uint16_t port = 0x278; port <= 0x27A; ++port)
        EXPECT_EQ(bus.deviceAt(port), &devices->parallelPort()) << port;
    // Only the chosen parallel port is there: the first port's address stays free.
    EXPECT_EQ(bus.deviceAt(0x378), nullptr);
    for (int com = 1; com <= 4; ++com) {
        const std::uint16_t base = platform::kSerialPorts[static_cast<std::size_t>(com - 1)];
        EXPECT_EQ(bus.deviceAt(base), &devices->uart(com)) << com;
        EXPECT_EQ(bus.deviceAt(base + 7), &devices->uart(com)) << com;
    }
    bus.out8(0x27A, 0x04);
    EXPECT_EQ(bus.in8(0x27A), 0x04);  // the control register reads back
    devices.reset();
    EXPECT_EQ(bus.deviceAt(0x27A), nullptr);
    EXPECT_EQ(bus.deviceAt(0x3F8), nullptr);
    // A port without a device reads as 0xFF, not as the 0x04 last written to it.
    EXPECT_EQ(bus.in8(0x27A), 0xFF);
}

TEST_F(DeviceSetTest, ThePanelShowsEveryDeviceAndRoutesCommandsByName) {
    DeviceSet devices(bus, DeviceChoices{}, platform::kFirstParallelPort);
    // Sets the divisor latch bit, so that the next writes to 0x2F8 and 0x2F9 set the speed instead
    // of sending: 115200 / 12 gives 9600.
    bus.out16(0x2FB, 0x0080);
    bus.out16(0x2F8, 12);
    bus.out16(0x2F9, 0);
    // Closes the divisor latch and sets the line: the low bits 10 mean 7 data bits, bit 2 clear
    // one stop bit, bits 3 and 4 even parity, hence 7E1. From here on a write to 0x2F8 sends a
    // byte.
    bus.out16(0x2FB, 0x1A);
    bus.out8(0x2F8, 0xFE);
    bus.out8(0x2F8, 0x05);
    // The cast to a reference throws if the default choice for COM2 were not the simulated
    // transceiver.
    const auto& com2 = dynamic_cast<const sim::Transceiver&>(devices.serialDevice(2));
    EXPECT_EQ(com2.received(), (std::vector<std::uint8_t>{0xFE, 0x05}));
    const std::vector<std::string> lines = devices.stateLines();
    // Stops the test before lines.end() - 8 could point before the start.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines.front().rfind("az_degrees ", 0), 0u) << lines.front();  // the interface unit first
    EXPECT_EQ(std::vector<std::string>(lines.end() - 8, lines.end()), (std::vector<std::string>{
                                                                          "com1_settings none",
                                                                          "com1_bytes none",
                                                                          "com2_settings 9600 7E1",
                                                                          "com2_bytes fe 05",
                                                                          "com3_settings none",
                                                                          "com3_bytes none",
                                                                          "com4_settings none",
                                                                          "com4_bytes none",
                                                                      }));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "lpt_base 0x378"), lines.end());
    // An empty answer means the command was taken; otherwise the answer is the error text.
    EXPECT_EQ(devices.command("lpt ready off"), "");
    EXPECT_EQ(devices.command("lpt manual maybe"), "lpt manual maybe: wants manual on|off|az|el");
    EXPECT_EQ(devices.command("com5 x"), "no device 'com5' (lpt, com1 .. com4)");
    EXPECT_THROW(devices.serialDevice(5), std::out_of_range);
}

// The receiver on the interface unit's tuning lines, tuned also by CAT
// frequency commands to the transceiver on any COM port.
TEST_F(DeviceSetTest, TheReceiverHearsTheTuningLinesAndTheTransceiversFrequencyCommands) {
    SimulatedStation station;
    std::vector<std::string> notes;
    station.tuningStepMHz = 0.005;
    // The notes are captured by reference and declared before the device set, so they outlive it.
    station.note = [&notes](std::string_view event) { notes.emplace_back(event); };
    DeviceSet devices(bus, DeviceChoices{}, platform::kFirstParallelPort, station);
    ASSERT_NE(devices.receiver(), nullptr);
    for (int pulse = 0; pulse < 3; ++pulse) {
        // 0x04 is the resting state. Up clears bit 2 and down sets bit 1, and going back to 0x04
        // ends the pulse.
        bus.out8(0x37A, 0x00);  // up
        bus.out8(0x37A, 0x04);
    }
    bus.out8(0x37A, 0x06);  // down
    bus.out8(0x37A, 0x04);
    // Three steps up and one down are two steps of 0.005 up, from 435.15 to 435.16.
    EXPECT_NEAR(devices.receiver()->frequencyMHz(), 435.16, 1e-9);
    // The frequency follows the 0x05 as decimal digits, two to a byte and lowest pair first: 00 50
    // 79 36 04 reads 0436795000 Hz, or 436.795 MHz.
    for (const std::uint8_t byte : {0xFE, 0xFE, 0x60, 0xE0, 0x05, 0x00, 0x50, 0x79, 0x36, 0x04, 0xFD})
        bus.out8(0x2E8, byte);  // COM4
    bus.out8(0x37A, 0x06);
    bus.out8(0x37A, 0x04);
    // The step down counts from the commanded frequency: 436.795 - 0.005.
    EXPECT_NEAR(devices.receiver()->frequencyMHz(), 436.79, 1e-9);
    const std::vector<std::string> lines = devices.stateLines();
    const auto rx = std::find(lines.begin(), lines.end(), "rx_pulses_up 3");
    ASSERT_NE(rx, lines.end());
    EXPECT_EQ(*(rx + 1), "rx_pulses_down 2");
    EXPECT_EQ(*(rx + 2), "rx_mhz 436.790000");
    EXPECT_EQ(*(rx + 3), "com1_settings none");
    // One note for each of the 11 bytes sent; the tuning pulses add none.
    ASSERT_EQ(notes.size(), 11u);
    EXPECT_EQ(notes.front(), "com4 byte 0xfe");
}

TEST(DeviceChoice, OnlyKnownDevicesAreTaken) {
    EXPECT_FALSE(parseDeviceChoice("--lpt", "sim").isError());
    const auto unknown = parseDeviceChoice("--com3", "serial:/dev/ttyS0");
    ASSERT_TRUE(unknown.isError());
    // The message lists what this option takes, and the list differs between serial and parallel
    // ports.
    EXPECT_EQ(unknown.error().message,
              "--com3: unknown device 'serial:/dev/ttyS0' (the devices there are: sim, tty:/dev/ttyXXX)");
    const auto tty = parseDeviceChoice("--com3", "tty:/dev/ttyS0");
    ASSERT_FALSE(tty.isError());
    EXPECT_EQ(*tty, (DeviceChoice{DeviceKind::Tty, "/dev/ttyS0"}));
    EXPECT_EQ(parseDeviceChoice("--lpt", "tty:/dev/ttyS0").error().message,
              "--lpt: unknown device 'tty:/dev/ttyS0' (the devices there are: sim, ppdev:/dev/parportN, "
              "hamlib:rot=MODEL@DEVICE[,rig=MODEL@DEVICE[,uplink=split|MODEL@DEVICE]])");
    EXPECT_TRUE(parseDeviceChoice("--lpt", "").isError());
    // The names are matched with their case.
    EXPECT_TRUE(parseDeviceChoice("--lpt", "SIM").isError());
    const auto ppdev = parseDeviceChoice("--lpt", "ppdev:/dev/parport1");
    ASSERT_FALSE(ppdev.isError());
    EXPECT_EQ(*ppdev, (DeviceChoice{DeviceKind::Ppdev, "/dev/parport1"}));
    // A known kind without its path gets a message of its own instead of the list of devices.
    EXPECT_EQ(parseDeviceChoice("--lpt", "ppdev:").error().message,
              "--lpt: ppdev: wants the port's device file, as in ppdev:/dev/parport0");
    // A serial port takes no parallel-port device.
    EXPECT_EQ(parseDeviceChoice("--com1", "ppdev:/dev/parport0").error().message,
              "--com1: unknown device 'ppdev:/dev/parport0' (the devices there are: sim, tty:/dev/ttyXXX)");
    EXPECT_TRUE(parseDeviceChoice("--com1", "hamlib:rot=2@localhost:4533").isError());
}

}  // namespace
}  // namespace kiertola::devices
