/*
 * Emulates the register set of a PC serial chip and turns port accesses into calls on a serial
 * line. out8() stores register values, sends transmit bytes on and triggers configuration; in8()
 * answers from the stored values and the line's readiness. Bit 7 of line control switches the
 * first two registers between their normal use and the divisor, so the order of writes matters.
 */
#include "devices/uart.h"

#include "platform/pc_ports.h"

namespace kiertola::devices {

namespace {

enum Register : std::uint16_t {
    kTransmit = 0,
    kInterruptEnable = 1,
    kInterruptIdentification = 2,
    kLineControl = 3,
    kModemControl = 4,
    kLineStatus = 5,
    kModemStatus = 6,
    kScratch = 7,
};

constexpr std::uint8_t kNoInterruptPending = 0x01;
constexpr std::uint8_t kTransmitterEmpty = 0x60;  // holding register and shift register both empty

// Bit 3 enables parity, bit 4 selects even, and bit 5 makes the parity bit constant, turning odd
// into mark and even into space. Line control 0x1B therefore gives even parity.
platform::Parity parityOf(std::uint8_t lineControl) {
    if ((lineControl & 0x08) == 0) return platform::Parity::None;
    const bool even = (lineControl & 0x10) != 0;
    if ((lineControl & 0x20) != 0) return even ? platform::Parity::Space : platform::Parity::Mark;
    return even ? platform::Parity::Even : platform::Parity::Odd;
}

}  // namespace

void Uart::attachAt(platform::PortBus& bus, std::uint16_t base) {
    base_ = base;
    attach(bus, base, platform::kUartRegisters);
}

platform::SerialSettings Uart::settings() const {
    platform::SerialSettings settings;
    settings.divisor = static_cast<std::uint16_t>(divisorLow_ | (divisorHigh_ << 8));
    settings.dataBits = 5 + (lineControl_ & 0x03);
    settings.parity = parityOf(lineControl_);
    // Bit 2 asks for longer stop bits, whose length depends on the character size: 1.5 for 5 data
    // bits, otherwise 2.
    if ((lineControl_ & 0x04) == 0)
        settings.stopBits = platform::StopBits::One;
    else
        settings.stopBits = settings.dataBits == 5 ? platform::StopBits::OneAndHalf : platform::StopBits::Two;
    return settings;
}

void Uart::configureWhenChanged() {
    const platform::SerialSettings now = settings();
    // An empty optional equals no settings, so the first call always reaches the line.
    if (configured_ == now) return;
    configured_ = now;
    line_.configure(now);
}

std::uint8_t Uart::in8(std::uint16_t port) {
    switch (port - base_) {
    case kTransmit: return divisorLatchAccess() ? divisorLow_ : 0;  // nothing is received
    case kInterruptEnable: return divisorLatchAccess() ? divisorHigh_ : interruptEnable_;
    case kInterruptIdentification: return kNoInterruptPending;
    case kLineControl: return lineControl_;
    case kModemControl: return modemControl_;
    case kLineStatus: return line_.transmitterReady() ? kTransmitterEmpty : 0;
    case kModemStatus: return 0;
    default: return scratch_;
    }
}

void Uart::out8(std::uint16_t port, std::uint8_t value) {
    switch (port - base_) {
    case kTransmit:
        if (divisorLatchAccess())
            divisorLow_ = value;
        else
            line_.send(value);
        break;
    case kInterruptEnable:
        if (divisorLatchAccess())
            divisorHigh_ = value;
        else
            interruptEnable_ = value & 0x0F;
        break;
    case kLineControl:
        lineControl_ = value;
        // Writing 0x83 here, 12 and 0 to the divisor registers, then 0x03 here configures the line
        // once, as 9600 8N1. Acting while the latch is open would expose a half-written divisor.
        if (!divisorLatchAccess()) configureWhenChanged();
        break;
    case kModemControl:
        modemControl_ = value & 0x1F;
        break;
    case kScratch:
        scratch_ = value;
        break;
    default:
        break;  // FIFO control, line and modem status take nothing
    }
}

}  // namespace kiertola::devices
