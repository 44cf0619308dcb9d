#pragma once
// The PC's serial-port chip (an 8250/16450 UART) on a COM port's eight
// registers, in front of a serial line:
//
//   base + 0  transmit (write) / receive (read); divisor latch low with DLAB
//   base + 1  interrupt enable; divisor latch high with DLAB
//   base + 2  interrupt identification (read) / FIFO control (write, ignored)
//   base + 3  line control: data bits, stop bits, parity, DLAB (bit 7)
//   base + 4  modem control
//   base + 5  line status: transmitter empty (bits 5 and 6) while the line
//             takes bytes; nothing is ever received
//   base + 6  modem status (0), base + 7 scratch
//
// The line is configured whenever the line control register is written with
// DLAB off and the settings (divisor and frame) differ from the last ones it
// was given, so the divisor bytes written one at a time reach it together.

#include <cstdint>
#include <optional>

#include "platform/port_bus.h"
#include "platform/serial_line.h"

namespace kiertola::devices {

class Uart final : public platform::PortDevice {
public:
    explicit Uart(platform::SerialLine& line) : line_(line) {}

    // Claims the eight registers from the base.
    void attachAt(platform::PortBus& bus, std::uint16_t base);
    std::uint16_t base() const { return base_; }

    std::uint8_t in8(std::uint16_t port) override;
    void out8(std::uint16_t port, std::uint8_t value) override;

    // The settings the registers hold now.
    platform::SerialSettings settings() const;
    std::uint8_t lineControl() const { return lineControl_; }
    std::uint8_t modemControl() const { return modemControl_; }

private:
    bool divisorLatchAccess() const { return (lineControl_ & 0x80) != 0; }
    void configureWhenChanged();

    platform::SerialLine& line_;
    std::uint16_t base_ = 0;
    std::uint8_t divisorLow_ = 0;
    std::uint8_t divisorHigh_ = 0;
    std::uint8_t interruptEnable_ = 0;
    std::uint8_t lineControl_ = 0;
    std::uint8_t modemControl_ = 0;
    std::uint8_t scratch_ = 0;
    std::optional<platform::SerialSettings> configured_;
};

}  // namespace kiertola::devices
