#include "frontends/sdl/sdl_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "frontends/sdl/sdl_keys.h"
#include "frontends/sdl/sound_library.h"
#include "platform/pc.h"

namespace kiertola::frontends::sdl {

namespace {

constexpr int kSampleRate = 48000;
constexpr int kAudioBufferSamples = 512;  // about 11 ms: a tone starts and stops on time
// VGA blinking: text every 32 frames of 70 Hz, the cursor twice as fast.
constexpr auto kTextBlinkHalfPeriod = std::chrono::microseconds(228'300);
constexpr auto kCursorBlinkHalfPeriod = std::chrono::microseconds(114'150);
// Waiting for a key with nothing blinking still looks up now and then.
constexpr auto kLongestKeyWait = std::chrono::milliseconds(500);
// SDL resets the screen saver when it pumps its events, at most every 30 s:
// a station's screen stays on while it tracks.
constexpr auto kLongestWithoutPumping = std::chrono::seconds(10);

void fillAudio(void* wave, Uint8* stream, int bytes) {
    static_cast<SquareWave*>(wave)->fill(
        std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2));
}

// The largest whole-number scale at which the screen fits the desktop.
int initialScale() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    const int byWidth = usable.w / platform::kGraphicsWidth;
    const int byHeight = (usable.h - 40) / platform::kGraphicsHeight;  // room for the title bar
    return std::clamp(std::min(byWidth, byHeight), 1, 3);
}

// SDL falls back to drivers that show nobody anything (offscreen, dummy) when
// no display answers; such a window is no window, unless asked for by name
// in SDL_VIDEODRIVER. The automatic choice takes a display server only, never
// the console's framebuffer.
std::optional<std::string> refusedDriver(const SdlOptions& options) {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named && *named) return std::nullopt;
    if (options.displayServerOnly && driver != "x11" && driver != "wayland")
        return "no window: no display server (SDL found only '" + driver + "')";
    if (driver == "offscreen" || driver == "dummy") return "no window: no display (SDL found only '" + driver + "')";
    return std::nullopt;
}

}  // namespace

std::variant<std::unique_ptr<SdlHost>, std::string> SdlHost::open(const SdlOptions& options) {
    // The window's own framebuffer (shared memory with the X server) rather
    // than an OpenGL texture: only the changed cells are copied to it, and no
    // GL driver is loaded to find out which would be faster.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no window: ") + SDL_GetError();
    if (auto refusal = refusedDriver(options)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return *refusal;
    }
    const int scale = initialScale();
    SDL_Window* window = SDL_CreateWindow("Kiertola", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          platform::kGraphicsWidth * scale, platform::kGraphicsHeight * scale,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::string error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return error;
    }
    SDL_SetWindowMinimumSize(window, platform::kGraphicsWidth, platform::kGraphicsHeight);
    return std::unique_ptr<SdlHost>(new SdlHost(options, window));
}

SdlHost::SdlHost(const SdlOptions& options, SDL_Window* window)
    : options_(options), window_(window), displayWait_(window), wave_(kSampleRate), blinkEpoch_(MonotonicClock::now()) {
    SDL_StartTextInput();
    openAudio();
}

SdlHost::~SdlHost() { close(); }

// Whether there is a sound device is found out at once, and said in one
// line when there is none; the device itself is open only while there is
// something to hear (and a while after): SDL's sound thread runs all the
// time an open device is paused.
void SdlHost::openAudio() {
    quietSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "kiertola: no sound: %s\n", SDL_GetError());
        return;
    }
    if (!openAudioDevice()) {
        std::fprintf(stderr, "kiertola: no sound: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    soundAvailable_ = true;
    closeAudioDevice();
}

bool SdlHost::openAudioDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kAudioBufferSamples;
    wanted.callback = fillAudio;
    wanted.userdata = &wave_;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    return audio_ != 0;
}

void SdlHost::closeAudioDevice() {
    if (audio_ == 0) return;
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
}

void SdlHost::close() {
    closeAudioDevice();
    if (soundAvailable_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        soundAvailable_ = false;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
}

void SdlHost::sound(int hertz) {
    wave_.setFrequency(hertz);
    playing_ = hertz > 0;
    if (playing_) startAudio();
    silentSince_ = MonotonicClock::now();
}

void SdlHost::noSound() {
    wave_.setFrequency(0);
    playing_ = false;
    silentSince_ = MonotonicClock::now();
}

void SdlHost::bell() {
    wave_.ring();
    silentSince_ = MonotonicClock::now() + std::chrono::milliseconds(kBellMilliseconds);
    startAudio();
}

void SdlHost::startAudio() {
    if (!soundAvailable_) return;
    if (audio_ == 0 && !openAudioDevice()) {
        std::fprintf(stderr, "kiertola: no sound any more: %s\n", SDL_GetError());
        soundAvailable_ = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(audio_, 0);
}

void SdlHost::closeAudioWhenSilent(MonotonicTime now) {
    // Tones come in bursts (tuning pulses, alarms): the device stays open
    // between them.
    constexpr auto kSilenceBeforeClosing = std::chrono::seconds(10);
    if (audio_ == 0 || playing_ || now < silentSince_ + kSilenceBeforeClosing) return;
    closeAudioDevice();
}

// ---------------------------------------------------------------- input

void SdlHost::takeInput(MonotonicTime until) {
    const bool sent = displayWait_.wait(until);
    const MonotonicTime now = MonotonicClock::now();
    // SDL keeps the screen saver away while it pumps its events now and then.
    if (!sent && now < lastPump_ + kLongestWithoutPumping) return;
    lastPump_ = now;
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
}

void SdlHost::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        requestEnd(0);
        break;
    case SDL_KEYDOWN:
        if (const auto key = keyOfKeyPress(event.key.keysym)) keyArrived(*key);
        break;
    case SDL_TEXTINPUT:
        for (const platform::Key& key : keysOfText(event.text.text)) keyArrived(key);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED)
            windowChanged_ = true;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- output

BlinkPhase SdlHost::blinkPhaseAt(MonotonicTime now) const {
    const auto since = now - blinkEpoch_;
    return BlinkPhase{(since / kTextBlinkHalfPeriod) % 2 == 0, (since / kCursorBlinkHalfPeriod) % 2 == 0};
}

MonotonicTime SdlHost::nextSelfChange(MonotonicTime now) const {
    if (!tiles_.hasBlinking()) return now + kLongestKeyWait;
    const auto since = now - blinkEpoch_;
    const auto periods = since / kCursorBlinkHalfPeriod + 1;
    return blinkEpoch_ + periods * kCursorBlinkHalfPeriod;
}

void SdlHost::layOut() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const int screenHeight = tiles_.height();
    scale_ = std::max(1, std::min(width / platform::kGraphicsWidth, height / screenHeight));
    originX_ = (width - platform::kGraphicsWidth * scale_) / 2;
    originY_ = (height - screenHeight * scale_) / 2;
}

bool SdlHost::present(MonotonicTime now) {
    if (!window_) return false;
    closeAudioWhenSilent(now);
    const BlinkPhase phase = blinkPhaseAt(now);
    const platform::Video& video = pc_->video;
    const bool blinkChanged = tiles_.hasBlinking() && phase != shownPhase_;
    const ShownState state = shownStateOf(video);
    if (state == shown_ && !blinkChanged && !windowChanged_) return false;
    const int heightBefore = tiles_.height();
    if (windowChanged_) tiles_.forget();
    const std::vector<Tile>& changed = tiles_.update(video, phase);
    shown_ = state;
    shownPhase_ = phase;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return true;
    if (windowChanged_ || tiles_.height() != heightBefore) {
        layOut();
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    if (changed.empty()) return true;
    paintTiles(surface, changed);
    if (windowChanged_ || tiles_.height() != heightBefore) {
        SDL_UpdateWindowSurface(window_);
    } else {
        std::vector<SDL_Rect> rects;
        rects.reserve(changed.size());
        for (const Tile& tile : changed)
            rects.push_back(SDL_Rect{originX_ + tile.column * kTileWidth * scale_, originY_ + tile.row * kTileHeight * scale_,
                                     kTileWidth * scale_, kTileHeight * scale_});
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }
    windowChanged_ = false;
    return true;
}

void SdlHost::paintTiles(SDL_Surface* surface, const std::vector<Tile>& tiles) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (const Tile& tile : tiles) paintTile(surface, tile);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void SdlHost::paintTile(SDL_Surface* surface, const Tile& tile) {
    std::array<Uint32, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t rgb = platform::kVgaPalette[i];
        colours[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                                static_cast<Uint8>(rgb));
    }
    const int left = tile.column * kTileWidth;
    const int top = tile.row * kTileHeight;
    for (int y = 0; y < kTileHeight; ++y) {
        for (int x = 0; x < kTileWidth; ++x) {
            const Uint32 colour = colours[tiles_.at(left + x, top + y)];
            const int windowX = originX_ + (left + x) * scale_;
            const int windowY = originY_ + (top + y) * scale_;
            if (surface->format->BytesPerPixel != 4) {
                SDL_Rect block{windowX, windowY, scale_, scale_};
                SDL_FillRect(surface, &block, colour);
                continue;
            }
            for (int dy = 0; dy < scale_; ++dy) {
                if (windowY + dy < 0 || windowY + dy >= surface->h) continue;
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                      static_cast<std::ptrdiff_t>(windowY + dy) * surface->pitch);
                for (int dx = 0; dx < scale_; ++dx)
                    if (windowX + dx >= 0 && windowX + dx < surface->w) row[windowX + dx] = colour;
            }
        }
    }
}

RgbImage SdlHost::screenshot() {
    RgbImage image;
    SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    SDL_Surface* converted = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    if (!converted) return image;
    image.width = converted->w;
    image.height = converted->h;
    image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
    SDL_LockSurface(converted);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(converted->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * converted->pitch);
        for (int x = 0; x < image.width; ++x)
            image.pixels[static_cast<std::size_t>(y * image.width + x)] = row[x] & 0xFFFFFF;
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return image;
}

}  // namespace kiertola::frontends::sdl
