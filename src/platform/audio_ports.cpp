/*
 * Passes speaker tones on to the host and routes port accesses to the device that claimed the
 * port, reporting each byte to the host as well.
 */
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/port_bus.h"
#include "platform/speaker.h"

namespace kiertola::platform {

void Speaker::sound(int hertz) {
    hertz_ = hertz;
    host_.sound(hertz);
}

void Speaker::noSound() {
    hertz_ = 0;
    host_.noSound();
}

void PortBus::attach(std::uint16_t first, std::uint16_t count, PortDevice& device) {
    // Only the address is kept, so the device must outlive every access made through the bus.
    claims_.push_back(Claim{first, count, &device});
}

PortDevice* PortBus::deviceAt(std::uint16_t port) const {
    // The newest claim is tried first, so a later attach covers an earlier one where they overlap.
    for (auto claim = claims_.rbegin(); claim != claims_.rend(); ++claim)
        if (port >= claim->first && port - claim->first < claim->count) return claim->device;
    return nullptr;
}

std::uint8_t PortBus::in8(std::uint16_t port) {
    PortDevice* device = deviceAt(port);
    const std::uint8_t value = device ? device->in8(port) : std::uint8_t{0xFF};
    host_.portAccess(PortDirection::In, port, value);
    return value;
}

void PortBus::out8(std::uint16_t port, std::uint8_t value) {
    host_.portAccess(PortDirection::Out, port, value);
    if (PortDevice* device = deviceAt(port)) device->out8(port, value);
}

void PortBus::out16(std::uint16_t port, std::uint16_t value) {
    // Low byte first: 0x1234 to port 0x378 sends 0x34 there and 0x12 to 0x379.
    out8(port, static_cast<std::uint8_t>(value & 0xFF));
    out8(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
}

}  // namespace kiertola::platform
