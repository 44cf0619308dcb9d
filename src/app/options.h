#pragma once
// The command line: platform options (frontend, data directory, virtual clock
// and script of the headless frontend, devices) are taken out first; what is
// left are the program's own positional parameters.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "devices/device_choice.h"
#include "orbit/orbit_model_state.h"
#include "platform/host.h"

namespace kiertola::app {

enum class FrontendChoice { Automatic, Sdl, Tty, Headless };

struct Options {
    FrontendChoice frontend = FrontendChoice::Automatic;
    std::string directory = ".";
    std::optional<platform::LocalTime> clock;
    std::optional<int> tickMilliseconds;
    std::string scriptPath;
    std::string logPath;
    bool vga = true;
    devices::DeviceChoices devices;  // --lpt, --com1 .. --com4
    orbit::OrbitModel orbit = orbit::OrbitModel::Station;  // --orbit kepler | sgp4
    bool help = false;
    bool version = false;  // --version
    std::vector<std::string> parameters;  // positional, in the locale's encoding
};

// The options, or a message saying what is wrong.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& arguments);

std::string usage();

// "kiertola 0.1 (git v0.1-12-gabc1234)": the project's version, and what git said
// of the checkout it was built from.
std::string versionLine();

}  // namespace kiertola::app
