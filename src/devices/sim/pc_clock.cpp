/*
 * Turns the clock's calendar fields into a single millisecond count, read anew at each call. The
 * returned function holds a reference to the clock, not a copy.
 */
#include "devices/sim/pc_clock.h"

#include <chrono>

#include "platform/clock.h"

namespace kiertola::devices::sim {

MillisecondClock pcClockMilliseconds(platform::Clock& clock) {
    return [&clock] {
        using namespace std::chrono;
        const platform::LocalTime now = clock.now();
        const sys_days day{year{now.year} / month{static_cast<unsigned>(now.month)} / static_cast<unsigned>(now.day)};
        // Time moves in steps of 10 ms: 37 hundredths give 370 ms.
        const auto sinceMidnight = hours{now.hour} + minutes{now.minute} + seconds{now.second} +
                                   milliseconds{now.hundredths * 10};
        return duration_cast<milliseconds>(day.time_since_epoch() + sinceMidnight).count();
    };
}

}  // namespace kiertola::devices::sim
