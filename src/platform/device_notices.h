#pragma once
// What the devices on the ports have to tell the operator while the program
// runs: a rotator controller that no longer answers, and when it answers
// again; a serial line that hung up. A device may post from any of its threads; the program shows the
// latest notice on the tracking screen.

#include <cstdint>
#include <mutex>
#include <string>

namespace kiertola::platform {

struct DeviceNotice {
    std::uint64_t number = 0;  // 0: nothing was ever posted; every post counts one up
    std::string text;          // CP437; empty: nothing to tell any more
    bool trouble = false;      // something no longer works (rather than works again)
};

class DeviceNotices {
public:
    void post(std::string cp437, bool trouble);
    DeviceNotice latest() const;

private:
    mutable std::mutex mutex_;
    DeviceNotice latest_;
};

}  // namespace kiertola::platform
