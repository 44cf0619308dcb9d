#pragma once
// A serial line as the device behind a PC's UART sees it: the settings the
// program gave the UART's registers and the bytes it sends. The UART itself
// (its registers on the port bus) is a device of its own; what is at the far
// end of the line (a simulated transceiver, a Linux serial port) implements
// this.

#include <cstdint>

namespace kiertola::platform {

enum class Parity { None, Odd, Even, Mark, Space };
enum class StopBits { One, OneAndHalf, Two };  // 1.5 with five data bits, otherwise 2

struct SerialSettings {
    std::uint16_t divisor = 0;  // of the UART's 115200 bit/s clock; 0 before one is set
    int dataBits = 5;           // 5..8
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;

    // Bits a second; 0 while the divisor is 0.
    int baud() const { return divisor == 0 ? 0 : kUartClock / divisor; }
    static constexpr int kUartClock = 115200;

    friend bool operator==(const SerialSettings&, const SerialSettings&) = default;
};

class SerialLine {
public:
    virtual ~SerialLine() = default;
    // The UART's divisor or line control changed (with divisor latch access off).
    virtual void configure(const SerialSettings& settings) = 0;
    // One byte written to the transmit register.
    virtual void send(std::uint8_t byte) = 0;
    // Whether the line takes the next byte now (the UART's transmitter empty).
    virtual bool transmitterReady() const = 0;
};

}  // namespace kiertola::platform
