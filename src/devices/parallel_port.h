#pragma once
// A device on a parallel port's three registers: data at the base, status at
// base + 1, control at base + 2. The data and control registers hold what the
// program last wrote and read back as such; what the status lines say is the
// device's own. Each backend (the simulated interface unit, and later the
// bridges to real ports) is one subclass.

#include <cstdint>
#include <string>
#include <vector>

#include "devices/panel_device.h"
#include "platform/port_bus.h"

namespace kiertola::platform {
class DeviceNotices;
}

namespace kiertola::devices {

class ParallelPortDevice : public platform::PortDevice, public PanelDevice {
public:
    // The control register's contents before the program writes it: strobe,
    // auto feed and select-in inactive, INIT high, as a PC's BIOS leaves its
    // printer ports.
    static constexpr std::uint8_t kControlAtPowerOn = 0x0C;

    // Claims the three registers from the base.
    void attachAt(platform::PortBus& bus, std::uint16_t base);
    std::uint16_t base() const { return base_; }

    std::uint8_t in8(std::uint16_t port) final;
    void out8(std::uint16_t port, std::uint8_t value) final;

    // Where a device that has something to tell the operator during the run
    // (a controller that stopped answering) posts it; most have nothing.
    virtual void tellOperatorThrough(platform::DeviceNotices& /*notices*/) {}

    std::uint8_t dataRegister() const { return data_; }
    std::uint8_t controlRegister() const { return control_; }

protected:
    // "lpt_base 0x378", "lpt_data 0x5a", "lpt_control 0x0c".
    void appendRegisterLines(std::vector<std::string>& lines) const;
    // What a real port's registers held before the program came.
    void setRegisters(std::uint8_t data, std::uint8_t control) {
        data_ = data;
        control_ = control;
    }
    // The status register as the program reads it.
    virtual std::uint8_t status() = 0;
    // After the program has written the data or the control register.
    virtual void dataWritten(std::uint8_t /*value*/) {}
    virtual void controlWritten(std::uint8_t /*value*/) {}

private:
    std::uint16_t base_ = 0;
    std::uint8_t data_ = 0;
    std::uint8_t control_ = kControlAtPowerOn;
};

}  // namespace kiertola::devices
