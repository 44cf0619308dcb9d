/*
 * Turns the command line's choices into working devices on the port bus, in two steps.
 * openRealPorts claims the real ports and the Hamlib unit and gives back either all of them or the
 * first error. The DeviceSet constructor then takes them over and fills the places left empty with
 * simulated devices. A simulated unit and the simulated transceivers share one receiver, which
 * exists only beside a simulated unit. Afterwards the set finds devices by COM number, passes
 * script commands on by port name and gathers state lines and faults.
 */
#include "devices/device_set.h"

#include <stdexcept>

#include "devices/ppdev/ppdev_port.h"
#include "devices/sim/interface_unit.h"
#include "devices/sim/transceiver.h"
#include "devices/tty/tty_port.h"
#include "platform/pc_ports.h"

namespace kiertola::devices {

namespace {

// The array counts from 0 and the ports from 1: index 0 gives "com1".
std::string comName(std::size_t index) { return "com" + std::to_string(index + 1); }

// The station's note with the port's name before it.
DeviceNote namedNote(const DeviceNote& note, const std::string& name) {
    // An empty note stays empty, so that a device can still test for it; a wrapper round an empty
    // std::function would throw when called.
    if (!note) return {};
    return [note, name](std::string_view event) { note(name + " " + std::string(event)); };
}

}  // namespace

platform::ErrorOr<RealPorts, DeviceError> openRealPorts(const DeviceChoices& choices,
                                                        const std::optional<hamlib::Station>& hamlib,
                                                        const std::string& hamlibProblem) {
    RealPorts ports;
    const DeviceChoice& parallel = choices.parallelPort;
    if (parallel.kind == DeviceKind::Ppdev) {
        auto opened = PpdevPort::open(parallel.path);
        if (opened.isError()) return opened.error();
        ports.parallelPort = std::move(*opened);
    }
    for (std::size_t i = 0; i < choices.serialPorts.size(); ++i) {
        const DeviceChoice& choice = choices.serialPorts[i];
        if (choice.kind != DeviceKind::Tty) continue;
        auto opened = TtyPort::open(choice.path);
        // Index 1 gives "--com2 tty:/dev/ttyUSB0: " before the port's own reason. Returning here
        // also destroys `ports`, and with it the devices opened so far.
        if (opened.isError()) return DeviceError{"--" + comName(i) + " tty:" + choice.path + ": " + opened.error().message};
        ports.serialPorts[i] = std::move(*opened);
    }
    // Last: the real ports are refused at once, the Hamlib controllers given
    // time for their first answers.
    if (parallel.kind == DeviceKind::Hamlib) {
        if (!hamlib) return DeviceError{"--lpt " + hamlibOption(parallel.hamlib) + ": " + hamlibProblem};
        auto opened = hamlib::HamlibUnit::open(parallel.hamlib, *hamlib);
        if (opened.isError()) return opened.error();
        // Read before the move: afterwards *opened is empty and the unit is held as a plain
        // ParallelPortDevice.
        ports.startReport = (*opened)->startReport();
        ports.parallelPort = std::move(*opened);
    }
    return ports;
}

DeviceSet::DeviceSet(platform::PortBus& bus, const DeviceChoices& choices, std::uint16_t parallelPortBase,
                     const SimulatedStation& station, RealPorts realPorts, platform::DeviceNotices* notices,
                     platform::RadioTuning* tuning)
    : parallelPort_(std::move(realPorts.parallelPort)) {
    // A real port that was not opened must never turn into a simulated one.
    if (choices.parallelPort.kind != DeviceKind::Sim && !parallelPort_)
        throw std::invalid_argument("the real parallel port has to be opened first (openRealPorts)");
    if (!parallelPort_) {
        auto unit = std::make_unique<sim::InterfaceUnit>(station.clock, station.rotators);
        // The unit tunes this receiver through its listener, and the simulated transceivers below
        // tune the same one.
        receiver_ = std::make_unique<sim::Receiver>(station.tuningStepMHz);
        unit->setTuningListener(receiver_.get());
        parallelPort_ = std::move(unit);
    }
    parallelPort_->attachAt(bus, parallelPortBase);
    if (notices) parallelPort_->tellOperatorThrough(*notices);
    // The cast finds out whether the device also implements TunedRadio; one that does not is
    // passed over.
    if (auto* radio = dynamic_cast<platform::TunedRadio*>(parallelPort_.get()); radio && tuning) radio->attachTuning(*tuning);
    for (std::size_t i = 0; i < serialPorts_.size(); ++i) {
        if (choices.serialPorts[i].kind != DeviceKind::Sim && !realPorts.serialPorts[i])
            throw std::invalid_argument("a real serial port has to be opened first (openRealPorts)");
        SerialPort& port = serialPorts_[i];
        const DeviceNote note = namedNote(station.note, comName(i));
        if (auto* tty = dynamic_cast<TtyPort*>(realPorts.serialPorts[i].get())) {
            tty->record().follow(station.clock, note);
            if (notices) tty->tellOperatorThrough(*notices, "COM" + std::to_string(i + 1));
            port.device = std::move(realPorts.serialPorts[i]);
        } else {
            auto transceiver = std::make_unique<sim::Transceiver>(station.clock, note);
            // Beside a real parallel port there is no simulated receiver, and the transceiver gets
            // no listener. The captured raw pointer stays valid because receiver_ is declared
            // before serialPorts_ and so is destroyed after it.
            if (sim::Receiver* receiver = receiver_.get())
                transceiver->onFrequency([receiver](double mhz) { receiver->tuneTo(mhz); });
            port.device = std::move(transceiver);
        }
        // The UART is built on the stored device, so port.device has to be filled first.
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
    if (const auto* unit = dynamic_cast<const hamlib::HamlibUnit*>(parallelPort_.get()))
        for (std::string& fault : unit->faults()) found.push_back(std::move(fault));
    for (const SerialPort& port : serialPorts_)
        if (const auto* tty = dynamic_cast<const TtyPort*>(port.device.get()); tty && tty->fault())
            found.push_back(*tty->fault());
    return found;
}

// The const serialPort() serves this overload too: a const unique_ptr does not make the device it
// points to const.
SerialDevice& DeviceSet::serialDevice(int comNumber) { return *serialPort(comNumber).device; }
const SerialDevice& DeviceSet::serialDevice(int comNumber) const { return *serialPort(comNumber).device; }
const Uart& DeviceSet::uart(int comNumber) const { return *serialPort(comNumber).uart; }

std::vector<std::string> DeviceSet::stateLines() const {
    std::vector<std::string> lines;
    parallelPort_->appendState(lines, "lpt");
    if (receiver_) receiver_->appendState(lines, "rx");
    for (std::size_t i = 0; i < serialPorts_.size(); ++i) serialPorts_[i].device->appendState(lines, comName(i));
    return lines;
}

std::string DeviceSet::command(std::string_view line) {
    // "com2 abc 5" splits into the name "com2" and the words "abc 5". Without a space, substr(0,
    // npos) takes the whole line as the name and the words stay empty.
    const std::size_t space = line.find(' ');
    const std::string_view name = line.substr(0, space);
    const std::string_view words = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    if (name == "lpt") return parallelPort_->command(words);
    for (std::size_t i = 0; i < serialPorts_.size(); ++i)
        if (name == comName(i)) return serialPorts_[i].device->command(words);
    return "no device '" + std::string(name) + "' (lpt, com1 .. com4)";
}

}  // namespace kiertola::devices
