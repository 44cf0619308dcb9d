#include "devices/device_choice.h"

namespace kiertola::devices {

platform::ErrorOr<DeviceChoice, UnknownDevice> parseDeviceChoice(std::string_view option, std::string_view value) {
    if (value == "sim") return DeviceChoice{DeviceKind::Sim};
    return UnknownDevice{std::string(option) + ": unknown device '" + std::string(value) +
                         "' (the devices there are: sim)"};
}

}  // namespace kiertola::devices
