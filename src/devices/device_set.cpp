#include "devices/device_set.h"

#include <stdexcept>

#include "devices/ppdev/ppdev_port.h"
#include "devices/sim/interface_unit.h"
#include "devices/sim/transceiver.h"
#include "platform/pc_ports.h"

namespace kiertola::devices {

namespace {

std::unique_ptr<SerialDevice> makeSerialDevice(const DeviceChoice&) { return std::make_unique<sim::Transceiver>(); }

std::string comName(std::size_t index) { return "com" + std::to_string(index + 1); }

}  // namespace

platform::ErrorOr<RealPorts, DeviceError> openRealPorts(const DeviceChoices& choices) {
    RealPorts ports;
    if (choices.parallelPort.kind == DeviceKind::Ppdev) {
        auto opened = PpdevPort::open(choices.parallelPort.path);
        if (!opened) return opened.error();
        ports.parallelPort = std::move(*opened);
    }
    return ports;
}

DeviceSet::DeviceSet(platform::PortBus& bus, const DeviceChoices& choices, std::uint16_t parallelPortBase,
                     const SimulatedStation& station, RealPorts realPorts)
    : parallelPort_(std::move(realPorts.parallelPort)) {
    // A real port that was not opened must never turn into a simulated one.
    if (choices.parallelPort.kind != DeviceKind::Sim && !parallelPort_)
        throw std::invalid_argument("the real parallel port has to be opened first (openRealPorts)");
    if (!parallelPort_) parallelPort_ = std::make_unique<sim::InterfaceUnit>(station.clock, station.rotators);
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

sim::InterfaceUnit* DeviceSet::interfaceUnit() { return dynamic_cast<sim::InterfaceUnit*>(parallelPort_.get()); }

std::vector<std::string> DeviceSet::faults() const {
    std::vector<std::string> found;
    if (const auto* ppdev = dynamic_cast<const PpdevPort*>(parallelPort_.get()); ppdev && ppdev->fault())
        found.push_back(*ppdev->fault());
    return found;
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
