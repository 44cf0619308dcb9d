#include "kiertola-data/pass_command.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>

#include "data/counted_string.h"
#include "data/numbers.h"
#include "data/record_file.h"
#include "data/record_layouts.h"
#include "kiertola-data/atomic_file.h"
#include "kiertola-data/pass_list.h"
#include "kiertola-data/pass_scan.h"
#include "kiertola-data/pass_table.h"
#include "platform/cp437.h"

namespace kiertola::datatool {

namespace {

namespace fs = std::filesystem;
using std::chrono::sys_days;

constexpr int kDone = 0;
constexpr int kNotWritten = 1;
constexpr int kBadInput = 2;
// LOCSATS.DTA holds the page length less 3 (the viewer adds them back).
constexpr int kPageLinesStored = 3;

// A file to write, whole, and what the operator is told it holds.
struct Output {
    fs::path path;
    std::string bytes;
    std::string report;
};

std::string dateText(sys_days day) {
    const std::chrono::year_month_day date{day};
    return data::formatInteger(static_cast<unsigned>(date.day()), 1) + "." +
           data::formatInteger(static_cast<unsigned>(date.month()), 1) + "." +
           data::formatInteger(static_cast<int>(date.year()), 4);
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Where a satellite's table goes: the table there already, whatever the
// case of its name (as the station finds files), or a new file. A table
// that kiertola-data did not make stays unless --force.
fs::path tableTarget(const platform::Files& files, const PassSatellite& satellite, bool force) {
    const std::string name = tableFileName(satellite.name);
    const std::string record = "RADAT.SAT: record " + std::to_string(satellite.slot) + ", satName \"" +
                               platform::toUtf8(satellite.storedName) + "\"";
    const auto existing = files.find(name);
    if (!existing) return files.directory() / platform::toUtf8(name);
    const auto kind = files.entryKind(name);
    if (kind == platform::EntryKind::Directory)
        throw PassInputError(existing->string() + ": a directory, where " + platform::toUtf8(satellite.name) +
                             "'s table goes");
    if (force) return *existing;
    const auto bytes = files.read(name);
    if (kind != platform::EntryKind::RegularFile || !bytes || !madeByKiertolaData(*bytes))
        throw PassInputError(existing->string() +
                             ": a table that kiertola-data did not make (its first line does not say so) stays; "
                             "--force replaces it");
    return *existing;
}

void refuseSharedTables(const std::vector<fs::path>& targets, const std::vector<PassSatellite>& satellites) {
    for (std::size_t i = 0; i < targets.size(); ++i)
        for (std::size_t j = i + 1; j < targets.size(); ++j)
            if (lowerCase(targets[i].filename().string()) == lowerCase(targets[j].filename().string()))
                throw PassInputError("RADAT.SAT: records " + std::to_string(satellites[i].slot) + " and " +
                                     std::to_string(satellites[j].slot) + " (" + platform::toUtf8(satellites[i].name) +
                                     ", " + platform::toUtf8(satellites[j].name) + ") would have one table, " +
                                     targets[j].filename().string() + "; name the one to make");
}

PositionRequest requestFor(const PassOptions& options, const PassStation& station, const PassSatellite& satellite,
                           sys_days firstDay, int dayCount) {
    return {options.directory, station.stored, satellite.storedName, satellite.slot, firstDay, dayCount};
}

std::string tableReport(const PassOptions& options, const PassStation& station, sys_days firstDay, int dayCount,
                        const PassScan& scan) {
    std::string report = dateText(firstDay) + " to " + dateText(firstDay + std::chrono::days(dayCount - 1)) + " from " +
                         platform::toUtf8(data::stationValues(station.stored).name) + ", ";
    if (scan.passes.empty())
        return report + "no pass above " + data::formatReal(options.minElevationDeg, 1, 1) + " degrees";
    return report + std::to_string(scan.passes.size()) + (scan.passes.size() == 1 ? " pass, " : " passes, ") +
           std::to_string(scan.up.size()) + " lines";
}

// LOCSATS.DTA with the page length in record 1; whatever else a file there
// holds is kept.
Output pageLengthFile(const platform::Files& files, int pageLines) {
    const auto& layout = data::kLocSatsLayout;
    const std::string name(layout.fileName);
    const auto existing = files.find(name);
    if (existing && files.entryKind(name) != platform::EntryKind::RegularFile)
        throw PassInputError(existing->string() + ": not a file, so the page length cannot be written there");
    auto bytes = existing ? files.read(name) : std::nullopt;
    if (existing && !bytes) throw PassInputError(existing->string() + ": cannot be read");
    std::vector<std::uint8_t> file = bytes.value_or(std::vector<std::uint8_t>{});
    const std::size_t size = layout.recordSize * layout.recordsExpected;
    if (file.size() < size) file.resize(size, 0);
    const auto& field = data::fieldOf(layout, "tableLines");
    data::writeInt16(std::span(file).subspan(layout.recordSize, layout.recordSize), field.offset,
                     static_cast<std::int16_t>(pageLines - kPageLinesStored));
    return {existing.value_or(files.directory() / name), std::string(file.begin(), file.end()),
            std::to_string(pageLines) + " lines a page in the table viewer"};
}

// Before anything is written: where every table goes, and that the model
// takes every satellite's set.
std::vector<fs::path> tableTargets(const PassOptions& options, const platform::Files& files, const PassStation& station,
                                   const std::vector<PassSatellite>& satellites, sys_days firstDay) {
    std::vector<fs::path> targets;
    for (const PassSatellite& satellite : satellites) targets.push_back(tableTarget(files, satellite, options.force));
    refuseSharedTables(targets, satellites);
    for (const PassSatellite& satellite : satellites)
        positionSource(options.orbit, requestFor(options, station, satellite, firstDay, options.daysOrDefault()));
    return targets;
}

Output table(const PassOptions& options, const PassStation& station, const PassSatellite& satellite, sys_days firstDay,
             const fs::path& target) {
    const int dayCount = options.daysOrDefault();
    const auto source = positionSource(options.orbit, requestFor(options, station, satellite, firstDay, dayCount));
    const PassScan scan =
        scanPasses(*source, tableSampleTimes(firstDay, dayCount, options.stepMinutes), options.minElevationDeg);
    const TableTitle title{satellite.name, station.stored, source->epoch(), options.orbit};
    return {target, passTableText(title, firstDay, dayCount, scan.up),
            tableReport(options, station, firstDay, dayCount, scan)};
}

PassListing listing(const PassOptions& options, const PassStation& station,
                    const std::vector<PassSatellite>& satellites, Instant start) {
    PassListing list;
    list.station = data::stationValues(station.stored).name;
    list.stationNumber = station.number;
    list.start = start;
    list.end = start + std::chrono::days(options.daysOrDefault());
    list.minElevationDeg = options.minElevationDeg;
    const std::vector<Instant> times = listSampleTimes(list.start, list.end, options.stepMinutes);
    // The days the window touches, for the model's set-up of each.
    const sys_days firstDay = std::chrono::floor<std::chrono::days>(list.start);
    const int touched =
        static_cast<int>(
            (std::chrono::floor<std::chrono::days>(list.end - std::chrono::seconds(1)) - firstDay).count()) +
        1;
    for (const PassSatellite& satellite : satellites) {
        const auto source = positionSource(options.orbit, requestFor(options, station, satellite, firstDay, touched));
        const PassScan scan = scanPasses(*source, times, options.minElevationDeg);
        if (scan.passes.empty()) list.withoutPass.push_back(satellite.name);
        for (const Pass& pass : scan.passes) list.passes.push_back({satellite.name, satellite.slot, pass});
    }
    sortByAos(list.passes);
    return list;
}

bool write(const Output& output, std::ostream& out, std::ostream& err) {
    try {
        writeFileAtomically(output.path, output.bytes);
        out << output.path.string() << ": " << output.report << "\n";
        return true;
    } catch (const std::runtime_error& error) {
        err << "kiertola-data: passes: " << error.what() << "\n";
        return false;
    }
}

// One table at a time, each computed just before it is written.
int writeTables(const PassOptions& options, const platform::Files& files, const PassStation& station,
                const std::vector<PassSatellite>& satellites, sys_days firstDay, std::ostream& out, std::ostream& err) {
    const std::vector<fs::path> targets = tableTargets(options, files, station, satellites, firstDay);
    const std::optional<Output> pageLength =
        options.pageLines ? std::optional(pageLengthFile(files, *options.pageLines)) : std::nullopt;
    bool written = true;
    for (std::size_t i = 0; i < satellites.size(); ++i)
        written = write(table(options, station, satellites[i], firstDay, targets[i]), out, err) && written;
    if (pageLength) written = write(*pageLength, out, err) && written;
    return written ? kDone : kNotWritten;
}

}  // namespace

int makePasses(const PassOptions& options, const PcClock& clock, std::ostream& out, std::ostream& err) {
    try {
        std::error_code error;
        if (!fs::is_directory(options.directory, error))
            throw PassInputError(options.directory.string() + ": no such directory");
        const platform::Files files(options.directory);
        const PassStation station = readPassStation(files, options.station);
        std::vector<std::string> notes;
        const std::vector<PassSatellite> satellites = readPassSatellites(files, options.satellites, notes);
        for (const std::string& note : notes) err << "kiertola-data: passes: note: " << note << "\n";
        if (options.list) {
            const Instant start = options.from ? Instant(*options.from) : stationUtc(files, clock);
            const PassListing list = listing(options, station, satellites, start);
            out << (options.json ? passListJson(list) : passListText(list));
            return kDone;
        }
        const sys_days firstDay =
            options.from.value_or(std::chrono::floor<std::chrono::days>(stationUtc(files, clock)));
        return writeTables(options, files, station, satellites, firstDay, out, err);
    } catch (const PassInputError& error) {
        err << "kiertola-data: passes: " << error.what() << "\n";
        return kBadInput;
    }
}

}  // namespace kiertola::datatool
