#include "devices/sim/transceiver.h"

#include "devices/state_lines.h"

namespace kiertola::devices::sim {

void Transceiver::appendState(std::vector<std::string>& lines, std::string_view name) const {
    lines.push_back(stateLine(name, "settings", settings_.empty() ? "none" : settingsText(settings_.back())));
    lines.push_back(stateLine(name, "bytes", received_.empty() ? "none" : hexBytes(received_)));
}

}  // namespace kiertola::devices::sim
