#pragma once
// The machine's real local date and time, as the PC clock shows it.

#include "platform/host.h"

namespace kiertola::frontends {

// Now, in the local time zone, with hundredths of a second.
platform::LocalTime realLocalTime();

}  // namespace kiertola::frontends
