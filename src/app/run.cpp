#include "app/run.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "antenna/calibration.h"
#include "app/hamlib_station.h"
#include "app/stop_report.h"
#include "core/program.h"
#include "data/config.h"
#include "devices/device_set.h"
#include "frontends/common/local_clock.h"
#include "frontends/headless/headless_host.h"
#include "frontends/sdl/sdl_host.h"
#include "frontends/tty/tty_host.h"
#include "orbit/orbit_model.h"
#include "platform/cp437.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "tracker/tracker.h"

namespace kiertola::app {

namespace {

constexpr int kUsageError = 2;

// A headless run without --clock starts at the present whole second.
platform::LocalTime nowLocal() {
    platform::LocalTime now = frontends::realLocalTime();
    now.hundredths = 0;
    return now;
}

struct FrontendOrError {
    std::unique_ptr<frontends::Frontend> frontend;
    std::string error;
};

FrontendOrError makeHeadless(const Options& options) {
    frontends::headless::HeadlessOptions headless;
    headless.start = options.clock.value_or(nowLocal());
    headless.tickMilliseconds = options.tickMilliseconds.value_or(20);
    headless.logPath = options.logPath;
    headless.vga = options.vga;
    if (!options.scriptPath.empty()) {
        std::ifstream in(options.scriptPath, std::ios::binary);
        if (!in) return {nullptr, "cannot read the script " + options.scriptPath + ": " + std::strerror(errno)};
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = frontends::headless::parseScript(text.str());
        if (auto* message = std::get_if<std::string>(&parsed)) return {nullptr, options.scriptPath + ": " + *message};
        headless.script = std::move(std::get<std::vector<frontends::headless::ScriptLine>>(parsed));
    }
    return {std::make_unique<frontends::headless::HeadlessHost>(std::move(headless)), {}};
}

template <typename Host>
FrontendOrError fromOpened(std::variant<std::unique_ptr<Host>, std::string> opened) {
    if (auto* message = std::get_if<std::string>(&opened)) return {nullptr, *message};
    return {std::move(std::get<std::unique_ptr<Host>>(opened)), {}};
}

FrontendOrError makeSdl(const Options& options, bool displayServerOnly = false) {
    return fromOpened(frontends::sdl::SdlHost::open({options.vga, displayServerOnly}));
}

FrontendOrError makeTty(const Options& options) {
    return fromOpened(frontends::tty::TtyHost::open({options.vga, STDIN_FILENO, STDOUT_FILENO}));
}

bool displayNamed() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// A window when there is a display that works, the terminal when the program
// runs on one, the headless frontend otherwise.
FrontendOrError chooseFrontend(const Options& options) {
    if (displayNamed()) {
        if (auto window = makeSdl(options, true); window.frontend) return window;
    }
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        if (auto terminal = makeTty(options); terminal.frontend) return terminal;
    }
    // Without a script such a run ends at the first key the program waits for:
    // say why, so that a person who expected a window is not left guessing.
    if (options.scriptPath.empty())
        std::cerr << "kiertola: no display and no terminal, so the run is headless; it ends when the program waits "
                     "for a key (use --frontend sdl or tty, or give a --script)\n";
    return makeHeadless(options);
}

FrontendOrError makeFrontend(const Options& options) {
    switch (options.frontend) {
    case FrontendChoice::Headless:
        return makeHeadless(options);
    case FrontendChoice::Automatic:
        return chooseFrontend(options);
    case FrontendChoice::Sdl:
        return makeSdl(options);
    case FrontendChoice::Tty:
        return makeTty(options);
    }
    return {nullptr, "no frontend"};
}

// The station's configuration as the devices see it: the interface unit
// hangs on the parallel port it names, so that the program finds it where it
// looks, and the simulated receiver moves by its tuning step. Without a
// readable configuration the program stops before it touches a port; the
// unit is then on the first port.
data::Config stationConfig(const platform::Files& files) {
    const auto config = data::readConfig(files);
    return config.isError() ? data::Config{} : *config;
}

// The simulated rotators are as the station's calibration files describe
// them, where the files can; the unit's own defaults otherwise.
devices::sim::RotatorCalibration simulatedRotators(const platform::Files& files) {
    devices::sim::RotatorCalibration truth;
    if (const auto az = antenna::readAzCalibration(files); !az.isError() && !antenna::azCalibrationFault(*az)) {
        truth.azRawStart = az->azRawStart;
        truth.azRawEnd = az->azRawEnd;
        truth.azRawPerDegree = az->azRawPerDegree;
        truth.azStartAngle = az->azStartAngle;
    }
    if (const auto el = antenna::readElCalibration(files); !el.isError() && !antenna::elCalibrationFault(*el)) {
        truth.elRawZero = el->elRawZero;
        truth.elRawPerDegree = el->elRawPerDegree;
    }
    return truth;
}

std::vector<std::string> programParameters(const Options& options) {
    std::vector<std::string> parameters;
    for (const std::string& parameter : options.parameters) parameters.push_back(platform::toCp437(parameter));
    return parameters;
}

// Why the data directory cannot be used, if it cannot.
std::optional<std::string> directoryProblem(const std::string& directory) {
    std::error_code error;
    const auto status = std::filesystem::status(directory, error);
    if (status.type() == std::filesystem::file_type::not_found) return "no such directory";
    if (error) return error.message();
    if (!std::filesystem::is_directory(status)) return "is not a directory";
    return std::nullopt;
}

}  // namespace

int run(const Options& options, const RunHooks& hooks) {
    if (const std::optional<std::string> problem = directoryProblem(options.directory)) {
        std::cerr << "kiertola: --dir " << options.directory << ": " << *problem << "\n";
        return kUsageError;
    }
    // A real port that cannot be used stops the run before anything shows;
    // a Hamlib controller that does not answer is told, and tried again.
    const HamlibStation hamlib = options.devices.parallelPort.kind == devices::DeviceKind::Hamlib
                                     ? hamlibStation(platform::Files(options.directory))
                                     : HamlibStation{};
    auto realPorts = devices::openRealPorts(options.devices, hamlib.station, hamlib.problem);
    if (realPorts.isError()) {
        std::cerr << "kiertola: " << realPorts.error().message << "\n";
        if (!hamlib.missingFile.empty()) std::cerr << missingFileHint(hamlib.missingFile) << "\n";
        return kUsageError;
    }
    for (const std::string& line : realPorts->startReport) std::cerr << "kiertola: " << line << "\n";
    auto [frontend, error] = makeFrontend(options);
    if (!frontend) {
        std::cerr << "kiertola: " << error << "\n";
        return kUsageError;
    }
    platform::Pc pc(*frontend, options.directory);
    const data::Config config = stationConfig(pc.files);
    frontends::Frontend& shown = *frontend;
    const devices::SimulatedStation station{[&shown] { return shown.deviceMilliseconds(); },
                                            simulatedRotators(pc.files), config.tuningStepMHz,
                                            [&shown](std::string_view event) { shown.deviceNote(event); }};
    devices::DeviceSet devices(pc.ports, options.devices, data::parallelPortBase(config), station,
                               std::move(*realPorts), &pc.deviceNotices, &pc.tuning);
    frontend->attachDevices(devices);
    platform::ProgramEnd end;
    try {
        frontend->attach(pc);
        Tracker tracker(pc, programParameters(options));
        orbit::setOrbitModel(tracker, options.orbit);
        core::runProgram(tracker);
    } catch (const platform::ProgramEnd& ended) {
        end = ended;
    }
    const bool messageOnStandardError = end.onMessageScreen && frontend->keepMessageScreen();
    const int code = frontend->finish(end.code);
    if (hooks.atEnd) hooks.atEnd(pc, code);
    frontend->close();
    if (!end.message.empty()) {
        std::cerr << end.message << "\n";
    } else if (end.onMessageScreen && !messageOnStandardError) {
        std::cerr << messageText(pc.video);
    }
    if (!end.missingFile.empty()) std::cerr << missingFileHint(end.missingFile) << "\n";
    if (!end.damagedFile.empty()) std::cerr << damagedFileReport(pc.files, end.damagedFile);
    for (const std::string& fault : devices.faults()) std::cerr << "kiertola: " << fault << "\n";
    return code;
}

int runMain(const std::vector<std::string>& arguments) {
    auto parsed = parseOptions(arguments);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        std::cerr << "kiertola: " << *message << "\n" << usage();
        return kUsageError;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::cout << usage();
        return 0;
    }
    if (options.version) {
        std::cout << versionLine();
        return 0;
    }
    return run(options);
}

}  // namespace kiertola::app
