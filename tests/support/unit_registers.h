#pragma once
// The program's accesses to an interface unit's registers on the first
// port, made as the port operations make them, for the tests of the units
// behind it: a strobe of a value into an axis, the status of an axis, tuning
// pulses.

#include <cstdint>

#include "devices/unit_lines.h"
#include "platform/port_bus.h"

namespace kiertola::testing {

class UnitRegisters {
public:
    static constexpr std::uint16_t kData = 0x378, kStatus = 0x379, kControl = 0x37A;

    explicit UnitRegisters(platform::PortBus& bus) : bus_(bus) {}

    // The axis selected, nothing else changed (strobe off, tuning lines idle).
    void select(devices::Axis axis) { bus_.out8(kControl, axis == devices::Axis::Azimuth ? 0x0C : 0x04); }
    void strobe(devices::Axis axis, int value) {
        const std::uint8_t selected = axis == devices::Axis::Azimuth ? 0x0C : 0x04;
        bus_.out8(kControl, selected);
        bus_.out8(kData, static_cast<std::uint8_t>(value));
        bus_.out8(kControl, selected | 0x01);
        bus_.out8(kControl, selected);
    }
    std::uint8_t status(devices::Axis axis) {
        select(axis);
        return bus_.in8(kStatus);
    }
    // Pulses as the program gives them: the line active (0 up, 6 down), then idle.
    void pulses(int count, std::uint8_t active) {
        for (int i = 0; i < count; ++i) {
            bus_.out8(kControl, active);
            bus_.out8(kControl, 0x04);
        }
    }

private:
    platform::PortBus& bus_;
};

}  // namespace kiertola::testing
