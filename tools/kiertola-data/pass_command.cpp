/*
 * Makes pass tables or a pass listing from a data directory's station and satellites. makePasses
 * reads both, prints their notes and then goes one of two ways: listing scans the satellites over
 * one window for text or JSON, while writeTables settles the targets and the page length file
 * first and then computes and writes table after table. Both ways take a source from
 * positionSource, run scanPasses over sample times and turn the loss of a satellite into a note. A
 * PassInputError on either way ends in makePasses as exit code 2, while a failed write is reported
 * and gives 1.
 */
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
#include "orbit/time_texts.h"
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

// The date alone, as in "16.11.2026": instantText puts the time after it, and tableReport shows
// both ends of a table with it.
std::string dateText(sys_days day) {
    const std::chrono::year_month_day date{day};
    return data::formatInteger(static_cast<unsigned>(date.day()), 1) + "." +
           data::formatInteger(static_cast<unsigned>(date.month()), 1) + "." +
           data::formatInteger(static_cast<int>(date.year()), 4);
}

// "16.11.2026 03:12 UTC".
std::string instantText(Instant instant) {
    // Rounding down to the day leaves a time of day that is never negative. Seconds are dropped,
    // not rounded, so 03:12:59 reads 03:12.
    const sys_days day = std::chrono::floor<std::chrono::days>(instant);
    const std::chrono::hh_mm_ss time{instant - day};
    return dateText(day) + " " + orbit::twoDigits(static_cast<double>(time.hours().count())) + ":" +
           orbit::twoDigits(static_cast<double>(time.minutes().count())) + " UTC";
}

std::string satelliteText(const PassSatellite& satellite) {
    return platform::toUtf8(satellite.name) + " (RADAT.SAT record " + std::to_string(satellite.slot) + ")";
}

// Under SGP4, a satellite without usable lines: the station's model
// computes it, as the tracker does.
std::optional<std::string> fallbackNote(const PassSatellite& satellite, const PositionSource& source) {
    const auto reason = source.fallbackReason();
    if (!reason) return std::nullopt;
    return satelliteText(satellite) + ": computed with the station's own model (kepler), not SGP4: " + *reason;
}

// `after` ends the sentence with what the caller does about the loss: a table stops there, a
// listing keeps the passes before it.
std::string lossNote(const PassSatellite& satellite, const Loss& loss, std::string_view after) {
    return satelliteText(satellite) + ": SGP4 has no position from " + instantText(loss.time) + " on, " +
           sgp4ErrorText(loss.error) + "; " + std::string(after);
}

// The days of a table: those that begin before the model lost the satellite.
int pagesOf(sys_days firstDay, int dayCount, const PassScan& scan) {
    // Rounding up keeps the day in which the loss falls. A loss 2 days and 5 hours after firstDay
    // gives 3 pages; one at exactly 2 days gives 2, since the third day does not begin before it.
    // A loss at the first instant gives 0 pages.
    if (!scan.lost) return dayCount;
    const auto before = std::chrono::ceil<std::chrono::days>(scan.lost->time - firstDay);
    return std::clamp(static_cast<int>(before.count()), 0, dayCount);
}

std::string lowerCase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which bytes above 127 would be where char is signed.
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
    // No entry has this name, so a new one is made; the CP437 name becomes UTF-8 for the path.
    if (!existing) return files.directory() / platform::toUtf8(name);
    const auto kind = files.entryKind(name);
    // Tested before `force`, so --force does not get past a directory.
    if (kind == platform::EntryKind::Directory)
        throw PassInputError(existing->string() + ": a directory, where " + platform::toUtf8(satellite.name) +
                             "'s table goes");
    // With --force neither the kind nor the contents of the entry matter any more. The path found
    // is returned, so the name keeps the spelling it has on disk.
    if (force) return *existing;
    const auto bytes = files.read(name);
    // Without --force, three things stop the run: an entry that is no regular file, a file that
    // cannot be read, and a table without the tool's own mark.
    if (kind != platform::EntryKind::RegularFile || !bytes || !madeByKiertolaData(*bytes))
        throw PassInputError(existing->string() +
                             ": a table that kiertola-data did not make (its first line does not say so) stays; "
                             "--force replaces it");
    return *existing;
}

// Needs both lists in the same order, as targets[i] is the table of satellites[i]. Each pair is
// compared once, without regard to case, because tableTarget finds files that way too. Without
// this check the later table of a pair could replace the earlier one within the same run.
void refuseSharedTables(const std::vector<fs::path>& targets, const std::vector<PassSatellite>& satellites) {
    for (std::size_t i = 0; i < targets.size(); ++i)
        for (std::size_t j = i + 1; j < targets.size(); ++j)
            if (lowerCase(targets[i].filename().string()) == lowerCase(targets[j].filename().string()))
                throw PassInputError("RADAT.SAT: records " + std::to_string(satellites[i].slot) + " and " +
                                     std::to_string(satellites[j].slot) + " (" + platform::toUtf8(satellites[i].name) +
                                     ", " + platform::toUtf8(satellites[j].name) + ") would have one table, " +
                                     targets[j].filename().string() + "; name the one to make");
}

// Hands on the station and the name as stored, not the texts made for display. tableTargets and
// table ask for the same days through it, so the source checked beforehand is requested exactly
// like the one used later.
PositionRequest requestFor(const PassOptions& options, const PassStation& station, const PassSatellite& satellite,
                           sys_days firstDay, int dayCount) {
    return {options.directory, station.stored, satellite.storedName, satellite.slot, firstDay, dayCount};
}

std::string tableReport(const PassOptions& options, const PassStation& station, sys_days firstDay, int pages,
                        const PassScan& scan) {
    const std::string from = " from " + platform::toUtf8(data::stationValues(station.stored).name);
    const std::string lost = scan.lost ? "; SGP4 has no position from " + instantText(scan.lost->time) + " on" : "";
    // Must come before the range below, which with 0 pages would end a day before it starts. With
    // 1 page, both ends show the same date.
    if (pages == 0) return "no page" + from + lost;
    std::string report = dateText(firstDay) + " to " + dateText(firstDay + std::chrono::days(pages - 1)) + from + ", ";
    if (scan.passes.empty())
        return report + "no pass above " + data::formatReal(options.minElevationDeg, 1, 1) + " degrees" + lost;
    // The two counts differ in kind: scan.passes has one entry for each pass, scan.up one for each
    // line of the table.
    return report + std::to_string(scan.passes.size()) + (scan.passes.size() == 1 ? " pass, " : " passes, ") +
           std::to_string(scan.up.size()) + " lines" + lost;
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
    // A file that exists but cannot be read must not pass for a missing one: it would be replaced
    // by zeros and its other contents lost.
    if (existing && !bytes) throw PassInputError(existing->string() + ": cannot be read");
    std::vector<std::uint8_t> file = bytes.value_or(std::vector<std::uint8_t>{});
    const std::size_t size = layout.recordSize * layout.recordsExpected;
    // A missing or short file grows to its full size with zeros. A longer one is left alone, so
    // bytes after the expected records survive.
    if (file.size() < size) file.resize(size, 0);
    const auto& field = data::fieldOf(layout, "tableLines");
    // The part that starts at recordSize is record 1, the second in the file. A page of 60 lines
    // is stored as 57.
    data::writeInt16(std::span(file).subspan(layout.recordSize, layout.recordSize), field.offset,
                     static_cast<std::int16_t>(pageLines - kPageLinesStored));
    return {existing.value_or(files.directory() / name), std::string(file.begin(), file.end()),
            std::to_string(pageLines) + " lines a page in the table viewer"};
}

// Before anything is written: where every table goes, that the model takes
// every satellite's set, and which satellites SGP4 cannot compute (notes).
std::vector<fs::path> tableTargets(const PassOptions& options, const platform::Files& files, const PassStation& station,
                                   const std::vector<PassSatellite>& satellites, sys_days firstDay,
                                   std::vector<std::string>& notes) {
    std::vector<fs::path> targets;
    // The targets go in satellite order, which refuseSharedTables and writeTables rely on when
    // they use one index for both lists.
    for (const PassSatellite& satellite : satellites) targets.push_back(tableTarget(files, satellite, options.force));
    refuseSharedTables(targets, satellites);
    for (const PassSatellite& satellite : satellites) {
        // This source is built only to bring out a refused element set or a fallback note while no
        // file has been touched. It is dropped at the end of the turn, and table builds its own.
        const auto source =
            positionSource(options.orbit, requestFor(options, station, satellite, firstDay, options.daysOrDefault()));
        if (auto note = fallbackNote(satellite, *source)) notes.push_back(std::move(*note));
    }
    return targets;
}

// A satellite's table; a satellite that SGP4 loses has the days up to the
// loss, the last of them with its lines up to it.
Output table(const PassOptions& options, const PassStation& station, const PassSatellite& satellite, sys_days firstDay,
             const fs::path& target, std::ostream& err) {
    const int dayCount = options.daysOrDefault();
    const auto source = positionSource(options.orbit, requestFor(options, station, satellite, firstDay, dayCount));
    const PassScan scan =
        scanPasses(*source, tableSampleTimes(firstDay, dayCount, options.stepMinutes), options.minElevationDeg);
    // A loss shows only in the scan, when earlier tables may already be written, so this note goes
    // straight to `err` instead of into the list printed at the start.
    if (scan.lost)
        err << "kiertola-data: passes: note: " << lossNote(satellite, *scan.lost, "its table ends there") << "\n";
    const int pages = pagesOf(firstDay, dayCount, scan);
    // Epoch and model are asked of the source, not taken from the options, so that the title
    // follows the source that computed the lines.
    const TableTitle title{satellite.name, station.stored, source->epoch(), source->model()};
    return {target, passTableText(title, firstDay, pages, scan.up), tableReport(options, station, firstDay, pages, scan)};
}

PassListing listing(const PassOptions& options, const PassStation& station,
                    const std::vector<PassSatellite>& satellites, Instant start, std::vector<std::string>& notes) {
    PassListing list;
    list.station = data::stationValues(station.stored).name;
    list.stationNumber = station.number;
    list.start = start;
    list.end = start + std::chrono::days(options.daysOrDefault());
    list.minElevationDeg = options.minElevationDeg;
    // One set of sample times serves all the satellites, so their passes are found on the same
    // grid.
    const std::vector<Instant> times = listSampleTimes(list.start, list.end, options.stepMinutes);
    // The days the window touches, for the model's set-up of each.
    const sys_days firstDay = std::chrono::floor<std::chrono::days>(list.start);
    // The second taken off keeps a window that ends at midnight from counting the day that begins
    // there. One day from 00:00 touches 1 day; one day from 06:00 touches 2.
    const int touched =
        static_cast<int>(
            (std::chrono::floor<std::chrono::days>(list.end - std::chrono::seconds(1)) - firstDay).count()) +
        1;
    for (const PassSatellite& satellite : satellites) {
        const auto source = positionSource(options.orbit, requestFor(options, station, satellite, firstDay, touched));
        if (auto note = fallbackNote(satellite, *source)) notes.push_back(std::move(*note));
        const PassScan scan = scanPasses(*source, times, options.minElevationDeg);
        // A lost satellite is listed as lost even if it had no pass before then. withoutPass holds
        // only satellites scanned to the end of the window, since nothing is known of the time
        // after a loss.
        if (scan.lost) {
            notes.push_back(lossNote(satellite, *scan.lost, "the list has its passes before then"));
            list.lost.push_back({satellite.name, satellite.slot, *scan.lost});
        } else if (scan.passes.empty()) {
            list.withoutPass.push_back(satellite.name);
        }
        // Runs for lost satellites too, which keeps their passes from before the loss in the list.
        for (const Pass& pass : scan.passes) list.passes.push_back({satellite.name, satellite.slot, pass});
    }
    // The passes were gathered satellite by satellite, so they are put in order across satellites
    // only here.
    sortByAos(list.passes);
    return list;
}

void printNotes(const std::vector<std::string>& notes, std::ostream& err) {
    for (const std::string& note : notes) err << "kiertola-data: passes: note: " << note << "\n";
}

bool write(const Output& output, std::ostream& out, std::ostream& err) {
    try {
        // The report line follows the write, so a path appears on `out` only once its file is in
        // place. A std::runtime_error becomes a message and false, which lets writeTables go on to
        // the other files.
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
    std::vector<std::string> notes;
    const std::vector<fs::path> targets = tableTargets(options, files, station, satellites, firstDay, notes);
    printNotes(notes, err);
    // Built before the first table is written, because pageLengthFile throws when LOCSATS.DTA
    // cannot be used; after the loop, that would leave tables behind from a refused run.
    const std::optional<Output> pageLength =
        options.pageLines ? std::optional(pageLengthFile(files, *options.pageLines)) : std::nullopt;
    bool written = true;
    // write stands to the left of && so that it runs for every satellite. The other way round, one
    // failure would skip all the files after it.
    for (std::size_t i = 0; i < satellites.size(); ++i)
        written = write(table(options, station, satellites[i], firstDay, targets[i], err), out, err) && written;
    if (pageLength) written = write(*pageLength, out, err) && written;
    return written ? kDone : kNotWritten;
}

}  // namespace

int makePasses(const PassOptions& options, const PcClock& clock, std::ostream& out, std::ostream& err) {
    try {
        std::error_code error;
        // With the error_code overload a failed query gives false instead of throwing, so it too
        // ends as bad input.
        if (!fs::is_directory(options.directory, error))
            throw PassInputError(options.directory.string() + ": no such directory");
        const platform::Files files(options.directory);
        const PassStation station = readPassStation(files, options.station);
        std::vector<std::string> notes;
        const std::vector<PassSatellite> satellites = readPassSatellites(files, options.satellites, notes);
        printNotes(notes, err);
        if (options.list) {
            // A list can start in the middle of a day, at the station's present time; with --from
            // it starts at 00:00 UTC of the day given.
            const Instant start = options.from ? Instant(*options.from) : stationUtc(files, clock);
            std::vector<std::string> modelNotes;
            const PassListing list = listing(options, station, satellites, start, modelNotes);
            printNotes(modelNotes, err);
            out << (options.json ? passListJson(list) : passListText(list));
            return kDone;
        }
        // Tables consist of whole days, so the station's present time is rounded down to its UTC
        // day.
        const sys_days firstDay =
            options.from.value_or(std::chrono::floor<std::chrono::days>(stationUtc(files, clock)));
        return writeTables(options, files, station, satellites, firstDay, out, err);
    } catch (const PassInputError& error) {
        err << "kiertola-data: passes: " << error.what() << "\n";
        return kBadInput;
    }
}

}  // namespace kiertola::datatool
