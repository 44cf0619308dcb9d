/*
 * Keeps the data and control registers of a parallel port and passes writes to them on to
 * dataWritten() and controlWritten(); a read of the status register asks status() each time.
 * Registers are chosen by their distance from base_, so attachAt() must come before any access.
 */
#include "devices/parallel_port.h"

#include "devices/state_lines.h"
#include "platform/pc_ports.h"

namespace kiertola::devices {

namespace {

enum Register : std::uint16_t { kData = 0, kStatus = 1, kControl = 2 };

}  // namespace

void ParallelPortDevice::attachAt(platform::PortBus& bus, std::uint16_t base) {
    base_ = base;
    attach(bus, base, platform::kParallelPortRegisters);
}

std::uint8_t ParallelPortDevice::in8(std::uint16_t port) {
    switch (port - base_) {
    case kData: return data_;
    case kStatus: return status();
    default: return control_;
    }
}

void ParallelPortDevice::out8(std::uint16_t port, std::uint8_t value) {
    switch (port - base_) {
    case kData:
        // Stored before the hook runs, so a read of the register from there gives the new value.
        data_ = value;
        dataWritten(value);
        break;
    case kStatus:
        break;  // the status register takes no writes
    default:
        control_ = value;
        controlWritten(value);
        break;
    }
}

void ParallelPortDevice::appendRegisterLines(std::vector<std::string>& lines) const {
    lines.push_back(nameValue("lpt_base", hexValue(base_, 3)));
    lines.push_back(nameValue("lpt_data", hexValue(data_, 2)));
    lines.push_back(nameValue("lpt_control", hexValue(control_, 2)));
}

}  // namespace kiertola::devices
