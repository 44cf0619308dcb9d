#include "frontends/sdl/display_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <climits>

namespace kiertola::frontends::sdl {

namespace {

int millisecondsUntil(std::chrono::steady_clock::time_point until) {
    // Rounded up: one wake-up, at or just after `until`.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

}  // namespace

DisplayWait::DisplayWait(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
        descriptor_ = ConnectionNumber(info.info.x11.display);
    }
#else
    (void)window;
#endif
}

bool DisplayWait::wait(std::chrono::steady_clock::time_point until) {
    // Events pushed into SDL's queue, by SDL itself or a test, wait there.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    const int milliseconds = millisecondsUntil(until);
#if defined(SDL_VIDEO_DRIVER_X11)
    if (display_) {
        auto* display = static_cast<Display*>(display_);
        // What SDL sent is out already: its window updates end in XSync, its pumping flushes.
        if (XEventsQueued(display, QueuedAlready) > 0 || milliseconds == 0) return true;
        pollfd connection{descriptor_, POLLIN, 0};
        // Interrupted by a signal (Ctrl+C, SIGTERM): SDL turns it into a quit event.
        return poll(&connection, 1, milliseconds) != 0;
    }
#endif
    if (milliseconds > 0) SDL_WaitEventTimeout(nullptr, milliseconds);
    return true;
}

}  // namespace kiertola::frontends::sdl
