/*
 * Checks how two keys work an interface unit's switches through a device panel. In one test a
 * small panel wraps a simulated unit, so a key press travels as a command line into the unit and
 * the unit's own state shows the result. In the other the switches have first no panel, then one
 * whose state names no switches, and the keys must be taken without a command being sent.
 */
#include "frontends/common/device_switches.h"

#include <gtest/gtest.h>

#include "devices/sim/interface_unit.h"

namespace kiertola::frontends {
namespace {

struct UnitPanel final : platform::DevicePanel {
    std::vector<std::string> stateLines() const override {
        std::vector<std::string> lines;
        unit.appendState(lines, "lpt");
        return lines;
    }
    // Drops the device prefix unchecked: "lpt manual off" reaches the unit as "manual off". A line
    // of fewer than four characters would make substr throw.
    std::string command(std::string_view line) override { return unit.command(line.substr(4)); }
    devices::sim::InterfaceUnit unit{[] { return std::int64_t{0}; }};
};

TEST(DeviceSwitches, F11FlipsBothManualSwitchesAndF12TheReadyLine) {
    UnitPanel panel;
    DeviceSwitches switches;
    switches.attach(panel);
    using devices::sim::Axis;
    EXPECT_TRUE(switches.press(kManualSwitchesKey));  // from hand control to automatic
    EXPECT_FALSE(panel.unit.manual(Axis::Azimuth) || panel.unit.manual(Axis::Elevation));
    EXPECT_TRUE(switches.press(kManualSwitchesKey));
    EXPECT_TRUE(panel.unit.manual(Axis::Azimuth) && panel.unit.manual(Axis::Elevation));
    ASSERT_EQ(panel.unit.command("manual el"), "");
    EXPECT_TRUE(switches.press(kManualSwitchesKey));  // one axis in hand control: both to automatic
    EXPECT_FALSE(panel.unit.manual(Axis::Elevation));
    EXPECT_TRUE(switches.press(kReadyLineKey));
    EXPECT_FALSE(panel.unit.ready());
    EXPECT_TRUE(switches.press(kReadyLineKey));
    EXPECT_TRUE(panel.unit.ready());
    // The program's own keys are not the switches'.
    for (const platform::Key key : {platform::Key{0, platform::scan::F10}, platform::Key{'k', 37}, platform::Key{0, 87}})
        EXPECT_FALSE(switches.press(key));
}

TEST(DeviceSwitches, WithoutSwitchesTheKeysDoNothing) {
    struct RealPort final : platform::DevicePanel {
        std::vector<std::string> stateLines() const override { return {"lpt_device /dev/parport0"}; }
        std::string command(std::string_view) override {
            ++commands;
            return "no";
        }
        int commands = 0;
    } port;
    DeviceSwitches switches;
    // True means that the key belongs to the switches, not that a switch has moved.
    EXPECT_TRUE(switches.press(kReadyLineKey));  // no panel at all
    switches.attach(port);
    EXPECT_TRUE(switches.press(kManualSwitchesKey));
    EXPECT_TRUE(switches.press(kReadyLineKey));
    EXPECT_EQ(port.commands, 0);
}

}  // namespace
}  // namespace kiertola::frontends
