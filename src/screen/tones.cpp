/*
 * Plays a run of tones in order, and returns only after the last delay.
 */
#include "screen/tones.h"

#include "tracker/tracker.h"

namespace kiertola::screen {

void playTones(Tracker& tracker, std::span<const Tone> tones) {
    auto& speaker = tracker.pc.speaker;
    for (const Tone& tone : tones) {
        // The speaker keeps its state after the run, so a run that must end silent needs a last
        // tone of 0 hertz.
        if (tone.hertz > 0)
            speaker.sound(tone.hertz);
        else
            speaker.noSound();
        tracker.pc.clock.delay(tone.milliseconds);
    }
}

}  // namespace kiertola::screen
