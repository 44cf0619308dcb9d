#pragma once
// What every device of a DeviceSet shows on the device panel besides its
// ports: its state as "name value" lines and the commands it takes.

#include <string>
#include <string_view>
#include <vector>

namespace kiertola::devices {

class PanelDevice {
public:
    virtual ~PanelDevice() = default;
    // Lines "<name>.<item> <value>", appended in a fixed order.
    virtual void appendState(std::vector<std::string>& lines, std::string_view name) const = 0;
    // The words after the device's name. Empty when carried out, otherwise
    // what is wrong.
    virtual std::string command(std::string_view words);
};

}  // namespace kiertola::devices
