/*
 * Drives the emulated serial port through the port bus, as a program would, and checks both what
 * reaches the line behind it and what reads back. A recording line stands in for the real one: it
 * keeps every configuration and byte in order, and its ready flag lets a test set the transmitter
 * state. Each test gets a fresh fixture with the port attached at its base, and programs the
 * divisor before anything else.
 */
#include <gtest/gtest.h>

#include <vector>

#include "devices/uart.h"
#include "frontends/headless/headless_host.h"

namespace kiertola::devices {
namespace {

using platform::Parity;
using platform::SerialSettings;
using platform::StopBits;

class RecordingLine final : public platform::SerialLine {
public:
    void configure(const SerialSettings& settings) override { configured.push_back(settings); }
    void send(std::uint8_t byte) override { sent.push_back(byte); }
    bool transmitterReady() const override { return ready; }
    std::vector<SerialSettings> configured;
    std::vector<std::uint8_t> sent;
    bool ready = true;
};

class UartTest : public ::testing::Test {
protected:
    UartTest() { uart.attachAt(bus, kBase); }
    // How the station programs the port: 16-bit writes whose high byte lands
    // in the register above.
    void programDivisor(std::uint16_t divisor) {
        // Bit 7 opens the divisor latch, so the next two writes reach the divisor and not the data
        // and interrupt enable registers.
        bus.out16(kBase + 3, 0x0080);
        bus.out16(kBase, divisor & 0xFF);
        // Must follow the low-byte write, whose zero high byte has just cleared this register. For
        // 384 (0x180) the writes are 0x80, then 0x01.
        bus.out16(kBase + 1, divisor >> 8);
        bus.out16(kBase + 3, 0);
    }
    static constexpr std::uint16_t kBase = 0x2F8;
    // Members are built in declaration order, so the host must precede the bus and the line the
    // UART.
    frontends::headless::HeadlessHost host{{}};
    platform::PortBus bus{host};
    RecordingLine line;
    Uart uart{line};
};

TEST_F(UartTest, TheDivisorReachesTheLineWhenLatchAccessEnds) {
    programDivisor(12);
    ASSERT_EQ(line.configured.size(), 1u);
    EXPECT_EQ(line.configured[0].divisor, 12);
    EXPECT_EQ(line.configured[0].baud(), 9600);
    // The closing write left line control at 0, which means 5 data bits.
    EXPECT_EQ(line.configured[0].dataBits, 5);
    bus.out16(kBase + 3, 0x03);
    ASSERT_EQ(line.configured.size(), 2u);
    EXPECT_EQ(line.configured[1], (SerialSettings{12, 8, Parity::None, StopBits::One}));
    bus.out16(kBase + 3, 0x03);  // the same settings again are no news
    EXPECT_EQ(line.configured.size(), 2u);
    EXPECT_EQ(uart.modemControl(), 0);
    EXPECT_EQ(line.sent, std::vector<std::uint8_t>{});  // the divisor bytes were not sent
}

TEST_F(UartTest, LineControlBytesGiveTheirFrames) {
    struct Case {
        std::uint8_t lineControl;
        SerialSettings settings;
    };
    // Bits 0-1 give the data bits less 5, bit 2 the longer stop, bits 3-5 the parity: 0x1A is 7
    // bits, even, one stop.
    const Case cases[] = {
        {0x03, {384, 8, Parity::None, StopBits::One}},
        {0x07, {384, 8, Parity::None, StopBits::Two}},
        {0x1A, {384, 7, Parity::Even, StopBits::One}},
        {0x0E, {384, 7, Parity::Odd, StopBits::Two}},
        {0x04, {384, 5, Parity::None, StopBits::OneAndHalf}},
        {0x2B, {384, 8, Parity::Mark, StopBits::One}},
        {0x3B, {384, 8, Parity::Space, StopBits::One}},
    };
    programDivisor(384);
    for (const Case& c : cases) {
        bus.out8(kBase + 3, c.lineControl);
        EXPECT_EQ(uart.settings(), c.settings) << int{c.lineControl};
        EXPECT_EQ(line.configured.back(), c.settings) << int{c.lineControl};
        EXPECT_EQ(bus.in8(kBase + 3), c.lineControl);
    }
}

TEST_F(UartTest, BytesGoToTheLineAndTheStatusFollowsItsTransmitter) {
    programDivisor(12);
    bus.out8(kBase, 0xFE);
    bus.out16(kBase, 0x00FD);  // the high byte 0 goes to the interrupt enable register
    EXPECT_EQ(line.sent, (std::vector<std::uint8_t>{0xFE, 0xFD}));
    EXPECT_EQ(bus.in8(kBase + 5) & 0x60, 0x60);
    line.ready = false;
    EXPECT_EQ(bus.in8(kBase + 5) & 0x40, 0);
    EXPECT_EQ(bus.in8(kBase + 2), 0x01);  // no interrupt pending
    bus.out8(kBase + 3, 0x80);
    EXPECT_EQ(bus.in8(kBase), 12);  // the divisor latch reads back
    EXPECT_EQ(bus.in8(kBase + 1), 0);
}

}  // namespace
}  // namespace kiertola::devices
