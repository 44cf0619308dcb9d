#pragma once
// A real parallel port through Linux ppdev (/dev/parportN): the program's
// register writes and reads at the port's addresses become the ppdev calls
// for the same registers. ppdev gives and takes the registers' own values, as
// the PC's port holds them (BUSY read inverted, STROBE, AUTOFEED and SELECT IN
// written inverted to their pins), so nothing is translated: the program's
// bits reach the same pins as on the PC.
//
//   data     write: PPWDATA             read: the value last written
//   status   read: PPRSTATUS
//   control  write: PPWCONTROL (bits 0-3; ppdev keeps 4-7, the direction and
//            interrupt bits, to itself)   read: the value last written
//
// The port is claimed while the device lives and released when it goes;
// nothing is written to it then. The registers start as ppdev finds them.

#include <memory>
#include <optional>
#include <string>

#include "devices/device_error.h"
#include "devices/parallel_port.h"
#include "devices/ppdev/ppdev_calls.h"
#include "platform/error_or.h"

namespace kiertola::devices {

class PpdevPort final : public ParallelPortDevice {
public:
    // Opens and claims the port, or says why it cannot.
    static platform::ErrorOr<std::unique_ptr<PpdevPort>, DeviceError> open(const std::string& path,
                                                                             PpdevCalls& calls = systemPpdevCalls());
    ~PpdevPort() override;

    // The first call that failed since the port was claimed, if any.
    const std::optional<std::string>& fault() const { return fault_; }

    void appendState(std::vector<std::string>& lines, std::string_view name) const override;

    // What a status read gives when ppdev cannot read the port: manual mode,
    // not ready, comparator low, so that nothing is commanded.
    static constexpr std::uint8_t kStatusWhenUnreadable = 0x08;

protected:
    std::uint8_t status() override;
    void dataWritten(std::uint8_t value) override;
    void controlWritten(std::uint8_t value) override;

private:
    PpdevPort(std::string path, PpdevCalls& calls, int fd) : path_(std::move(path)), calls_(calls), fd_(fd) {}
    void call(unsigned long request, void* argument, const char* what);

    std::string path_;
    PpdevCalls& calls_;
    int fd_;
    std::uint8_t lastStatus_ = kStatusWhenUnreadable;
    std::optional<std::string> fault_;
};

}  // namespace kiertola::devices
