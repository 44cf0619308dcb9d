#pragma once
// The land mask of the world map from real coastlines: GMT's grdlandmask
// with the GSHHG low-resolution shorelines (Debian's gmt and gmt-gshhg-low),
// sampled at the map's pixel centres (see map_points.h). Lakes count as
// water, islands in them as land. GMT runs from a fixed argument list, never
// through a shell, in a temporary directory that is removed afterwards.

#include <string>
#include <string_view>
#include <vector>

#include "kiertola-data/map_points.h"

namespace kiertola::datatool {

// The GMT command lines, for the record and for tests; gridFile is the
// temporary grid between the two.
std::vector<std::string> landMaskCommand(const std::string& gridFile);
std::vector<std::string> gridValuesCommand(const std::string& gridFile);

// Throws std::runtime_error when GMT is missing or fails, saying what to
// install.
LandMask landMaskFromGmt();

// The mask from grd2xyz's values, one a line, the top row first (as
// gridValuesCommand writes them). Throws std::runtime_error when the values
// do not fill the map exactly.
LandMask landMaskFromValues(std::string_view text);

}  // namespace kiertola::datatool
