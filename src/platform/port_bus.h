#pragma once
// Direct access to I/O ports. Devices claim address ranges; a port nobody
// claims reads 0xFF and ignores writes, like an empty slot on the PC.

#include <cstdint>
#include <vector>

namespace kiertola::platform {

class Host;

class PortDevice {
public:
    virtual ~PortDevice() = default;
    virtual std::uint8_t in8(std::uint16_t port) = 0;
    virtual void out8(std::uint16_t port, std::uint8_t value) = 0;
};

class PortBus {
public:
    explicit PortBus(Host& host) : host_(host) {}

    // The device answers ports first .. first + count - 1. A later claim of the
    // same port wins.
    void attach(std::uint16_t first, std::uint16_t count, PortDevice& device);

    std::uint8_t in8(std::uint16_t port);
    void out8(std::uint16_t port, std::uint8_t value);
    // Low byte at the port, high byte at the next one.
    void out16(std::uint16_t port, std::uint16_t value);

private:
    struct Claim {
        std::uint16_t first;
        std::uint16_t count;
        PortDevice* device;
    };
    PortDevice* deviceAt(std::uint16_t port) const;

    Host& host_;
    std::vector<Claim> claims_;
};

}  // namespace kiertola::platform
