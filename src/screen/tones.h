#pragma once
// Tone sequences on the PC speaker: the notices and the audible tuning
// pulses sound as fixed runs of tones and silences.

#include <span>

namespace kiertola {
struct Tracker;
}

namespace kiertola::screen {

struct Tone {
    int hertz;         // 0: the speaker off
    int milliseconds;  // how long before the next one
};

// Each tone in turn, every wait through the PC clock.
void playTones(Tracker& tracker, std::span<const Tone> tones);

}  // namespace kiertola::screen
