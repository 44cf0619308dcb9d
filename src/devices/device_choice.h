#pragma once
// Which device hangs on each port, as the command line chooses it
// (--lpt, --com1 .. --com4).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error_or.h"

namespace kiertola::devices {

enum class DeviceKind {
    Sim,     // the simulated unit or transceiver
    Ppdev,   // a real parallel port through Linux ppdev ("ppdev:/dev/parport0")
    Tty,     // a real serial port through termios ("tty:/dev/ttyUSB0")
    Hamlib,  // an interface unit whose rotators and receiver are Hamlib devices
};

// A controller Hamlib drives: its model number (`rotctl -l`, `rigctl -l`)
// and its device, a serial device or host:port for the network models.
struct HamlibController {
    int model = 0;
    std::string device;
    friend bool operator==(const HamlibController&, const HamlibController&) = default;
};

// "hamlib:rot=MODEL@DEVICE[,rig=MODEL@DEVICE[,uplink=split|MODEL@DEVICE]]":
// the up-link is sent by the rig's own transmit VFO (split) or by a second
// rig; without it the transmitter is left alone.
struct HamlibChoice {
    HamlibController rotator;
    std::optional<HamlibController> receiver;
    bool splitUplink = false;
    std::optional<HamlibController> transmitter = std::nullopt;
    friend bool operator==(const HamlibChoice&, const HamlibChoice&) = default;
    bool tunesTransmitter() const { return splitUplink || transmitter.has_value(); }
};

struct DeviceChoice {
    DeviceKind kind = DeviceKind::Sim;
    std::string path;          // the device file of a real port; empty for Sim and Hamlib
    HamlibChoice hamlib = {};  // for Hamlib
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

// The option's value for a Hamlib choice, as the operator would write it.
std::string hamlibOption(const HamlibChoice& choice);

}  // namespace kiertola::devices
