/*
 * Refuses any command by naming it, for devices that override nothing.
 */
#include "devices/panel_device.h"

namespace kiertola::devices {

std::string PanelDevice::command(std::string_view words) {
    return "no command '" + std::string(words) + "' for this device";
}

}  // namespace kiertola::devices
