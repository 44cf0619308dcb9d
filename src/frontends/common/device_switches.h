#pragma once
// The interface unit's switches on keys the program itself never reads: F11
// flips both manual switches (hand control on or off for both axes), F12 the
// ready line. A window or a terminal takes these keys out before the PC's
// keyboard sees them and gives the device panel the command; with a device
// that has no such switches (a real port) they do nothing.

#include <optional>
#include <string>

#include "platform/device_panel.h"
#include "platform/keyboard.h"

namespace kiertola::frontends {

// F11 and F12 as the enhanced PC keyboard gives them (ASCII 0, scan codes 133
// and 134); no program key reads them.
inline constexpr platform::Key kManualSwitchesKey{0, 133};
inline constexpr platform::Key kReadyLineKey{0, 134};

class DeviceSwitches {
public:
    void attach(platform::DevicePanel& panel) { panel_ = &panel; }
    // True when the key is one of the switches' (and it has been worked);
    // false for a key the program is to get.
    bool press(const platform::Key& key);

private:
    std::optional<std::string> state(const std::string& name) const;
    platform::DevicePanel* panel_ = nullptr;
};

}  // namespace kiertola::frontends
