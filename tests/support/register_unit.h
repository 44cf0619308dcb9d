#pragma once
// An interface unit reduced to its register behaviour, for the tests of the
// port operations: each axis takes the data lines when the strobe ends; its
// comparator answers when the value taken equals the rotator's position
// (none: it never answers); the manual and ready lines are the test's.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/port_bus.h"

namespace kiertola::testing {

class RegisterUnit final : public platform::PortDevice {
public:
    std::uint8_t in8(std::uint16_t port) override {
        switch (port & 0x3) {
        case 0: return data_;
        case 1: return status();
        default: return control_;
        }
    }
    void out8(std::uint16_t port, std::uint8_t value) override {
        if ((port & 0x3) == 0) data_ = value;
        if ((port & 0x3) != 2) return;
        if ((control_ & 0x01) && !(value & 0x01)) latched[selected()] = data_;
        control_ = value;
    }
    std::size_t selected() const { return (control_ & 0x08) ? 0 : 1; }
    std::uint8_t status() const {
        std::uint8_t bits = 0;
        const std::optional<int>& position = positions[selected()];
        if (position && latched[selected()] == *position) bits |= 0x10;
        if (manual) bits |= 0x08;
        if (ready) bits |= 0x80;
        return bits;
    }

    std::array<std::optional<int>, 2> positions;  // azimuth, elevation
    std::array<int, 2> latched{-1, -1};
    bool manual = false;
    bool ready = true;
    std::uint8_t data_ = 0;
    std::uint8_t control_ = 0x0C;
};

}  // namespace kiertola::testing
