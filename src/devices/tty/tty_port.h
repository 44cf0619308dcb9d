#pragma once
// A real serial port through Linux termios (/dev/ttyS0, /dev/ttyUSB0): what
// the program programs into the UART's registers becomes the port's
// settings, and every byte it writes to the transmit register is written to
// the port.
//
//   divisor        the speed nearest 115200 / divisor (9600 for 12)
//   line control   character size, parity (odd, even, mark, space), stop bits
//   transmit       write(2), one byte
//   line status    "transmitter empty" once the port's output queue is
//                  empty; with bytes still queued, tcdrain(2) waits for them
//                  first, so the program's status reads never spin
//
// The port is opened raw (no line discipline between the program's bytes and
// the wire, no modem-line waits). It keeps the last settings the program gave
// it when the run ends: the station programs its port anew at every send and
// never resets it. A port that fails later (a line that hangs up: a USB
// adapter pulled out, the other side of a pseudo-terminal closed) keeps its
// first failure for the end of the run and tells the operator at once,
// through the device notices, when it was given them; only the bytes the
// port took count as sent. The program, which never checks its serial port,
// goes on. Only the settings the port took count as given.

#include <memory>
#include <optional>
#include <string>
#include <termios.h>

#include "devices/device_error.h"
#include "devices/serial_device.h"
#include "devices/serial_record.h"
#include "platform/device_notices.h"
#include "platform/error_or.h"

namespace kiertola::devices {

class TtyPort final : public SerialDevice {
public:
    // Opens the port, or says why it cannot (the message names the path).
    static platform::ErrorOr<std::unique_ptr<TtyPort>, DeviceError> open(const std::string& path,
                                                                          MillisecondClock clock = {},
                                                                          DeviceNote note = {});
    ~TtyPort() override;
    TtyPort(const TtyPort&) = delete;
    TtyPort& operator=(const TtyPort&) = delete;

    void configure(const platform::SerialSettings& settings) override;
    void send(std::uint8_t byte) override;
    bool transmitterReady() const override;

    // The notices the port tells its failure through, and the port's name
    // there ("COM1"). A failure that came before is told at once.
    void tellOperatorThrough(platform::DeviceNotices& notices, std::string portName);

    const std::string& path() const { return path_; }
    SerialRecord& record() { return record_; }
    const SerialRecord& record() const { return record_; }
    // The first call that failed, if any.
    const std::optional<std::string>& fault() const { return fault_; }

    // The settings and bytes as a simulated transceiver shows them, then
    // "<name>_device tty:PATH" and, after a failure, "<name>_fault ...".
    void appendState(std::vector<std::string>& lines, std::string_view name) const override;

private:
    TtyPort(int fd, std::string path, MillisecondClock clock, DeviceNote note);
    void failed(const std::string& what);
    void tellFault();

    int fd_;
    std::string path_;
    SerialRecord record_;
    std::optional<std::string> fault_;
    std::string faultReason_;  // strerror of the first failure
    platform::DeviceNotices* notices_ = nullptr;
    std::string portName_;
};

// The termios speed nearest a UART divisor's bit rate (B9600 for 12); the
// speed in `fallback` for divisor 0, which sets none.
speed_t ttySpeedFor(std::uint16_t divisor, speed_t fallback);
// The settings applied to a raw termios.
void applySerialSettings(termios& t, const platform::SerialSettings& settings);

}  // namespace kiertola::devices
