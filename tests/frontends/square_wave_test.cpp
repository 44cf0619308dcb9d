#include "frontends/sdl/square_wave.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiertola::frontends::sdl {
namespace {

constexpr int kRate = 48000;

// Rising edges in the samples: the number of periods the wave went through.
int risingEdges(const std::vector<std::int16_t>& samples) {
    int edges = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) edges += samples[i - 1] <= 0 && samples[i] > 0;
    return edges;
}

std::vector<std::int16_t> play(SquareWave& wave, int milliseconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kRate * milliseconds / 1000));
    wave.fill(samples);
    return samples;
}

TEST(SquareWave, ATonePlaysAtItsFrequencyUntilSwitchedOff) {
    SquareWave wave(kRate);
    EXPECT_EQ(risingEdges(play(wave, 100)), 0);
    for (const int hertz : {440, 800, 1000, 2500}) {
        wave.setFrequency(hertz);
        // One second: as many periods as hertz, give or take the first edge.
        EXPECT_NEAR(risingEdges(play(wave, 1000)), hertz, 1) << hertz << " Hz";
    }
    wave.setFrequency(0);
    const auto silent = play(wave, 100);
    EXPECT_EQ(std::count(silent.begin(), silent.end(), 0), static_cast<long>(silent.size()));
}

TEST(SquareWave, TheBellIsAShortBeepOverTheTone) {
    SquareWave wave(kRate);
    wave.setFrequency(440);
    wave.ring();
    EXPECT_NEAR(risingEdges(play(wave, kBellMilliseconds)), kBellHertz * kBellMilliseconds / 1000, 1);
    EXPECT_NEAR(risingEdges(play(wave, 1000)), 440, 1);  // then the tone again
    wave.setFrequency(0);
    wave.ring();
    const auto afterBell = play(wave, kBellMilliseconds + 50);
    const auto tail = std::vector<std::int16_t>(afterBell.end() - kRate * 40 / 1000, afterBell.end());
    EXPECT_EQ(std::count(tail.begin(), tail.end(), 0), static_cast<long>(tail.size()));
}

}  // namespace
}  // namespace kiertola::frontends::sdl
