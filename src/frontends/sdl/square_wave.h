#pragma once
// The PC speaker as sound samples: a square wave at the frequency last asked
// for, silence after noSound, and the bell as a short beep over whatever tone
// is on. Filled from the audio thread; the frequency and the bell are set from
// the program's thread.

#include <atomic>
#include <cstdint>
#include <span>

namespace kiertola::frontends::sdl {

// The bell: the tone and length of the PC BIOS beep (timer count 1331).
inline constexpr int kBellHertz = 896;
inline constexpr int kBellMilliseconds = 120;

class SquareWave {
public:
    explicit SquareWave(int sampleRate) : sampleRate_(sampleRate) {}

    void setFrequency(int hertz) { hertz_.store(hertz, std::memory_order_relaxed); }
    void ring() { bellRequested_.store(true, std::memory_order_relaxed); }

    // The next samples (signed 16-bit, mono).
    void fill(std::span<std::int16_t> samples);

private:
    static constexpr std::int16_t kAmplitude = 6000;  // of 32767: a speaker, not a siren

    int sampleRate_;
    std::atomic<int> hertz_{0};
    std::atomic<bool> bellRequested_{false};
    // Only the audio thread touches these.
    double phase_ = 0.0;  // in periods, 0..1
    long bellSamplesLeft_ = 0;
};

}  // namespace kiertola::frontends::sdl
