#pragma once
// Waiting for what the window's display sends. On X11 the wait is on the
// display connection itself: a wake-up that brings nothing (a tracking step
// falling due) costs one poll() and no round of SDL's event pumping, which
// reads the connection many times over. Elsewhere SDL waits for its events.

#include <SDL.h>

#include <chrono>

namespace kiertola::frontends::sdl {

class DisplayWait {
public:
    explicit DisplayWait(SDL_Window* window);

    // Waits until the display may have sent something, or until `until`.
    // True when SDL's events should be looked at.
    bool wait(std::chrono::steady_clock::time_point until);

private:
    void* display_ = nullptr;  // the X11 Display, when the window is on one
    int descriptor_ = -1;      // its connection
};

}  // namespace kiertola::frontends::sdl
