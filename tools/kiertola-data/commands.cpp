/*
 * Carries out the parsed commands of kiertola-data and turns their failures into exit codes.
 * runKiertolaData parses the arguments and passes the Invocation to runCommand, which picks one
 * function for it. The tle, dump and build paths read their input whole, convert it in memory and
 * write only once the result is complete, so bad input is reported before an output file is
 * touched. The functions report failure by throwing; runCommand is the one place here that turns
 * those exceptions into a message and exit code 1.
 */
#include "kiertola-data/commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "data/element_lines.h"
#include "data/record_layouts.h"
#include "data/tle_reader.h"
#include "kiertola-data/atomic_file.h"
#include "kiertola-data/cat_file.h"
#include "kiertola-data/demo_data.h"
#include "kiertola-data/element_import.h"
#include "kiertola-data/land_mask.h"
#include "kiertola-data/map_points.h"
#include "kiertola-data/pass_command.h"
#include "kiertola-data/record_dump.h"
#include "kiertola-data/source_build.h"
#include "kiertola_version.h"
#include "platform/cp437.h"

namespace kiertola::datatool {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;

// The whole file, or the system's reason it cannot be read.
std::string readWholeFile(const std::string& path) {
    // Reads errno at the moment it is called, so it has to run before any other call that may
    // change errno.
    const auto failure = [&path] {
        return std::runtime_error("cannot read " + path + ": " + std::generic_category().message(errno));
    };
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) throw failure();
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        // A read of 0 bytes is the end of the file; an empty file gives an empty string, not an
        // error.
        if (got == 0) break;
        if (got < 0) {
            // A signal that interrupts the read before any byte arrived is no failure, so the same
            // read is tried again.
            if (errno == EINTR) continue;
            // Built before the close, which may overwrite errno and so change the reason in the
            // message.
            const auto error = failure();
            ::close(descriptor);
            throw error;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    return text;
}

// A view of the same bytes, not a copy: the string must outlive the span and stay unchanged
// meanwhile.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Year and day run together with zero padding, so that epochs line up: year 26 and day 5.5 give
// "26005.50000000". The fill and the fixed notation stay on the local stream and do not leak into
// the caller's.
std::string epochText(const data::TleElementSet& set) {
    std::ostringstream text;
    text << std::setw(2) << std::setfill('0') << set.epochYear << std::fixed << std::setprecision(8) << std::setw(12)
         << set.epochDay;
    return text.str();
}

// RADAT.TLE: each slot's name and the two lines its set was read from, in
// slot order, for the tracker's SGP4.
std::string elementLinesText(const ElementImport& import) {
    std::string text;
    for (const ElementSlot& slot : import.slots)
        text += data::elementLinesEntry(platform::toCp437(slot.name), slot.set->line1, slot.set->line2);
    return text;
}

}  // namespace

// Lines the reader rejects are reported and do not stop the import; the sets that were read go on.
// An ImportError passes through to the caller, before anything is written.
int importTle(std::string_view text, const Invocation& invocation, std::ostream& out, std::ostream& err) {
    const data::TleReading reading = data::readTle(text);
    for (const data::TleProblem& problem : reading.problems)
        err << invocation.input << ":" << problem.line << ": " << problem.message << "\n";
    // The slots of the import point into reading.sets, so reading has to live until the last slot
    // is printed.
    const ElementImport import = importElements(reading.sets, {invocation.renames, invocation.keep});
    for (const std::string& warning : import.warnings) err << invocation.input << ": warning: " << warning << "\n";
    // Also keeps size() - 1 in the report below from wrapping around, as the count is unsigned.
    if (import.slots.empty()) throw std::runtime_error(invocation.input + ": no element set to write");

    const auto target = outputPath(invocation.output, data::kElementLayout.fileName);
    // Follows the element file into its directory but keeps its own fixed name, whatever the
    // element file is called.
    const auto linesTarget = target.parent_path() / std::string(data::kElementLinesFileName);
    writeFileAtomically(target, import.bytes);
    writeFileAtomically(linesTarget, elementLinesText(import));
    out << target.string() << ": " << import.slots.size() << " element sets in slots 0 to " << import.slots.size() - 1
        << ", " << kElementSlots - import.slots.size() << " slots empty";
    if (!reading.problems.empty()) out << "; sets with bad lines left out (see above)";
    out << "; their lines in " << linesTarget.string() << "\n";
    // std::left stays in force on the stream, so std::right is set again before the numbers.
    for (std::size_t slot = 0; slot < import.slots.size(); ++slot)
        out << std::setw(4) << slot << "  " << std::left << std::setw(14) << import.slots[slot].name << std::right
            << std::setw(6) << import.slots[slot].set->catalogNumber << "  epoch " << epochText(*import.slots[slot].set)
            << "\n";
    return kDone;
}

namespace {

// The kind of file is chosen by name alone, not by content. A record layout is looked for first,
// then a CAT file name; a copy called old.bin needs --as to be dumped at all.
int dumpFile(const Invocation& invocation, std::ostream& out) {
    const std::string bytes = readWholeFile(invocation.input);
    const std::string name =
        invocation.dumpAs.empty() ? std::filesystem::path(invocation.input).filename().string() : invocation.dumpAs;
    std::string text;
    if (const data::RecordLayout* layout = data::layoutForFile(name))
        text = dumpRecordFile(*layout, bytesOf(bytes));
    else if (radio::isCatFileName(name)) {
        // A dump builds back to the same file: not for a name build refuses.
        if (const auto fault = catFileNameFault(name))
            throw std::runtime_error(invocation.input + ": " + *fault + "; not dumped, as build would refuse it");
        text = dumpCatFile(name, bytesOf(bytes));
    }
    else
        throw std::runtime_error(invocation.input + ": \"" + name +
                                 "\" is none of the station's data files; name its kind with --as (for example "
                                 "--as RADAT.SAT)");
    // The text is complete by now, so a dump that fails leaves neither half a listing nor a
    // changed file.
    if (invocation.output.empty())
        out << text;
    else
        writeFileAtomically(invocation.output, text);
    return kDone;
}

// Without -o the output is named by what the source describes (file.fileName), not after the input
// file.
int buildFile(const Invocation& invocation, std::ostream& out, std::ostream& err) {
    const BuiltFile file = buildFromSource(readWholeFile(invocation.input), invocation.input, invocation.settings);
    for (const std::string& warning : file.warnings) err << "warning: " << warning << "\n";
    const auto target = outputPath(invocation.output, file.fileName);
    writeFileAtomically(target, file.bytes);
    out << target.string() << ": " << file.bytes.size() << " bytes\n";
    return kDone;
}

int makeMap(const Invocation& invocation, std::ostream& out) {
    // The steady clock is unaffected when the system time is set; the time reported covers the
    // mask, the runs and the writing.
    const auto started = std::chrono::steady_clock::now();
    const std::vector<MapSpan> runs = landRuns(landMaskFromGmt());
    // Checked before the write, so a map that is too large leaves an existing file as it was.
    if (runs.size() > kMostMapRecords)
        throw std::runtime_error("the coastlines give " + std::to_string(runs.size()) + " runs of land; the station " +
                                 "draws at most " + std::to_string(kMostMapRecords));
    const auto target = outputPath(invocation.output, data::kMapSpanLayout.fileName);
    writeFileAtomically(target, mapPointFile(runs));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    out << target.string() << ": " << runs.size() << " runs of land (" << std::fixed << std::setprecision(2)
        << took.count() << " s)\n";
    return kDone;
}

}  // namespace

// makeDemo runs its build and map steps through here again. A failed step therefore prints its own
// message first, and the exception makeDemo then throws adds a second one from the outer call.
int runCommand(const Invocation& invocation, std::ostream& out, std::ostream& err) {
    try {
        switch (invocation.command) {
        case Command::Help: out << usageText(); return kDone;
        case Command::Version: out << "kiertola-data " << KIERTOLA_VERSION << "\n"; return kDone;
        case Command::Tle: return importTle(readWholeFile(invocation.input), invocation, out, err);
        case Command::Dump: return dumpFile(invocation, out);
        case Command::Build: return buildFile(invocation, out, err);
        case Command::Map: return makeMap(invocation, out);
        case Command::Demo: return makeDemo(invocation, out, err);
        case Command::Passes: return makePasses(invocation.passes, readPcClock(), out, err);
        }
    } catch (const std::exception& error) {
        err << "kiertola-data: " << error.what() << "\n";
    }
    // Reached after a caught exception, since every case above returns.
    return kFailed;
}

// Only a CommandLineError gives exit code 2 and the usage text; a failure while a command runs
// gives its message alone.
int runKiertolaData(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    Invocation invocation;
    try {
        invocation = parseCommandLine(arguments);
    } catch (const CommandLineError& error) {
        err << "kiertola-data: " << error.what() << "\n\n" << usageText();
        return kBadCommandLine;
    }
    return runCommand(invocation, out, err);
}

}  // namespace kiertola::datatool
