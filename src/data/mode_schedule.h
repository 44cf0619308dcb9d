#pragma once
// The transponder-mode schedule of the satellite being followed (JAKSOT.DTA).

#include <string>

namespace kiertola {
struct Tracker;
}

namespace kiertola::data {

struct ModeSchedule {
    // From the file's first record: take station record 0 without asking.
    bool automaticStation = false;
    // "0" when no schedule is known, otherwise "phase" or "time".
    std::string modeKind = "0";
};

// Start-up, the first step of the station choice: automaticStation from the
// first record of JAKSOT.DTA. Without the file a notice names the companion
// program, waits for any key and clears the screen; automaticStation stays
// false.
void readModeFlag(Tracker& tracker);

}  // namespace kiertola::data
