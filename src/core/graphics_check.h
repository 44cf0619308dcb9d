#pragma once
// The tracking screen needs the 640 x 480 16-colour graphics screen.

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// Returns when the display offers VGA graphics; otherwise tells the operator
// which programs suit the machine and ends the program with exit code 0.
void requireVga(Tracker& tracker);

}  // namespace kiertola::core
