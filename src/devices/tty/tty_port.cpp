/*
 * Drives a Linux serial port through termios: open gives a raw, blocking descriptor, configure
 * maps UART settings onto it, send writes one byte and transmitterReady waits out the output
 * queue. A failing call in configure or send ends in failed, which keeps the first failure and
 * posts it to the operator; the caller gets no error back. Settings and bytes enter the record
 * only after their system call succeeded.
 */
#include "devices/tty/tty_port.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "devices/state_lines.h"
#include "platform/cp437.h"

namespace kiertola::devices {

namespace {

struct Speed {
    int baud;
    speed_t code;
};

constexpr std::array<Speed, 17> kSpeeds = {{
    {50, B50},     {75, B75},     {110, B110},   {134, B134},     {150, B150},     {200, B200},
    {300, B300},   {600, B600},   {1200, B1200}, {1800, B1800},   {2400, B2400},   {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
}};

std::string reason() { return std::strerror(errno); }

tcflag_t characterSize(int dataBits) {
    switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    // 8 data bits, and also whatever lies outside 5 to 7.
    default: return CS8;
    }
}

}  // namespace

// Compares speeds by ratio, not by difference. Divisor 4 gives 28800 baud, 9600 away from both
// 19200 and 38400; the ratios are 1.5 and 1.33, so B38400 is chosen. Divisor 0 returns early,
// before the division.
speed_t ttySpeedFor(std::uint16_t divisor, speed_t fallback) {
    if (divisor == 0) return fallback;
    const double baud = static_cast<double>(platform::SerialSettings::kUartClock) / divisor;
    const Speed* nearest = &kSpeeds.front();
    for (const Speed& speed : kSpeeds)
        if (std::fabs(std::log(speed.baud / baud)) < std::fabs(std::log(nearest->baud / baud))) nearest = &speed;
    return nearest->code;
}

void applySerialSettings(termios& t, const platform::SerialSettings& settings) {
    // The termios still holds the previous settings, so the old size, parity and stop bits must be
    // cleared before new ones are or-ed in.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= characterSize(settings.dataBits) | CLOCAL | CREAD;
    switch (settings.parity) {
    case platform::Parity::None: break;
    case platform::Parity::Odd: t.c_cflag |= PARENB | PARODD; break;
    case platform::Parity::Even: t.c_cflag |= PARENB; break;
    // With CMSPAR the parity bit is constant: PARODD makes it 1 (mark), without PARODD it is 0
    // (space).
    case platform::Parity::Mark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case platform::Parity::Space: t.c_cflag |= PARENB | CMSPAR; break;
    }
    // termios has no flag for 1.5 stop bits, so they are set like 2.
    if (settings.stopBits != platform::StopBits::One) t.c_cflag |= CSTOPB;
    const speed_t speed = ttySpeedFor(settings.divisor, cfgetospeed(&t));
    cfsetospeed(&t, speed);
    cfsetispeed(&t, speed);
}

platform::ErrorOr<std::unique_ptr<TtyPort>, DeviceError> TtyPort::open(const std::string& path, MillisecondClock clock,
                                                                        DeviceNote note) {
    // Without O_NONBLOCK the open could wait for the modem's carrier.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return DeviceError{"cannot open " + path + ": " + reason()};
    termios found{};
    if (!isatty(fd) || tcgetattr(fd, &found) != 0) {
        // Taken before close, which may overwrite errno.
        const std::string why = reason();
        ::close(fd);
        return DeviceError{path + " is not a serial port (" + why + ")"};
    }
    termios raw = found;
    cfmakeraw(&raw);
    raw.c_cflag |= CLOCAL | CREAD;
    // With hardware flow control on, output could wait for a CTS that never comes.
    raw.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    const int flags = fcntl(fd, F_GETFL);
    // O_NONBLOCK was for the open only; with it off, a write waits for room in a full queue
    // instead of failing with EAGAIN.
    if (tcsetattr(fd, TCSANOW, &raw) != 0 || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const std::string why = reason();
        ::close(fd);
        return DeviceError{"cannot set up " + path + ": " + why};
    }
    // The constructor is private, out of make_unique's reach. From here the object owns the
    // descriptor and its destructor closes it.
    return std::unique_ptr<TtyPort>(new TtyPort(fd, path, std::move(clock), std::move(note)));
}

TtyPort::TtyPort(int fd, std::string path, MillisecondClock clock, DeviceNote note)
    : fd_(fd), path_(std::move(path)), record_(std::move(clock), std::move(note)) {}

TtyPort::~TtyPort() { ::close(fd_); }

void TtyPort::failed(const std::string& what) {
    // Later failures stop here, so a dead line does not post a notice for every byte.
    if (fault_) return;
    faultReason_ = reason();
    fault_ = path_ + ": " + what + ": " + faultReason_;
    tellFault();
}

void TtyPort::tellOperatorThrough(platform::DeviceNotices& notices, std::string portName) {
    notices_ = &notices;
    portName_ = std::move(portName);
    if (fault_) tellFault();
}

// On the tracking screen's notice row: "COM1: sarjalinja ei toimi
// (Input/output error), tavuja ei lähetetä: /dev/ttyUSB0".
void TtyPort::tellFault() {
    if (!notices_) return;
    notices_->post(platform::toCp437(portName_ + ": sarjalinja ei toimi (" + faultReason_ +
                                     "), tavuja ei lähetetä: " + path_),
                   true);
}

void TtyPort::configure(const platform::SerialSettings& settings) {
    termios t{};
    if (tcgetattr(fd_, &t) != 0) return failed("reading its settings");
    applySerialSettings(t, settings);
    // TCSADRAIN lets bytes already queued leave at the old settings before the new ones apply.
    if (tcsetattr(fd_, TCSADRAIN, &t) != 0) return failed("setting " + settingsText(settings));
    record_.configured(settings);  // only what the port took
}

void TtyPort::send(std::uint8_t byte) {
    for (;;) {
        const ssize_t written = ::write(fd_, &byte, 1);
        if (written == 1) {
            record_.sent(byte);  // only what the port took
            return;
        }
        // A signal came before the byte was taken, so writing it again cannot send it twice.
        if (written < 0 && errno == EINTR) continue;
        return failed("writing");
    }
}

// Never answers false: it blocks instead, about 1 ms for one byte at 9600 8N1 (10 bits). Failures
// here are not kept as the fault.
bool TtyPort::transmitterReady() const {
    int queued = 0;
    if (ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued == 0) return true;
    // Still sending: wait for the line without spinning. A port that cannot
    // say goes on as if empty, as the program does after its status reads.
    while (tcdrain(fd_) != 0 && errno == EINTR) {
    }
    return true;
}

void TtyPort::appendState(std::vector<std::string>& lines, std::string_view name) const {
    record_.appendState(lines, name);
    lines.push_back(stateLine(name, "device", "tty:" + path_));
    if (fault_) lines.push_back(stateLine(name, "fault", *fault_));
}

}  // namespace kiertola::devices
