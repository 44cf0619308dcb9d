#pragma once
// The program is one Tracker: a plain record per subsystem and the PC it runs
// on. Each module's operations are free functions taking Tracker&; a module
// writes only the records it owns and reads the others. There are no mutable
// globals, so a test can make as many trackers as it likes.

#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/program_end.h"

namespace kiertola {

struct Tracker {
    Tracker(platform::Pc& pcToUse, std::vector<std::string> commandLineParameters)
        : pc(pcToUse), parameters(std::move(commandLineParameters)) {}
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    platform::Pc& pc;
    // The positional command-line parameters (CP437), as given.
    std::vector<std::string> parameters;
};

// The end of the program with an exit code; only main() catches it.
[[noreturn]] inline void endProgram(Tracker&, int code) { platform::endProgram(code); }

// "Runtime error N" and the end of the program with code N.
[[noreturn]] inline void runtimeError(Tracker& tracker, int errorNumber) {
    platform::runtimeError(tracker.pc, errorNumber);
}

}  // namespace kiertola
