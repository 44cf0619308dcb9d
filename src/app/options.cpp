/*
 * Walks the argument list once from left to right and sorts it into flags, positional parameters
 * and options with a value. The result is either the filled Options or the message for the first
 * thing found wrong, which runMain() prints with the usage text before it returns 2. The check
 * that concerns several options together waits until the loop is over, so the order in which they
 * were given does not matter to it.
 */
#include "app/options.h"

#include <charconv>
#include <string_view>

#include "frontends/headless/headless_host.h"
#include "kiertola_version.h"

namespace kiertola::app {

namespace {

std::optional<FrontendChoice> frontendByName(const std::string& name) {
    // The match is exact, so SDL in capitals is refused. Automatic has no name here: it is what
    // remains when --frontend is not given.
    if (name == "sdl") return FrontendChoice::Sdl;
    if (name == "tty") return FrontendChoice::Tty;
    if (name == "headless") return FrontendChoice::Headless;
    return std::nullopt;
}

// The options that take a value; any other is unknown, whether or not a
// value follows it.
bool takesValue(const std::string& option) {
    // A name added here needs its own branch in parseOptions() too. Without one it would fall into
    // the final else, which reads a serial port number out of the option's name.
    static constexpr std::string_view kValued[] = {"--frontend", "--dir", "--clock", "--tick-ms",
                                                   "--script",   "--log", "--adapter", "--lpt",
                                                   "--com1",     "--com2", "--com3",  "--com4", "--orbit"};
    for (const std::string_view known : kValued)
        if (option == known) return true;
    return false;
}

}  // namespace

std::string usage() {
    // The defaults named here are plain text. The values that count are the initialisers in
    // Options and, for the clock and the 20 ms tick, makeHeadless() in run.cpp, so a change there
    // needs one here.
    return "usage: kiertola [options] [1] [2] [3]\n"
           "  [1] k, s or e: start without dialogues; ? shows the help pages\n"
           "  [2] r or x     [3] a stored pair number 1..24\n"
           "options:\n"
           "  -h, --help                    this text\n"
           "  --version                     the program's version\n"
           "  --frontend sdl|tty|headless   default: sdl with a display, tty on a terminal\n"
           "  --dir PATH                    the data directory (default: the current one)\n"
           "  --adapter vga|none            the display adapter the program finds\n"
           "  --lpt sim|ppdev:/dev/parportN|hamlib:rot=MODEL@DEVICE[,rig=MODEL@DEVICE[,uplink=split|MODEL@DEVICE]]\n"
           "                                the parallel port's device: the simulated interface unit, a\n"
           "                                real port through Linux ppdev, or a unit whose rotator (and\n"
           "                                receiver) Hamlib drives, e.g. hamlib:rot=2@localhost:4533 for\n"
           "                                rotctld (rotctl -l and rigctl -l list the models); uplink=\n"
           "                                tunes the up-link too, on the rig's transmit VFO (split) or\n"
           "                                on a second rig\n"
           "  --com1 .. --com4 sim|tty:/dev/ttyXXX\n"
           "                                the serial ports' devices: the simulated transceiver, or a\n"
           "                                real serial port for the CAT commands\n"
           "  --orbit kepler|sgp4           the orbit model: the station's own (default), or SGP4/SDP4 from\n"
           "                                the element lines in RADAT.TLE (kiertola-data tle writes them)\n"
           "headless frontend:\n"
           "  --clock YYYY-MM-DDTHH:MM:SS   local time at the start (default: now)\n"
           "  --tick-ms N                   virtual milliseconds per keyboard poll (default 20)\n"
           "  --script FILE                 keys and checks (wait, key, type, sleep, dump, png, colors,\n"
           "                                devices; lpt ... commands the simulated unit's switches)\n"
           "  --log FILE                    tones, bells and port accesses with their virtual times\n";
}

std::string versionLine() { return std::string("kiertola ") + KIERTOLA_VERSION + "\n"; }

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A copy, because the part from = onwards is cut off below; the comparisons and messages
        // then see the bare option name.
        std::string argument = arguments[i];
        if (argument == "-h") {
            options.help = true;
            continue;
        }
        // Whatever lacks two dashes and at least one more character is positional: 24 and ?, but
        // also -x. A bare -- is passed on as a parameter too and does not end the options.
        if (argument.size() < 3 || argument.compare(0, 2, "--") != 0) {
            options.parameters.push_back(argument);
            continue;
        }
        std::string value;
        bool hasValue = false;
        // Only the first = splits, so --lpt=hamlib:rot=MODEL@DEVICE keeps hamlib:rot=MODEL@DEVICE
        // whole as its value. hasValue tells --log= with an empty value from --log with none
        // attached.
        if (const auto equals = argument.find('='); equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument.erase(equals);
            hasValue = true;
        }
        // Taking the next argument moves i on, so the loop does not meet it again; call this once
        // per option. The argument is taken as it stands, even with dashes: --dir --version makes
        // --version the directory.
        const auto takeValue = [&]() -> std::optional<std::string> {
            if (hasValue) return value;
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        if (argument == "--help") {
            options.help = true;
            continue;
        }
        if (argument == "--version") {
            options.version = true;
            continue;
        }
        if (!takesValue(argument)) return "unknown option " + argument;
        const auto given = takeValue();
        if (!given) return argument + " needs a value";
        if (argument == "--frontend") {
            const auto choice = frontendByName(*given);
            if (!choice) return "unknown frontend '" + *given + "' (sdl, tty or headless)";
            options.frontend = *choice;
        } else if (argument == "--dir") {
            // Given twice, an option keeps its last value: --dir a --dir b leaves b.
            options.directory = *given;
        } else if (argument == "--clock") {
            options.clock = frontends::headless::parseClock(*given);
            if (!options.clock) return "--clock wants YYYY-MM-DDTHH:MM:SS, not '" + *given + "'";
        } else if (argument == "--tick-ms") {
            int ticks = -1;
            const auto [end, error] = std::from_chars(given->data(), given->data() + given->size(), ticks);
            // from_chars stops at the first character that is not part of the number, so the end
            // is checked as well: 20ms yields 20 but stops before the m and is refused. Empty text
            // and numbers too large for an int come back as an error.
            if (error != std::errc{} || end != given->data() + given->size() || ticks < 0 || ticks > 60000)
                return "--tick-ms wants milliseconds from 0 to 60000, not '" + *given + "'";
            options.tickMilliseconds = ticks;
        } else if (argument == "--script") {
            options.scriptPath = *given;
        } else if (argument == "--log") {
            options.logPath = *given;
        } else if (argument == "--orbit") {
            if (*given != "kepler" && *given != "sgp4") return "--orbit wants kepler or sgp4, not '" + *given + "'";
            options.orbit = *given == "sgp4" ? orbit::OrbitModel::Sgp4 : orbit::OrbitModel::Station;
        } else if (argument == "--adapter") {
            if (*given != "vga" && *given != "none") return "--adapter wants vga or none";
            options.vga = *given == "vga";
        } else if (argument == "--lpt") {
            auto device = devices::parseDeviceChoice(argument, *given);
            if (device.isError()) return device.error().message;
            options.devices.parallelPort = *device;
        } else {  // --com1 .. --com4
            auto device = devices::parseDeviceChoice(argument, *given);
            if (device.isError()) return device.error().message;
            // takesValue() has let only --com1 to --com4 come this far, so the index stays within
            // 0 to 3: in --com3 character 5 is '3', which gives 2, the third port.
            options.devices.serialPorts[static_cast<std::size_t>(argument[5] - '1')] = *device;
        }
    }
    // The clock and the tick are tested for being given, not for their value, so --tick-ms 0
    // counts. An empty script or log path counts as not given.
    const bool headlessOnly = options.clock || options.tickMilliseconds || !options.scriptPath.empty() ||
                              !options.logPath.empty();
    // Automatic passes here because the next step turns it into Headless; an explicit sdl or tty
    // together with one of these options is refused.
    if (headlessOnly && options.frontend != FrontendChoice::Headless && options.frontend != FrontendChoice::Automatic)
        return "--clock, --tick-ms, --script and --log belong to the headless frontend";
    if (headlessOnly) options.frontend = FrontendChoice::Headless;
    return options;
}

}  // namespace kiertola::app
