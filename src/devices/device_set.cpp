#include "devices/device_set.h"

#include <stdexcept>

#include "devices/sim/interface_unit.h"
#include "devices/sim/transceiver.h"
#include "platform/pc_ports.h"

namespace kiertola::devices {

namespace {

std::unique_ptr<ParallelPortDevice> makeParallelPortDevice(DeviceChoice choice) {
    switch (choice.kind) {
    case DeviceKind::Sim: break;
    }
    return std::make_unique<sim::InterfaceUnit>();
}

std::unique_ptr<SerialDevice> makeSerialDevice(DeviceChoice choice) {
    switch (choice.kind) {
    case DeviceKind::Sim: break;
    }
    return std::make_unique<sim::Transceiver>();
}

std::string comName(std::size_t index) { return "com" + std::to_string(index + 1); }

}  // namespace

DeviceSet::DeviceSet(platform::PortBus& bus, const DeviceChoices& choices, std::uint16_t parallelPortBase)
    : parallelPort_(makeParallelPortDevice(choices.parallelPort)) {
    parallelPort_->attachAt(bus, parallelPortBase);
    for (std::size_t i = 0; i < serialPorts_.size(); ++i) {
        SerialPort& port = serialPorts_[i];
        port.device = makeSerialDevice(choices.serialPorts[i]);
        port.uart = std::make_unique<Uart>(*port.device);
        port.uart->attachAt(bus, platform::kSerialPorts[i]);
    }
}

DeviceSet::~DeviceSet() = default;

const DeviceSet::SerialPort& DeviceSet::serialPort(int comNumber) const {
    if (comNumber < 1 || comNumber > static_cast<int>(serialPorts_.size()))
        throw std::out_of_range("COM ports are numbered 1 to 4");
    return serialPorts_[static_cast<std::size_t>(comNumber - 1)];
}

SerialDevice& DeviceSet::serialDevice(int comNumber) { return *serialPort(comNumber).device; }
const SerialDevice& DeviceSet::serialDevice(int comNumber) const { return *serialPort(comNumber).device; }
const Uart& DeviceSet::uart(int comNumber) const { return *serialPort(comNumber).uart; }

std::vector<std::string> DeviceSet::stateLines() const {
    std::vector<std::string> lines;
    parallelPort_->appendState(lines, "lpt");
    for (std::size_t i = 0; i < serialPorts_.size(); ++i) serialPorts_[i].device->appendState(lines, comName(i));
    return lines;
}

std::string DeviceSet::command(std::string_view line) {
    const std::size_t space = line.find(' ');
    const std::string_view name = line.substr(0, space);
    const std::string_view words = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    if (name == "lpt") return parallelPort_->command(words);
    for (std::size_t i = 0; i < serialPorts_.size(); ++i)
        if (name == comName(i)) return serialPorts_[i].device->command(words);
    return "no device '" + std::string(name) + "' (lpt, com1 .. com4)";
}

}  // namespace kiertola::devices
