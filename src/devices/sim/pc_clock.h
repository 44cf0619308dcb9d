#pragma once
// The PC's clock as the simulated devices keep time: milliseconds that run
// with the local date and time the frontend gives (virtual in headless runs).

#include "devices/sim/interface_unit.h"

namespace kiertola::platform {
class Clock;
}

namespace kiertola::devices::sim {

// Milliseconds since 1970-01-01 of the clock's local date and time; the
// clock must outlive the result.
MillisecondClock pcClockMilliseconds(platform::Clock& clock);

}  // namespace kiertola::devices::sim
