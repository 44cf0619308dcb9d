#pragma once
// What a frontend may do with the devices on the ports, without knowing
// which they are: read their state as "name value" lines and give them
// commands ("lpt manual on"). The headless frontend's script is meant to use
// this; app/ hands the devices it made to the frontend as a DevicePanel.

#include <string>
#include <string_view>
#include <vector>

namespace kiertola::platform {

class DevicePanel {
public:
    virtual ~DevicePanel() = default;
    // "name value" lines, one per item of state, in a fixed order.
    virtual std::vector<std::string> stateLines() const = 0;
    // A command whose first word names the device ("lpt", "com1" .. "com4").
    // Empty when it was carried out, otherwise what is wrong with it.
    virtual std::string command(std::string_view line) = 0;
};

}  // namespace kiertola::platform
