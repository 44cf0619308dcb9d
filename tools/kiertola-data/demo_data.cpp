#include "kiertola-data/demo_data.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "kiertola-data/atomic_file.h"
#include "kiertola-data/commands.h"
#include "kiertola-data/pass_command.h"

namespace kiertola::datatool {

namespace {

namespace fs = std::filesystem;

constexpr int kDone = 0;
constexpr std::string_view kDemoFolder = "demo";
constexpr std::string_view kMapFile = "KARPISTE.DTA";

// The record files, each from its TOML source; the configuration first, with
// this machine's clock offset put in.
constexpr std::string_view kConfigurationSource = "asetus.toml";
constexpr std::string_view kRecordSources[] = {"sijainti.toml", "kanavat.toml", "parival.toml", "jaksot.toml",
                                               "rotkala.toml",  "rotkale.toml", "locsats.toml", "so-50com.toml"};
// The real sets of November 2026 and the demo's own satellite in a highly
// elliptical orbit, in one element file; two renamed from their catalogue
// names to the names the frequency list and the pairs use.
constexpr std::string_view kElementSources[] = {"amateur-2026-11.tle", "heo-demo.tle"};
constexpr std::string_view kElementRenames[] = {"ISS (ZARYA)=ISS", "RS-44 & BREEZE-KM R/B=RS-44"};
// The pass tables for F9, seen from Helsinki (station 1), for the ten days
// from the first whole day of the sets (their epochs are of 11 November): a
// line a minute, and for HEO-DEMO, which is up most of the day, every five.
// SGP4/SDP4 computes them from the sets' lines, as the demo's tracker does
// (demo/run-demo.sh starts it with --orbit sgp4), so that F9's tables and
// the tracking screen agree.
struct DemoTables {
    std::vector<std::string> satellites;
    int stepMinutes;
};
const std::chrono::sys_days kFirstTableDay = std::chrono::year(2026) / 11 / 12;
constexpr int kTableDays = 10;
const DemoTables kPassTables[] = {{{"SO-50", "AO-7"}, 1}, {{"HEO-DEMO"}, 5}};
constexpr OrbitModel kTableModel = OrbitModel::Sgp4;

bool holdsDemo(const fs::path& directory) {
    std::error_code error;
    return fs::is_regular_file(directory / kDemoFolder / kConfigurationSource, error);
}

std::string readSource(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || in.bad()) throw std::runtime_error("cannot read the demo's source " + path.string());
    return text.str();
}

void copyInto(const fs::path& source, const fs::path& directory, std::ostream& out) {
    writeFileAtomically(directory / source.filename(), readSource(source));
    out << (directory / source.filename()).string() << ": copied\n";
}

Invocation stepOf(Command command, const fs::path& input, const fs::path& directory) {
    Invocation step;
    step.command = command;
    step.input = input.string();
    step.output = directory;
    return step;
}

void runStep(const Invocation& step, std::ostream& out, std::ostream& err) {
    if (runCommand(step, out, err) != kDone) throw std::runtime_error("the demo's data is not complete");
}

}  // namespace

std::optional<fs::path> installedDataDirectory() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    const fs::path folder = program.parent_path();
    for (const fs::path& candidate : {folder / ".." / "share" / "kiertola", folder / "share" / "kiertola"})
        if (holdsDemo(candidate)) return candidate.lexically_normal();
    return std::nullopt;
}

ClockOffset localClockOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    ClockOffset offset;
    offset.utcOffsetSeconds = local.tm_gmtoff;
    offset.hours = static_cast<int>(local.tm_gmtoff / 3600);
    offset.wholeHours = local.tm_gmtoff % 3600 == 0;
    return offset;
}

int makeDemo(const Invocation& invocation, std::ostream& out, std::ostream& err) {
    const auto shared = installedDataDirectory();
    if (!shared)
        throw std::runtime_error("the demo's sources are not installed beside this program (share/kiertola/demo)");
    const fs::path sources = *shared / kDemoFolder;
    const fs::path directory = invocation.input;
    std::error_code error;
    if (fs::exists(directory, error) && !fs::is_directory(directory, error))
        throw std::runtime_error(directory.string() + " is not a directory");
    // The demo's files have the names of a station's own (ASETUS.DTA,
    // RADAT.SAT, the calibrations, the tables): a directory in use is never
    // written over by a mistyped name.
    if (!invocation.force && fs::is_directory(directory, error) && !fs::is_empty(directory, error))
        throw std::runtime_error(directory.string() +
                                 " holds files already, perhaps a station's own, which the demo's would replace; "
                                 "give a new or empty directory, or --force to replace them");
    fs::create_directories(directory, error);
    if (error) throw std::runtime_error("cannot make the directory " + directory.string() + ": " + error.message());

    const ClockOffset offset = localClockOffset();
    if (!offset.wholeHours)
        err << "kiertola-data: warning: the UTC offset of this machine is not whole hours; the clock offset is "
            << offset.hours << " h\n";
    out << "clock offset: " << offset.hours << " h (the UTC offset of this machine)\n";

    Invocation configuration = stepOf(Command::Build, sources / kConfigurationSource, directory);
    configuration.settings.push_back({"clockOffsetHours", std::to_string(offset.hours)});
    runStep(configuration, out, err);
    for (const std::string_view source : kRecordSources) {
        runStep(stepOf(Command::Build, sources / source, directory), out, err);
    }

    std::string sets;
    for (const std::string_view source : kElementSources) sets += readSource(sources / source);
    Invocation elements = stepOf(Command::Tle, "the demo's element sets", directory);
    for (const std::string_view rename : kElementRenames) {
        const auto equals = rename.rfind('=');
        elements.renames.push_back({std::string(rename.substr(0, equals)), std::string(rename.substr(equals + 1))});
    }
    if (importTle(sets, elements, out, err) != kDone) throw std::runtime_error("the demo's data is not complete");

    if (fs::is_regular_file(sources / kMapFile, error))
        copyInto(sources / kMapFile, directory, out);
    else {
        runStep(stepOf(Command::Map, {}, directory), out, err);
    }
    for (const DemoTables& tables : kPassTables) {
        PassOptions options;
        options.directory = directory;
        options.from = kFirstTableDay;
        options.days = kTableDays;
        options.stepMinutes = tables.stepMinutes;
        options.orbit = kTableModel;
        options.force = true;  // as every other file of the demo, a table there is replaced
        options.satellites = tables.satellites;
        if (makePasses(options, readPcClock(), out, err) != kDone)
            throw std::runtime_error("the demo's data is not complete");
    }
    out << "demo data in " << directory.string() << "\n";
    return kDone;
}

}  // namespace kiertola::datatool
