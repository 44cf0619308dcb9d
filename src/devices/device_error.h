#pragma once
// Why a device chosen on the command line cannot be used.

#include <string>

namespace kiertola::devices {

struct DeviceError {
    std::string message;  // names the option, the device and the reason
};

}  // namespace kiertola::devices
