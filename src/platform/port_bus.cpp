/*
 * Routes each access on the I/O bus to the device that claimed the port and reports it to the
 * host. A device enters through attach, which links it to the bus and files a range there; both
 * links are undone together, whichever side is destroyed first.
 */
#include "platform/port_bus.h"

#include <algorithm>
#include <stdexcept>

#include "platform/host.h"

namespace kiertola::platform {

PortDevice::~PortDevice() { detach(); }

void PortDevice::attach(PortBus& bus, std::uint16_t first, std::uint16_t count) {
    if (bus_ && bus_ != &bus) throw std::logic_error("a port device answers on one bus only");
    bus_ = &bus;
    bus.claim(first, count, *this);
}

void PortDevice::detach() {
    if (!bus_) return;
    bus_->release(*this);
    bus_ = nullptr;
}

PortBus::~PortBus() {
    for (const Claim& claim : claims_) claim.device->bus_ = nullptr;
}

void PortBus::claim(std::uint16_t first, std::uint16_t count, PortDevice& device) {
    claims_.push_back(Claim{first, count, &device});
}

void PortBus::release(const PortDevice& device) {
    std::erase_if(claims_, [&device](const Claim& claim) { return claim.device == &device; });
}

PortDevice* PortBus::answering(std::uint16_t port) const {
    // The offset is compared, not an end address, so a range may reach the top: first 0xFFF8,
    // count 8 answers 0xFFFF, since 7 < 8.
    for (auto claim = claims_.rbegin(); claim != claims_.rend(); ++claim)
        if (port >= claim->first && port - claim->first < claim->count) return claim->device;
    return nullptr;
}

const PortDevice* PortBus::deviceAt(std::uint16_t port) const { return answering(port); }

std::uint8_t PortBus::in8(std::uint16_t port) {
    PortDevice* device = answering(port);
    const std::uint8_t value = device ? device->in8(port) : std::uint8_t{0xFF};
    host_.portAccess(PortDirection::In, port, value);
    return value;
}

void PortBus::out8(std::uint16_t port, std::uint8_t value) {
    host_.portAccess(PortDirection::Out, port, value);
    if (PortDevice* device = answering(port)) device->out8(port, value);
}

void PortBus::out16(std::uint16_t port, std::uint16_t value) {
    out8(port, static_cast<std::uint8_t>(value & 0xFF));
    // The cast wraps the address: a word written at 0xFFFF puts its high byte at port 0.
    out8(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
}

}  // namespace kiertola::platform
