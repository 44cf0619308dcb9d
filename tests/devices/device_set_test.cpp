#include <gtest/gtest.h>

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
    frontends::headless::HeadlessHost host{{}};
    platform::PortBus bus{host};
};

TEST_F(DeviceSetTest, DevicesAnswerTheirPortsUntilTheSetIsGone) {
    std::optional<DeviceSet> devices(std::in_place, bus, DeviceChoices{}, platform::kSecondParallelPort);
    for (std::uint16_t port = 0x278; port <= 0x27A; ++port)
        EXPECT_EQ(bus.deviceAt(port), &devices->parallelPort()) << port;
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
    EXPECT_EQ(bus.in8(0x27A), 0xFF);
}

TEST_F(DeviceSetTest, ThePanelShowsEveryDeviceAndRoutesCommandsByName) {
    DeviceSet devices(bus, DeviceChoices{}, platform::kFirstParallelPort);
    bus.out16(0x2FB, 0x0080);
    bus.out16(0x2F8, 12);
    bus.out16(0x2F9, 0);
    bus.out16(0x2FB, 0x1A);
    bus.out8(0x2F8, 0xFE);
    bus.out8(0x2F8, 0x05);
    const auto& com2 = dynamic_cast<const sim::Transceiver&>(devices.serialDevice(2));
    EXPECT_EQ(com2.received(), (std::vector<std::uint8_t>{0xFE, 0x05}));
    const std::vector<std::string> lines = devices.stateLines();
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines.front().rfind("az_degrees ", 0), 0u) << lines.front();  // the interface unit first
    EXPECT_EQ(std::vector<std::string>(lines.end() - 8, lines.end()), (std::vector<std::string>{
                                                                          "com1.settings none",
                                                                          "com1.bytes none",
                                                                          "com2.settings 9600 7E1",
                                                                          "com2.bytes fe 05",
                                                                          "com3.settings none",
                                                                          "com3.bytes none",
                                                                          "com4.settings none",
                                                                          "com4.bytes none",
                                                                      }));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "lpt_base 0x378"), lines.end());
    EXPECT_EQ(devices.command("lpt ready off"), "");
    EXPECT_EQ(devices.command("lpt manual maybe"), "lpt manual maybe: wants manual on|off|az|el");
    EXPECT_EQ(devices.command("com5 x"), "no device 'com5' (lpt, com1 .. com4)");
    EXPECT_THROW(devices.serialDevice(5), std::out_of_range);
}

TEST(DeviceChoice, OnlyKnownDevicesAreTaken) {
    EXPECT_TRUE(parseDeviceChoice("--lpt", "sim"));
    const auto unknown = parseDeviceChoice("--com3", "tty:/dev/ttyS0");
    ASSERT_TRUE(unknown.isError());
    EXPECT_EQ(unknown.error().message, "--com3: unknown device 'tty:/dev/ttyS0' (the devices there are: sim)");
    EXPECT_TRUE(parseDeviceChoice("--lpt", "").isError());
    EXPECT_TRUE(parseDeviceChoice("--lpt", "SIM").isError());
    const auto ppdev = parseDeviceChoice("--lpt", "ppdev:/dev/parport1");
    ASSERT_TRUE(ppdev);
    EXPECT_EQ(*ppdev, (DeviceChoice{DeviceKind::Ppdev, "/dev/parport1"}));
    EXPECT_EQ(parseDeviceChoice("--lpt", "ppdev:").error().message,
              "--lpt: ppdev: wants the port's device file, as in ppdev:/dev/parport0");
    // A serial port takes no parallel-port device.
    EXPECT_EQ(parseDeviceChoice("--com1", "ppdev:/dev/parport0").error().message,
              "--com1: unknown device 'ppdev:/dev/parport0' (the devices there are: sim)");
}

}  // namespace
}  // namespace kiertola::devices
