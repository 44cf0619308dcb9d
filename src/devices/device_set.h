#pragma once
// The devices of one run, made from the command line's choices and attached
// to the PC's port bus: the unit on the parallel port at the base the
// station's configuration names, and behind each of COM1 .. COM4 a UART at
// its fixed base with the chosen serial device behind it. Destroying the set
// detaches them all. It is also the device panel a frontend can be given.

#include <array>
#include <cstdint>
#include <memory>

#include "devices/device_choice.h"
#include "devices/parallel_port.h"
#include "devices/serial_device.h"
#include "devices/uart.h"
#include "platform/device_panel.h"
#include "platform/port_bus.h"

namespace kiertola::devices {

class DeviceSet final : public platform::DevicePanel {
public:
    DeviceSet(platform::PortBus& bus, const DeviceChoices& choices, std::uint16_t parallelPortBase);
    DeviceSet(const DeviceSet&) = delete;
    DeviceSet& operator=(const DeviceSet&) = delete;
    ~DeviceSet() override;

    ParallelPortDevice& parallelPort() { return *parallelPort_; }
    const ParallelPortDevice& parallelPort() const { return *parallelPort_; }
    // COM1 .. COM4 by number, 1..4.
    SerialDevice& serialDevice(int comNumber);
    const SerialDevice& serialDevice(int comNumber) const;
    const Uart& uart(int comNumber) const;

    // "lpt.<item> value" lines, then "com1.<item> value" .. "com4.<item> value".
    std::vector<std::string> stateLines() const override;
    std::string command(std::string_view line) override;

private:
    struct SerialPort {
        std::unique_ptr<SerialDevice> device;
        std::unique_ptr<Uart> uart;  // in front of the device, destroyed first
    };
    const SerialPort& serialPort(int comNumber) const;

    std::unique_ptr<ParallelPortDevice> parallelPort_;
    std::array<SerialPort, 4> serialPorts_;
};

}  // namespace kiertola::devices
