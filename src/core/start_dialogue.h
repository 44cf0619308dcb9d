#pragma once
// The start dialogue, drawn over the settings summary: the title, the
// test-mode question with its time step, and the tuning notes.

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

void startDialogue(Tracker& tracker);

// The time step of test mode from the number typed, in seconds added per
// step: the magnitude rounded to whole seconds, at most 59.
struct TestStep {
    int seconds = 0;
    bool limited = false;  // 60 or more was asked for
};
TestStep testStepFromTyped(double typedSeconds);

}  // namespace kiertola::core
