#pragma once
// Which device hangs on each port, as the command line chooses it
// (--lpt, --com1 .. --com4).

#include <array>
#include <string>
#include <string_view>

#include "platform/error_or.h"

namespace kiertola::devices {

enum class DeviceKind {
    Sim,    // the simulated unit or transceiver
    Ppdev,  // a real parallel port through Linux ppdev ("ppdev:/dev/parport0")
    Tty,    // a real serial port through termios ("tty:/dev/ttyUSB0")
};

struct DeviceChoice {
    DeviceKind kind = DeviceKind::Sim;
    std::string path;  // the device file of a real port; empty for Sim
    friend bool operator==(const DeviceChoice&, const DeviceChoice&) = default;
};

struct DeviceChoices {
    DeviceChoice parallelPort;
    std::array<DeviceChoice, 4> serialPorts;  // COM1 .. COM4
};

struct UnknownDevice {
    std::string message;  // names the option and the value
};

// The device an option's value names. `option` ("--lpt", "--com2") is for
// the message; only --lpt takes a parallel-port device, only --com1 ..
// --com4 a serial port.
platform::ErrorOr<DeviceChoice, UnknownDevice> parseDeviceChoice(std::string_view option, std::string_view value);

}  // namespace kiertola::devices
