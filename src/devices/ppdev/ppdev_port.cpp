/*
 * Carries register writes and status reads to a ppdev descriptor through replaceable calls. open()
 * must claim the port and read both registers before an object exists, so a PpdevPort starts out
 * owning a claimed descriptor, and its destructor releases the claim before closing. Later
 * failures do not stop the program: the first is kept as text for the panel, and a failed status
 * read gives a fixed value.
 */
#include "devices/ppdev/ppdev_port.h"

#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>

#include "devices/state_lines.h"

namespace kiertola::devices {

namespace {

std::string reason(int error) {
    std::string text = std::strerror(error);
    if (error == ENOTTY) text += " (is it a ppdev parallel port?)";
    if (error == EACCES) text += " (the user needs to be in the group that owns it, lp on Debian)";
    return text;
}

}  // namespace

platform::ErrorOr<std::unique_ptr<PpdevPort>, DeviceError> PpdevPort::open(const std::string& path,
                                                                            PpdevCalls& calls) {
    const std::string named = "--lpt ppdev:" + path + ": ";
    const int fd = calls.open(path);
    if (fd < 0) return DeviceError{named + "cannot open " + path + ": " + reason(errno)};
    if (calls.ioctl(fd, PPCLAIM, nullptr) != 0) {
        // errno is saved first because close() may change it.
        const int error = errno;
        calls.close(fd);
        return DeviceError{named + "cannot claim " + path + ": " + reason(error)};
    }
    unsigned char data = 0;
    unsigned char control = 0;
    if (calls.ioctl(fd, PPRDATA, &data) != 0 || calls.ioctl(fd, PPRCONTROL, &control) != 0) {
        const int error = errno;
        // The claim has succeeded by this point, so it is given back before the descriptor is
        // closed.
        calls.ioctl(fd, PPRELEASE, nullptr);
        calls.close(fd);
        return DeviceError{named + "cannot read the registers of " + path + ": " + reason(error)};
    }
    std::unique_ptr<PpdevPort> port(new PpdevPort(path, calls, fd));
    port->setRegisters(data, control);
    return port;
}

PpdevPort::~PpdevPort() {
    calls_.ioctl(fd_, PPRELEASE, nullptr);
    calls_.close(fd_);
}

// The ioctl stands first in the condition, so it is still issued after an earlier fault; just the
// recording is skipped. A port that recovers therefore takes writes again, while fault() goes on
// naming the first failure.
void PpdevPort::call(unsigned long request, void* argument, const char* what) {
    if (calls_.ioctl(fd_, request, argument) == 0 || fault_) return;
    fault_ = path_ + ": " + what + " failed: " + reason(errno);
}

std::uint8_t PpdevPort::status() {
    unsigned char value = 0;
    if (calls_.ioctl(fd_, PPRSTATUS, &value) != 0) {
        if (!fault_) fault_ = path_ + ": PPRSTATUS failed: " + reason(errno);
        // The substitute is remembered too, so the panel shows what the program was given and not
        // the last good reading.
        return lastStatus_ = kStatusWhenUnreadable;
    }
    return lastStatus_ = value;
}

void PpdevPort::dataWritten(std::uint8_t value) {
    unsigned char byte = value;
    call(PPWDATA, &byte, "PPWDATA");
}

void PpdevPort::controlWritten(std::uint8_t value) {
    unsigned char byte = value;
    call(PPWCONTROL, &byte, "PPWCONTROL");
}

void PpdevPort::appendState(std::vector<std::string>& lines, std::string_view) const {
    lines.push_back("lpt_device " + path_);
    appendRegisterLines(lines);
    lines.push_back("lpt_status " + hexValue(lastStatus_, 2));
    lines.push_back("lpt_fault " + fault_.value_or("none"));
}

}  // namespace kiertola::devices
