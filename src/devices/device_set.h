#pragma once
// The devices of one run, made from the command line's choices and attached
// to the PC's port bus: the unit on the parallel port at the base the
// station's configuration names, and behind each of COM1 .. COM4 a UART at
// its fixed base with the chosen serial device behind it. Destroying the set
// detaches them all. It is also the device panel a frontend can be given.
//
// Real ports are opened first (openRealPorts), before any frontend shows
// anything, so that a port that cannot be used stops the run with its reason.

#include <array>
#include <cstdint>
#include <memory>

#include "devices/device_choice.h"
#include "devices/device_error.h"
#include "devices/hamlib/hamlib_unit.h"
#include "devices/parallel_port.h"
#include "devices/serial_device.h"
#include "devices/device_clock.h"
#include "devices/sim/interface_unit.h"
#include "devices/sim/receiver.h"
#include "devices/uart.h"
#include "platform/device_notices.h"
#include "platform/device_panel.h"
#include "platform/error_or.h"
#include "platform/port_bus.h"
#include "platform/radio_tuning.h"

namespace kiertola::devices {

// What the simulated devices stand in: the PC's clock they keep time by, how
// the simulated rotators really are, how far one tuning pulse moves the
// receiver, and where the devices tell the run's log what they did.
struct SimulatedStation {
    sim::MillisecondClock clock;  // none: time stands still
    sim::RotatorCalibration rotators;
    double tuningStepMHz = 0.001;
    DeviceNote note;  // none: nothing is told
};

// The real ports the choices name, opened and claimed, and the unit on
// Hamlib with its controllers' first answers.
struct RealPorts {
    std::unique_ptr<ParallelPortDevice> parallelPort;  // none for the simulated unit
    std::array<std::unique_ptr<SerialDevice>, 4> serialPorts;  // none for a simulated transceiver
    // What standard error is to say before the run: controllers that do not answer.
    std::vector<std::string> startReport;
};

// `hamlib` is the station as the unit on Hamlib takes it (its calibration,
// the receiver's tuning); none when the station's calibration cannot be
// used, and `hamlibProblem` says why.
platform::ErrorOr<RealPorts, DeviceError> openRealPorts(const DeviceChoices& choices,
                                                        const std::optional<hamlib::Station>& hamlib = std::nullopt,
                                                        const std::string& hamlibProblem = {});

class DeviceSet final : public platform::DevicePanel {
public:
    // A device with something to tell the operator during the run posts it
    // into `notices`, when given; tuning hardware that takes a frequency
    // (the unit on Hamlib's rigs) is told through `tuning` where frequency
    // control wants the radio.
    DeviceSet(platform::PortBus& bus, const DeviceChoices& choices, std::uint16_t parallelPortBase,
              const SimulatedStation& station = {}, RealPorts realPorts = {},
              platform::DeviceNotices* notices = nullptr, platform::RadioTuning* tuning = nullptr);
    DeviceSet(const DeviceSet&) = delete;
    DeviceSet& operator=(const DeviceSet&) = delete;
    ~DeviceSet() override;

    ParallelPortDevice& parallelPort() { return *parallelPort_; }
    const ParallelPortDevice& parallelPort() const { return *parallelPort_; }
    // The simulated interface unit, or nullptr when a real port is in use.
    sim::InterfaceUnit* interfaceUnit();
    // The simulated receiver behind the unit's tuning lines (part of the
    // transceiver, which CAT commands also tune), or nullptr with a real port.
    const sim::Receiver* receiver() const { return receiver_.get(); }
    // COM1 .. COM4 by number, 1..4.
    SerialDevice& serialDevice(int comNumber);
    const SerialDevice& serialDevice(int comNumber) const;
    const Uart& uart(int comNumber) const;

    // "name value" lines: the parallel-port device's, the receiver's
    // ("rx_pulses_up" ...), then "com1_settings", "com1_bytes" .. "com4_bytes".
    std::vector<std::string> stateLines() const override;
    std::string command(std::string_view line) override;
    // What went wrong with a real port or a Hamlib controller during the run, for the end.
    std::vector<std::string> faults() const;

private:
    struct SerialPort {
        std::unique_ptr<SerialDevice> device;
        std::unique_ptr<Uart> uart;  // in front of the device, destroyed first
    };
    const SerialPort& serialPort(int comNumber) const;

    // The receiver outlives the unit and the transceivers that tell it.
    std::unique_ptr<sim::Receiver> receiver_;
    std::unique_ptr<ParallelPortDevice> parallelPort_;
    std::array<SerialPort, 4> serialPorts_;
};

}  // namespace kiertola::devices
