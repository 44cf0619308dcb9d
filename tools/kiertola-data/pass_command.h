#pragma once
// `kiertola-data passes`: the pass tables (*.LOC) of the station's
// satellites for the F9 viewer, LOCSATS.DTA's page length with
// --page-lines, or with --list the coming passes. Everything is read and
// checked before anything is written, so bad input writes nothing.

#include <iosfwd>

#include "kiertola-data/pass_inputs.h"
#include "kiertola-data/pass_options.h"

namespace kiertola::datatool {

// The exit code: 0 done, 1 a file could not be written, 2 input the tables
// cannot be made from (the file and field named on `err`, nothing written).
int makePasses(const PassOptions& options, const PcClock& clock, std::ostream& out, std::ostream& err);

}  // namespace kiertola::datatool
