#pragma once
// The demo's data directory, made anywhere from the demo's sources that are
// installed beside the programs (share/kiertola/demo, or the same folder
// staged in a build tree): every record file, the element file, the map, the
// CAT file and the pass tables, with the clock offset of this machine.

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "kiertola-data/command_line.h"

namespace kiertola::datatool {

// share/kiertola beside the running program: <bin>/../share/kiertola where it
// is installed, <build>/share/kiertola in a build tree; none when neither
// holds the demo's sources.
std::optional<std::filesystem::path> installedDataDirectory();

// The configuration's clock offset for this machine: its present UTC offset
// in whole hours (the tracker reads the local clock and subtracts it).
struct ClockOffset {
    int hours = 0;
    long utcOffsetSeconds = 0;
    bool wholeHours = true;
};
ClockOffset localClockOffset();

// `demo DIR`: the data directory made in DIR (made if missing; files of the
// same names there are replaced, each whole or not at all).
int makeDemo(const Invocation& invocation, std::ostream& out, std::ostream& err);

}  // namespace kiertola::datatool
