/*
 * Splits the system clock's time since the epoch into whole seconds, which localtime_r turns into
 * calendar fields, and a remainder that gives the hundredths.
 */
#include "frontends/common/local_clock.h"

#include <chrono>
#include <ctime>

namespace kiertola::frontends {

platform::LocalTime realLocalTime() {
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch = now.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count();
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    localtime_r(&whole, &local);
    // tm counts years from 1900 and months from 0; 987 ms becomes 98 hundredths.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(milliseconds / 10)};
}

}  // namespace kiertola::frontends
