#pragma once
// The transponder-mode schedule of the satellite being followed (JAKSOT.DTA).

#include <string>

#include "data/file_error.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::platform {
class Files;
}

namespace kiertola::data {

struct ModeSchedule {
    // From the file's first record: take station record 0 without asking.
    bool automaticStation = false;
    // "0" when no schedule is known, otherwise "phase" or "time".
    std::string modeKind = "0";
};

// The automatic-station flag of the first record of JAKSOT.DTA, or why it
// cannot be read.
FileResult<bool> readAutomaticStation(const platform::Files& files);

// Start-up, the first step of the station choice: automaticStation from the
// first record of JAKSOT.DTA. Without the file a notice names the companion
// program, waits for any key and clears the screen; automaticStation stays
// false. A file without its first record ends with "Runtime error 100".
void readModeFlag(Tracker& tracker);

}  // namespace kiertola::data
