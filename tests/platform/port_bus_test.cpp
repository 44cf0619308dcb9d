/*
 * Checks how ports are given to devices and taken back. A Register claims a range of ports on the
 * bus with attach, reads and writes then go to the latest claim that covers the port, and a port
 * without a device reads as 0xFF. The later tests cover the end of either side, as a destroyed
 * device or bus must leave no claim that still leads to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frontends/headless/headless_host.h"
#include "platform/port_bus.h"

namespace kiertola::platform {
namespace {

// Answers every port it claims with one value and keeps what is written.
class Register final : public PortDevice {
public:
    explicit Register(std::uint8_t answer) : answer_(answer) {}
    std::uint8_t in8(std::uint16_t) override { return answer_; }
    void out8(std::uint16_t port, std::uint8_t value) override { written.push_back({port, value}); }
    std::vector<std::pair<std::uint16_t, std::uint8_t>> written;

private:
    std::uint8_t answer_;
};

class PortBusTest : public ::testing::Test {
protected:
    // host comes before bus because members are built in the order they are declared and bus takes
    // host.
    frontends::headless::HeadlessHost host{{}};
    PortBus bus{host};
};

TEST_F(PortBusTest, ADeviceAnswersItsRangeAndALaterClaimWins) {
    Register wide(0x11);
    Register narrow(0x22);
    wide.attach(bus, 0x378, 3);
    narrow.attach(bus, 0x379, 1);
    EXPECT_EQ(bus.in8(0x377), 0xFF);
    EXPECT_EQ(bus.in8(0x378), 0x11);
    EXPECT_EQ(bus.in8(0x379), 0x22);
    EXPECT_EQ(bus.in8(0x37A), 0x11);
    EXPECT_EQ(bus.in8(0x37B), 0xFF);
    // The low byte 0x80 goes to port 0x379 and the high byte 0x04 to 0x37A, each to the device
    // that holds that port.
    bus.out16(0x379, 0x0480);
    EXPECT_EQ(narrow.written, (decltype(narrow.written){{0x379, 0x80}}));
    EXPECT_EQ(wide.written, (decltype(wide.written){{0x37A, 0x04}}));
}

TEST_F(PortBusTest, ADestroyedDeviceLetsItsPortsGo) {
    Register lasting(0x11);
    lasting.attach(bus, 0x3F8, 8);
    {
        Register brief(0x22);
        brief.attach(bus, 0x3F8, 8);
        brief.attach(bus, 0x2F8, 8);
        EXPECT_EQ(bus.in8(0x3FD), 0x22);
        EXPECT_EQ(bus.deviceAt(0x2F8), &brief);
    }
    EXPECT_EQ(bus.in8(0x3FD), 0x11);  // the earlier claim answers again
    EXPECT_EQ(bus.deviceAt(0x2F8), nullptr);
    bus.out8(0x2F8, 1);               // and nothing is called
    lasting.detach();
    EXPECT_FALSE(lasting.attached());
    EXPECT_EQ(bus.in8(0x3F8), 0xFF);
}

TEST(PortBusLifetime, ABusThatGoesFirstLeavesItsDevicesUnattached) {
    frontends::headless::HeadlessHost host({});
    Register device(0x11);
    auto bus = std::make_unique<PortBus>(host);
    device.attach(*bus, 0x378, 3);
    bus.reset();
    EXPECT_FALSE(device.attached());
    PortBus other(host);
    device.attach(other, 0x278, 3);  // free to go on another bus now
    EXPECT_EQ(other.in8(0x279), 0x11);
    PortBus third(host);
    // device is still on the bus other, and it can be on one bus at a time.
    EXPECT_THROW(device.attach(third, 0x3BC, 3), std::logic_error);
}

}  // namespace
}  // namespace kiertola::platform
