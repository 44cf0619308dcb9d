/*
 * Exercises the tty serial port without hardware, by opening it on the far end of a
 * pseudo-terminal and watching from the near end. Bytes sent through the port are read back there,
 * and the line settings it made are read through the same descriptor. Frame formats a
 * pseudo-terminal can't hold are checked on a bare termios structure instead. A hang-up is
 * produced by closing the near end, after which the fault, the operator's notice and the state
 * lines are compared word for word, system error text included.
 */
#include "devices/tty/tty_port.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/device_notices.h"

namespace kiertola::devices {
namespace {

using platform::Parity;
using platform::SerialSettings;
using platform::StopBits;

// A pseudo-terminal pair: the port opens the far end, the test holds this one.
struct PseudoTerminal {
    PseudoTerminal() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        // If any step fails, far stays empty, which is what the tests assert on before they open
        // the port. ptsname returns a pointer to a buffer that a later call may overwrite, so the
        // name is copied at once.
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) far = ptsname(master);
    }
    ~PseudoTerminal() {
        // A test that hangs up closes master itself and sets it to -1; otherwise the descriptor
        // would be closed a second time here.
        if (master >= 0) close(master);
    }
    // What has arrived, waiting up to a second for the first byte.
    std::string read() {
        std::string got;
        pollfd wait{master, POLLIN, 0};
        // Once something has arrived, 50 ms of silence ends the reading, so bytes that come in
        // several pieces are still gathered into one string. With nothing sent the result is empty
        // after the full second.
        while (poll(&wait, 1, got.empty() ? 1000 : 50) > 0) {
            char buffer[64];
            // The :: is needed: inside this struct a plain read would name the member function.
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }
    int master = -1;
    std::string far;
};

// The line speed is 115200 divided by the divisor: 12 gives 9600 bit/s, 96 gives 1200 and 384
// gives 300.
SerialSettings settingsOf(std::uint16_t divisor, int dataBits, Parity parity, StopBits stopBits) {
    SerialSettings settings;
    settings.divisor = divisor;
    settings.dataBits = dataBits;
    settings.parity = parity;
    settings.stopBits = stopBits;
    return settings;
}

TEST(TtyPort, TheUartSettingsReachTheOtherEndAndTheBytesGoAsTheyStand) {
    PseudoTerminal pty;
    ASSERT_FALSE(pty.far.empty());
    auto opened = TtyPort::open(pty.far);
    ASSERT_FALSE(opened.isError()) << opened.error().message;
    TtyPort& port = **opened;
    port.configure(settingsOf(12, 8, Parity::None, StopBits::One));
    for (const std::uint8_t byte : {0xFE, 0xFE, 0x0A, 0x0D, 0x00, 0xFD}) {
        EXPECT_TRUE(port.transmitterReady());
        port.send(byte);
    }
    // The length is given because of the zero byte: without it the expected string would end after
    // four bytes.
    EXPECT_EQ(pty.read(), std::string("\xFE\xFE\x0A\x0D\x00\xFD", 6));  // raw: no line ends added or changed
    termios other{};
    // On Linux both ends of the pair share one termios, so asking the near end shows what the port
    // set at the far one.
    ASSERT_EQ(tcgetattr(pty.master, &other), 0);
    EXPECT_EQ(cfgetospeed(&other), B9600);
    EXPECT_EQ(other.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    port.configure(settingsOf(96, 8, Parity::None, StopBits::One));
    ASSERT_EQ(tcgetattr(pty.master, &other), 0);
    EXPECT_EQ(cfgetospeed(&other), B1200);
    EXPECT_FALSE(port.fault());
    std::vector<std::string> lines;
    port.appendState(lines, "com1");
    EXPECT_EQ(lines, (std::vector<std::string>{"com1_settings 1200 8N1", "com1_bytes fe fe 0a 0d 00 fd",
                                               "com1_device tty:" + pty.far}));
}

TEST(TtyPort, CharacterSizeParityAndStopBitsAsTheLineControlHasThem) {
    // (A pseudo-terminal keeps eight bits and no parity whatever it is told,
    // so these are checked on the settings themselves.)
    const struct {
        SerialSettings settings;
        tcflag_t bits;
        // For divisor 7, 19200 is 2743 away from 16457 and 9600 is 6857 away, so B19200 is
        // expected.
        speed_t speed;
    } cases[] = {
        {settingsOf(12, 8, Parity::None, StopBits::One), CS8, B9600},
        {settingsOf(96, 7, Parity::Even, StopBits::Two), CS7 | PARENB | CSTOPB, B1200},
        {settingsOf(384, 7, Parity::Odd, StopBits::One), CS7 | PARENB | PARODD, B300},
        {settingsOf(48, 6, Parity::Mark, StopBits::One), CS6 | PARENB | PARODD | CMSPAR, B2400},
        {settingsOf(24, 5, Parity::Space, StopBits::OneAndHalf), CS5 | PARENB | CMSPAR | CSTOPB, B4800},
        {settingsOf(7, 8, Parity::None, StopBits::One), CS8, B19200},  // 16457 bit/s: the nearest speed
        {settingsOf(1, 8, Parity::None, StopBits::One), CS8, B115200},
        {settingsOf(0, 8, Parity::None, StopBits::One), CS8, B38400},  // no divisor yet: the speed stays
    };
    for (const auto& c : cases) {
        termios t{};
        cfmakeraw(&t);
        // Flow control and 38400 bit/s are set beforehand so that the checks can tell what is
        // changed: CRTSCTS is in the mask but in no expected value, so it must be cleared, while
        // B38400 must survive divisor 0.
        t.c_cflag |= CRTSCTS;
        cfsetospeed(&t, B38400);
        applySerialSettings(t, c.settings);
        constexpr tcflag_t kFrame = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;
        EXPECT_EQ(t.c_cflag & kFrame, c.bits) << c.settings.divisor;
        // The structure began as zeros and cfmakeraw does not set CLOCAL, so the flag can only
        // come from applySerialSettings.
        EXPECT_TRUE(t.c_cflag & CLOCAL);
        EXPECT_EQ(cfgetospeed(&t), c.speed) << c.settings.divisor;
        EXPECT_EQ(cfgetispeed(&t), c.speed) << c.settings.divisor;
    }
}

TEST(TtyPort, APortThatCannotBeOpenedSaysWhichAndWhy) {
    auto missing = TtyPort::open("/nonexistent/ttyUSB9");
    ASSERT_TRUE(missing.isError());
    EXPECT_EQ(missing.error().message, "cannot open /nonexistent/ttyUSB9: No such file or directory");
    // This one does open, but it refuses terminal calls, so the failure comes from a later step
    // and has its own wording.
    auto notSerial = TtyPort::open("/dev/null");
    ASSERT_TRUE(notSerial.isError());
    EXPECT_EQ(notSerial.error().message, "/dev/null is not a serial port (Inappropriate ioctl for device)");
}

// The other side hangs up: the port tells the operator once, at once, counts
// only the bytes it took, and answers every later call at once (the
// program, which never checks its port, goes on).
TEST(TtyPort, ALineThatHangsUpIsToldOnceAndOnlyTheBytesItTookCount) {
    PseudoTerminal pty;
    ASSERT_FALSE(pty.far.empty());
    auto opened = TtyPort::open(pty.far);
    ASSERT_FALSE(opened.isError()) << opened.error().message;
    TtyPort& port = **opened;
    platform::DeviceNotices notices;
    port.tellOperatorThrough(notices, "COM2");
    port.configure(settingsOf(12, 8, Parity::None, StopBits::One));
    for (const std::uint8_t byte : {0xFE, 0xFE, 0x60}) port.send(byte);
    EXPECT_EQ(pty.read(), "\xFE\xFE\x60");
    EXPECT_EQ(notices.latest().number, 0u);
    // With the near end closed, writes to the far end fail with an input/output error.
    close(pty.master);
    pty.master = -1;
    for (const std::uint8_t byte : {0xE0, 0x05, 0xFD}) {
        EXPECT_TRUE(port.transmitterReady());
        port.send(byte);
    }
    port.configure(settingsOf(96, 8, Parity::None, StopBits::One));
    const platform::DeviceNotice told = notices.latest();
    EXPECT_EQ(told.number, 1u);  // once
    EXPECT_TRUE(told.trouble);
    EXPECT_EQ(told.text, platform::toCp437("COM2: sarjalinja ei toimi (Input/output error), tavuja ei lähetetä: " +
                                           pty.far));
    ASSERT_TRUE(port.fault());
    EXPECT_EQ(*port.fault(), pty.far + ": writing: Input/output error");
    std::vector<std::string> lines;
    port.appendState(lines, "com2");
    // The settings of after the hang-up never reached the port either.
    EXPECT_EQ(lines, (std::vector<std::string>{"com2_settings 9600 8N1", "com2_bytes fe fe 60",
                                               "com2_device tty:" + pty.far,
                                               "com2_fault " + pty.far + ": writing: Input/output error"}));
}

// A failure before the notices were given is told as soon as they are.
TEST(TtyPort, AFailureBeforeTheNoticesWereGivenIsToldWhenTheyAre) {
    PseudoTerminal pty;
    ASSERT_FALSE(pty.far.empty());
    auto opened = TtyPort::open(pty.far);
    ASSERT_FALSE(opened.isError()) << opened.error().message;
    close(pty.master);
    pty.master = -1;
    (*opened)->send(0x41);
    platform::DeviceNotices notices;
    (*opened)->tellOperatorThrough(notices, "COM1");
    EXPECT_EQ(notices.latest().number, 1u);
    // rfind with position 0 tests for a prefix, leaving the reason in the parentheses open.
    EXPECT_EQ(notices.latest().text.rfind("COM1: sarjalinja ei toimi (", 0), 0u);
}

TEST(TtyPort, ThePortKeepsTheLastSettingsWhenTheRunEnds) {
    PseudoTerminal pty;
    ASSERT_FALSE(pty.far.empty());
    {
        // The inner block ends the port's life before the settings are read. The near end stays
        // open, which keeps the pair and its termios available: 300 bit/s must still be there.
        auto opened = TtyPort::open(pty.far);
        ASSERT_FALSE(opened.isError());
        (*opened)->configure(settingsOf(384, 8, Parity::None, StopBits::One));
    }
    termios after{};
    ASSERT_EQ(tcgetattr(pty.master, &after), 0);
    EXPECT_EQ(cfgetospeed(&after), B300);
}

}  // namespace
}  // namespace kiertola::devices
