#pragma once
// Direct access to I/O ports. Devices claim address ranges; a port nobody
// claims reads 0xFF and ignores writes, like an empty slot on the PC.
//
// A device's claims last as long as the device: its destructor lets them go,
// so the bus never calls a device that is gone. A bus that goes first leaves
// its devices unattached, and their destructors then have nothing to do.

#include <cstdint>
#include <vector>

namespace kiertola::platform {

class Host;
class PortBus;

class PortDevice {
public:
    PortDevice() = default;
    PortDevice(const PortDevice&) = delete;
    PortDevice& operator=(const PortDevice&) = delete;
    virtual ~PortDevice();

    virtual std::uint8_t in8(std::uint16_t port) = 0;
    virtual void out8(std::uint16_t port, std::uint8_t value) = 0;

    // Claims ports first .. first + count - 1 of the bus; a device may claim
    // several ranges, all on the one bus it was first attached to.
    void attach(PortBus& bus, std::uint16_t first, std::uint16_t count);
    // Lets every claim go.
    void detach();
    bool attached() const { return bus_ != nullptr; }

private:
    friend class PortBus;
    PortBus* bus_ = nullptr;
};

class PortBus {
public:
    explicit PortBus(Host& host) : host_(host) {}
    PortBus(const PortBus&) = delete;
    PortBus& operator=(const PortBus&) = delete;
    ~PortBus();

    std::uint8_t in8(std::uint16_t port);
    void out8(std::uint16_t port, std::uint8_t value);
    // Low byte at the port, high byte at the next one.
    void out16(std::uint16_t port, std::uint16_t value);

    // The device that answers a port, or nullptr. A later claim of the same
    // port wins over an earlier one.
    const PortDevice* deviceAt(std::uint16_t port) const;

private:
    friend class PortDevice;
    struct Claim {
        std::uint16_t first;
        std::uint16_t count;
        PortDevice* device;
    };
    void claim(std::uint16_t first, std::uint16_t count, PortDevice& device);
    void release(const PortDevice& device);
    PortDevice* answering(std::uint16_t port) const;

    Host& host_;
    std::vector<Claim> claims_;
};

}  // namespace kiertola::platform
