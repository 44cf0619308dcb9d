#include "devices/sim/interface_unit.h"

#include "devices/state_lines.h"

namespace kiertola::devices::sim {

void InterfaceUnit::appendState(std::vector<std::string>& lines, std::string_view name) const {
    lines.push_back(stateLine(name, "base", hexValue(base(), 3)));
    lines.push_back(stateLine(name, "data", hexValue(dataRegister(), 2)));
    lines.push_back(stateLine(name, "control", hexValue(controlRegister(), 2)));
}

}  // namespace kiertola::devices::sim
