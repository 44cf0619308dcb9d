#pragma once
// The PC clock: local date and time with hundredths, and blocking delays.

#include "platform/host.h"

namespace kiertola::platform {

class Clock {
public:
    explicit Clock(Host& host) : host_(host) {}
    LocalTime now() { return host_.localTime(); }
    // Blocks for the given milliseconds; the frontend keeps the screen live.
    void delay(int milliseconds) {
        if (milliseconds > 0) host_.delay(milliseconds);
    }

private:
    Host& host_;
};

}  // namespace kiertola::platform
