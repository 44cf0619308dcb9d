/*
 * Turns two reserved keys into device panel commands. press() reads the present switch state from
 * the panel's own text lines and sends the opposite command, so no copy of the state is kept here.
 */
#include "frontends/common/device_switches.h"

#include <vector>

namespace kiertola::frontends {

namespace {

bool sameKey(const platform::Key& a, const platform::Key& b) { return a.ascii == b.ascii && a.scan == b.scan; }

}  // namespace

std::optional<std::string> DeviceSwitches::state(const std::string& name) const {
    for (const std::string& line : panel_->stateLines())
        if (line.rfind(name + ' ', 0) == 0) return line.substr(name.size() + 1);
    return std::nullopt;
}

bool DeviceSwitches::press(const platform::Key& key) {
    const bool manual = sameKey(key, kManualSwitchesKey);
    if (!manual && !sameKey(key, kReadyLineKey)) return false;
    // The key is still consumed without a panel, so the program does not receive it.
    if (!panel_) return true;
    if (manual) {
        // Both axes to automatic unless both already are; then both to hand control.
        if (const auto now = state("manual")) panel_->command(*now == "off" ? "lpt manual on" : "lpt manual off");
    } else if (const auto now = state("ready")) {
        panel_->command(*now == "on" ? "lpt ready off" : "lpt ready on");
    }
    return true;
}

}  // namespace kiertola::frontends
