/*
 * Turns the program's arguments into an Invocation, which names the command and carries its
 * options. parseCommandLine looks the command up in a table that says which options it knows and
 * whether it takes a file, then walks the remaining arguments, gives each option its value and has
 * takeOption store it. The passes command leaves that path early for a parser of its own. A
 * request for help returns a default Invocation, whatever was read before it. Wrong input throws
 * CommandLineError with a message for the operator.
 */
#include "kiertola-data/command_line.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace kiertola::datatool {

namespace {

// takesFile means exactly one argument that is not an option, and that it must be given; for demo
// it is the directory to make. The options are spelled as splitOption returns them.
struct CommandName {
    std::string_view name;
    Command command;
    bool takesFile;
    std::vector<std::string_view> options;  // besides -o
};

// Built at the first call and kept until the program ends, so the reference and iterators into it
// stay good. passes has no options listed because its own parser reads them, and --version is no
// row because it is tested before the lookup.
const std::vector<CommandName>& commandNames() {
    static const std::vector<CommandName> names = {
        {"tle", Command::Tle, true, {"--name", "--keep"}},
        {"dump", Command::Dump, true, {"--as"}},
        {"build", Command::Build, true, {"--set"}},
        {"map", Command::Map, false, {}},
        {"demo", Command::Demo, true, {"--force"}},
        {"passes", Command::Passes, false, {}},
        {"help", Command::Help, false, {}},
    };
    return names;
}

// "--name=X" and "--name X" alike; -o and --output are one option.
struct Option {
    // No value means that none was joined on with "=". "--as=" does have one, the empty text, so
    // the next argument is not taken for it.
    std::string name;
    std::optional<std::string> value;
};

Option splitOption(std::string_view argument) {
    if (argument == "-o") return {"--output", std::nullopt};
    // The first "=" divides, so "--name=A=B" gives --name the value "A=B". Only the long form is
    // split: "-o=X" stays whole and is refused as an unknown option.
    const auto equals = argument.find('=');
    if (argument.starts_with("--") && equals != std::string_view::npos)
        return {std::string(argument.substr(0, equals)), std::string(argument.substr(equals + 1))};
    return {std::string(argument), std::nullopt};
}

Rename renameOf(const std::string& value) {
    // Names in element files are written by others and may hold anything;
    // only the new name, the operator's own, must do without "=".
    const auto equals = value.rfind('=');
    // Both sides must hold something. "A=B=C" renames "A=B" to "C".
    if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
        throw CommandLineError("--name needs OLD=NEW, for example --name \"RS-44 & BREEZE-KM R/B=RS-44\"");
    return {value.substr(0, equals), value.substr(equals + 1)};
}

FieldSetting settingOf(const std::string& value) {
    // Here the first "=" divides, unlike in renameOf, so the value may hold more of them: "F=a=b"
    // sets F to "a=b".
    const auto equals = value.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
        throw CommandLineError("--set needs FIELD=VALUE, for example --set clockOffsetHours=2");
    return {value.substr(0, equals), value.substr(equals + 1)};
}

// The option must have its value by now; parseCommandLine sees to that and keeps --force away from
// here. Renames, kept names and settings add up in the order given, while a second --as replaces
// the first.
void takeOption(Invocation& invocation, const Option& option) {
    const std::string& value = *option.value;
    if (option.name == "--output") invocation.output = value;
    if (option.name == "--name") invocation.renames.push_back(renameOf(value));
    if (option.name == "--keep") invocation.keep.push_back(value);
    if (option.name == "--as") invocation.dumpAs = value;
    if (option.name == "--set") invocation.settings.push_back(settingOf(value));
}

}  // namespace

// The arguments start with the command, without the program's own name.
Invocation parseCommandLine(std::span<const std::string> arguments) {
    Invocation invocation;
    if (arguments.empty()) return invocation;
    if (arguments[0] == "--help" || arguments[0] == "-h") return invocation;
    if (arguments[0] == "--version") {
        if (arguments.size() > 1) throw CommandLineError("--version takes nothing after it");
        invocation.command = Command::Version;
        return invocation;
    }
    const auto& names = commandNames();
    const auto found =
        std::find_if(names.begin(), names.end(), [&](const CommandName& c) { return c.name == arguments[0]; });
    if (found == names.end()) throw CommandLineError("unknown command \"" + arguments[0] + "\"");
    invocation.command = found->command;
    if (found->command == Command::Passes) {
        // Looked for before the options are parsed, so help is given even when another option of
        // passes is wrong.
        if (std::find(arguments.begin() + 1, arguments.end(), "--help") != arguments.end()) return Invocation{};
        invocation.passes = parsePassOptions(arguments.subspan(1));
        return invocation;
    }

    bool outputSeen = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Drops all that was read so far. The arguments are taken in order, though, so an unknown
        // option before --help still throws.
        if (argument == "--help" || argument == "-h") return Invocation{};
        // A lone "-" is too short to be an option and is taken as the file argument.
        if (argument.size() > 1 && argument[0] == '-') {
            Option option = splitOption(argument);
            const bool known = option.name == "--output" || std::find(found->options.begin(), found->options.end(),
                                                                      option.name) != found->options.end();
            // --output passes this test for each command in the loop, which is why demo needs its
            // own refusal below.
            if (!known) throw CommandLineError(std::string(found->name) + ": unknown option " + option.name);
            // This has to come before the value is fetched, or "demo --force DIR" would lose DIR
            // as the value of --force.
            if (option.name == "--force") {  // the one option without a value
                if (option.value) throw CommandLineError("--force takes no value");
                invocation.force = true;
                continue;
            }
            if (found->command == Command::Demo && option.name == "--output")
                throw CommandLineError("demo: -o is not taken; DIR says where the demo goes");
            if (!option.value) {
                if (i + 1 >= arguments.size()) throw CommandLineError(option.name + " needs a value");
                // Moves the loop past the value, which is taken as it stands even if it begins
                // with "-": in "--keep -o" the name to keep is "-o".
                option.value = arguments[++i];
            }
            // exchange returns the old flag and sets it in one step: false for the first -o, true
            // for the second. Both spellings count together, since splitOption has made them one
            // name.
            if (option.name == "--output" && std::exchange(outputSeen, true))
                throw CommandLineError("-o is given twice");
            takeOption(invocation, option);
            continue;
        }
        // Refuses any plain argument to a command that takes none, and a second one to a command
        // that takes a file.
        if (!found->takesFile || !invocation.input.empty())
            throw CommandLineError(std::string(found->name) + ": unexpected argument \"" + argument + "\"");
        invocation.input = argument;
    }
    // Tested only after the loop, because the file may stand before or after the options.
    if (found->takesFile && invocation.input.empty())
        throw CommandLineError(std::string(found->name) +
                               (found->command == Command::Demo ? " needs the directory to make" : " needs a file to read"));
    return invocation;
}

std::string_view usageText() {
    // The delimiter is needed: the text itself holds a parenthesis followed by a quote, after
    // SO-50, which would end a plain raw string there. The view is of a literal, so it stays good
    // for the whole run. The options listed here are not drawn from commandNames; a new one has to
    // be added in both places.
    return R"usage(kiertola-data: makes and inspects the data files of the Kiertola tracking station.

  kiertola-data tle FILE [-o RADAT.SAT] [--name OLD=NEW]... [--keep NAME]...
      Element sets (two- or three-line form) into the element file's 49 slots.
      Names: the designation in parentheses ("SAUDISAT 1C (SO-50)" -> SO-50),
      otherwise the name line, cut to 13 characters. OLD and NAME are a name
      line, a catalogue number or a name; --name renames one set, --keep keeps
      only the sets named (needed when the file holds more than 49).
  kiertola-data dump FILE [--as NAME] [-o OUT.toml]
      A record file (RADAT.SAT, ASETUS.DTA, SIJAINTI.DTA, PARIVAL.DTA,
      KANAVAT.DTA, JAKSOT.DTA, KARPISTE.DTA, ROTKALA.DTA, ROTKALE.DTA,
      LOCSATS.DTA, any case) or a CAT file <satellite>com.dta as TOML.
      --as names the kind of a file with another name.
  kiertola-data build FILE.toml [-o OUT] [--set FIELD=VALUE]...
      The data file a TOML source describes; building a dump gives back the
      same bytes. --set puts a value (in TOML: 2, 1.5, true, "SO-50") into
      the first record.
  kiertola-data map [-o KARPISTE.DTA]
      The map point file from GMT's GSHHG low-resolution coastlines
      (Debian's gmt and gmt-gshhg-low).
  kiertola-data demo DIR [--force]
      The demo's data directory, made in DIR from the demo's sources installed
      with the programs; then: kiertola --dir DIR. A DIR that holds anything
      already is refused (it may be a station's own) unless --force.
  kiertola-data passes [--dir DIR] [--station N] [--days D] [--from YYYY-MM-DD]
                       [--step MINUTES] [--min-elevation DEG] [--orbit kepler|sgp4]
                       [--page-lines N] [--force] [NAME...]
  kiertola-data passes --list [--json] [same options but --page-lines, --force]
      The pass tables NAME.LOC of DIR's satellites (all of RADAT.SAT when none
      is named; "/" in a name becomes "_") for the F9 viewer, seen from station
      N of SIJAINTI.DTA (default 1), D days (10) from 0h UTC of the date
      (today in the station's UTC), a line every MINUTES (1) while the
      satellite is at DEG (0) or higher. A table not made by kiertola-data is
      replaced only with --force. --page-lines writes LOCSATS.DTA's page
      length. --orbit sgp4 computes each satellite with SGP4/SDP4 from its
      lines in RADAT.TLE, as kiertola --orbit sgp4 does (one without usable
      lines with the station's model, and a note says why). --list prints the
      passes of the coming D days (1) in time order instead, --json as JSON
      lines. Bad input: exit code 2, nothing written.
  kiertola-data --version
      The version.

-o names the output file, or a directory to write the file into under its
station name. Files appear whole or not at all.
)usage";
}

}  // namespace kiertola::datatool
