#pragma once
// One run of the program, as main() does it: choose the frontend and devices,
// make the PC and the tracker, run until the program ends, close the frontend.

#include <functional>
#include <string>
#include <vector>

#include "app/options.h"

namespace kiertola::platform {
struct Pc;
}

namespace kiertola::app {

struct RunHooks {
    // Called with the final screen, after the frontend's finish and before it closes.
    std::function<void(const platform::Pc&, int exitCode)> atEnd;
};

// The process exit code.
int run(const Options& options, const RunHooks& hooks = {});

// main(): options from the command line, then run. Messages go to standard error.
int runMain(const std::vector<std::string>& arguments);

}  // namespace kiertola::app
