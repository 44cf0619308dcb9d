/*
 * Splits the value of a port option into a device kind and a path, going by its prefix. Nothing is
 * opened here, so a path that does not exist still parses.
 */
#include "devices/device_choice.h"

namespace kiertola::devices {

namespace {

constexpr std::string_view kPpdevPrefix = "ppdev:";
constexpr std::string_view kTtyPrefix = "tty:";

}  // namespace

platform::ErrorOr<DeviceChoice, UnknownDevice> parseDeviceChoice(std::string_view option, std::string_view value) {
    // Every option other than --lpt is treated as a serial port.
    const bool parallel = option == "--lpt";
    const std::string named = std::string(option) + ": ";
    if (value == "sim") return DeviceChoice{DeviceKind::Sim, {}};
    // substr stops at the end of a shorter value, so "pp" simply fails to match.
    if (parallel && value.substr(0, kPpdevPrefix.size()) == kPpdevPrefix) {
        const std::string_view path = value.substr(kPpdevPrefix.size());
        if (path.empty()) return UnknownDevice{named + "ppdev: wants the port's device file, as in ppdev:/dev/parport0"};
        return DeviceChoice{DeviceKind::Ppdev, std::string(path)};
    }
    if (!parallel && value.substr(0, kTtyPrefix.size()) == kTtyPrefix) {
        const std::string_view path = value.substr(kTtyPrefix.size());
        if (path.empty()) return UnknownDevice{named + "tty: wants the port's device file, as in tty:/dev/ttyUSB0"};
        return DeviceChoice{DeviceKind::Tty, std::string(path)};
    }
    const std::string known = parallel ? "sim, ppdev:/dev/parportN" : "sim, tty:/dev/ttyXXX";
    // Also reached by a prefix for the other sort of port, such as --com1 with ppdev:, and by an
    // empty value.
    return UnknownDevice{named + "unknown device '" + std::string(value) + "' (the devices there are: " + known + ")"};
}

}  // namespace kiertola::devices
