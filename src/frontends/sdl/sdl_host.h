#pragma once
// The window frontend: the PC's screen in a resizable window at the largest
// whole-number scale that fits (text mode 640 x 400, graphics 640 x 480, black
// borders around), its keys from the window, the speaker as a square wave.
// Closing the window ends the program as F10 does (code 0).

#include <SDL.h>

#include <memory>
#include <string>
#include <variant>

#include "frontends/common/interactive_host.h"
#include "frontends/common/screen_image.h"
#include "frontends/sdl/display_wait.h"
#include "frontends/sdl/screen_tiles.h"
#include "frontends/sdl/square_wave.h"

namespace kiertola::frontends::sdl {

struct SdlOptions {
    bool vga = true;
    // Only a window on a display server (X11, Wayland) will do, not the
    // console's framebuffer: the automatic choice of frontend.
    bool displayServerOnly = false;
};

class SdlHost : public InteractiveHost {
public:
    // The window, or why there is none (no display, SDL cannot start).
    static std::variant<std::unique_ptr<SdlHost>, std::string> open(const SdlOptions& options);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    void sound(int hertz) override;
    void noSound() override;
    void bell() override;
    bool vgaPresent() const override { return options_.vga; }
    void close() override;

    // The window's picture as it is now (empty when there is none).
    RgbImage screenshot();
    // Whether the speaker reaches a sound device.
    bool hasSound() const { return soundAvailable_; }
    SDL_Window* window() const { return window_; }

protected:
    void takeInput(MonotonicTime until) override;
    bool present(MonotonicTime now) override;
    MonotonicTime nextSelfChange(MonotonicTime now) const override;

private:
    SdlHost(const SdlOptions& options, SDL_Window* window);
    void openAudio();
    bool openAudioDevice();
    void closeAudioDevice();
    void startAudio();
    void closeAudioWhenSilent(MonotonicTime now);
    void handle(const SDL_Event& event);
    BlinkPhase blinkPhaseAt(MonotonicTime now) const;
    void layOut();
    void paintTiles(SDL_Surface* surface, const std::vector<Tile>& tiles);
    void paintTile(SDL_Surface* surface, const Tile& tile);

    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    DisplayWait displayWait_;
    MonotonicTime lastPump_{};
    SDL_AudioDeviceID audio_ = 0;  // open while there is something to hear
    bool soundAvailable_ = false;
    SquareWave wave_;
    bool playing_ = false;         // a tone is on
    MonotonicTime silentSince_{};  // the end of the last tone or bell
    ScreenTiles tiles_;
    MonotonicTime blinkEpoch_;

    // What the window shows.
    ShownState shown_;
    BlinkPhase shownPhase_;
    bool windowChanged_ = true;  // resized or uncovered: paint it all
    int scale_ = 1;
    int originX_ = 0;  // window pixels of the screen's top-left corner
    int originY_ = 0;
};

}  // namespace kiertola::frontends::sdl
