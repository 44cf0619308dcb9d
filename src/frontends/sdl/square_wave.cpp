#include "frontends/sdl/square_wave.h"

namespace kiertola::frontends::sdl {

void SquareWave::fill(std::span<std::int16_t> samples) {
    if (bellRequested_.exchange(false, std::memory_order_relaxed))
        bellSamplesLeft_ = static_cast<long>(sampleRate_) * kBellMilliseconds / 1000;
    const int requested = hertz_.load(std::memory_order_relaxed);
    for (std::int16_t& sample : samples) {
        const int hertz = bellSamplesLeft_ > 0 ? kBellHertz : requested;
        if (bellSamplesLeft_ > 0) --bellSamplesLeft_;
        // Tones the samples cannot carry (above half the sample rate, beyond
        // hearing anyway) are silence rather than a false lower tone.
        if (hertz <= 0 || hertz * 2 >= sampleRate_) {
            sample = 0;
            continue;
        }
        sample = phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
        phase_ += static_cast<double>(hertz) / sampleRate_;
        if (phase_ >= 1.0) phase_ -= 1.0;
    }
}

}  // namespace kiertola::frontends::sdl
