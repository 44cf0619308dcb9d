#pragma once
// What the devices on the ports keep of the PC's surroundings: the time (on
// the clock the program's delays run by, so virtual in a headless run) and a
// way to tell the run's log what they did.

#include <cstdint>
#include <functional>
#include <string_view>

namespace kiertola::devices {

// Milliseconds of some steady clock; an empty one stands still at 0.
using MillisecondClock = std::function<std::int64_t()>;
// A line for the run's log, such as "com1 byte 0x41".
using DeviceNote = std::function<void(std::string_view)>;

}  // namespace kiertola::devices
