#pragma once
// The station as the interface unit on Hamlib takes it: the calibration
// files' own mappings between the axes' values and degrees (the program's,
// antenna::measuredAzimuth and measuredElevation) and the elevation rotator's
// stops at the horizon and at 180 degrees (or raw 255). Where its rigs are
// tuned the program tells it during the run (platform::RadioTuning).

#include <optional>
#include <string>

#include "devices/hamlib/hamlib_unit.h"

namespace kiertola::platform {
class Files;
}

namespace kiertola::app {

struct HamlibStation {
    std::optional<devices::hamlib::Station> station;
    std::string problem;      // why there is none
    std::string missingFile;  // a calibration file that is not there
};

HamlibStation hamlibStation(const platform::Files& files);

}  // namespace kiertola::app
