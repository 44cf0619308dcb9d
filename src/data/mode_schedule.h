#pragma once
// The transponder-mode schedule of the satellite being followed (JAKSOT.DTA).

#include <string>

namespace kiertola::data {

struct ModeSchedule {
    // From the file's first record: take station record 0 without asking.
    bool automaticStation = false;
    // "0" when no schedule is known, otherwise "phase" or "time".
    std::string modeKind = "0";
};

}  // namespace kiertola::data
