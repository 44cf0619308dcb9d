#pragma once

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// The whole run: start-up, the choice of the first satellite, then the cycle,
// set up again at every change of satellite. Ends only through endProgram.
[[noreturn]] void runProgram(Tracker& tracker);

}  // namespace kiertola::core
