#pragma once
// The planning view of `passes --list`: the coming passes of every
// satellite in time order, one line each (satellite, AOS, highest elevation
// and its time, LOS, minutes up, azimuths at AOS and LOS), the satellites
// without a pass in the window, and those that SGP4 lost within it (their
// passes before then are listed); or the same as JSON lines for other
// programs.

#include <string>
#include <vector>

#include "kiertola-data/pass_scan.h"

namespace kiertola::datatool {

struct ListedPass {
    std::string satellite;  // CP437
    int slot = 0;
    Pass pass;
};

// A satellite the model had no position for from a time in the window on.
struct LostSatellite {
    std::string satellite;  // CP437
    int slot = 0;
    Loss loss;
};

struct PassListing {
    std::string station;  // CP437
    int stationNumber = 1;
    Instant start;
    Instant end;
    double minElevationDeg = 0;
    std::vector<ListedPass> passes;        // in time order
    std::vector<std::string> withoutPass;  // CP437, in slot order; not those lost
    std::vector<LostSatellite> lost;       // in slot order
};

// Passes in the order of their AOS (of equal ones, in slot order).
void sortByAos(std::vector<ListedPass>& passes);

// The list for a person: a heading, the column names, a line per pass,
// then a line per satellite without a pass, then one per satellite lost.
// UTF-8.
std::string passListText(const PassListing& listing);
// One JSON object a line: {"kind":"pass",...} for each pass, then
// {"kind":"noPass",...} for each satellite without one, then
// {"kind":"lost",...} for each satellite lost. UTF-8.
std::string passListJson(const PassListing& listing);

}  // namespace kiertola::datatool
