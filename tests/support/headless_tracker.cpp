/*
 * Lets a test call single operations of the program on a tracker whose keys come from a script.
 * The constructor parses the script, builds host, PC and tracker and attaches the PC to the host.
 * run() turns the program's end into a return value, and log() closes the host's log and reads it
 * back.
 */
#include "support/headless_tracker.h"

#include <stdexcept>

#include "platform/cp437.h"
#include "platform/program_end.h"

namespace kiertola::testing {

namespace {

frontends::headless::HeadlessOptions headlessOptions(const TempDirectory& work, std::string_view script,
                                                     int tickMilliseconds) {
    frontends::headless::HeadlessOptions options;
    options.start = platform::LocalTime{2026, 11, 20, 12, 0, 0, 0};
    options.tickMilliseconds = tickMilliseconds;
    options.logPath = (work / "run.log").string();
    auto parsed = frontends::headless::parseScript(script);
    // The parser returns either the script lines or an error message; a faulty script stops the
    // test here with that message.
    if (auto* message = std::get_if<std::string>(&parsed)) throw std::invalid_argument(*message);
    options.script = std::move(std::get<std::vector<frontends::headless::ScriptLine>>(parsed));
    return options;
}

std::vector<std::string> inCp437(const std::vector<std::string>& parameters) {
    std::vector<std::string> converted;
    for (const std::string& parameter : parameters) converted.push_back(platform::toCp437(parameter));
    return converted;
}

}  // namespace

// work_ is declared before host_, so the directory for the log exists when the host's options are
// made from it.
HeadlessTracker::HeadlessTracker(const TempDirectory& dataDirectory, std::string_view script,
                                 const std::vector<std::string>& parameters, int tickMilliseconds)
    : host_(headlessOptions(work_, script, tickMilliseconds)),
      pc_(host_, dataDirectory.path()),
      tracker_(pc_, inCp437(parameters)) {
    host_.attach(pc_);
}

std::optional<int> HeadlessTracker::run(const std::function<void(Tracker&)>& operation) {
    try {
        operation(tracker_);
    } catch (const platform::ProgramEnd& end) {
        // The program ends by throwing ProgramEnd. The host finishes with its code, and what it
        // returns goes to the test; other exceptions pass through.
        return host_.finish(end.code);
    }
    return std::nullopt;
}

std::string HeadlessTracker::log() {
    // The log is closed first so that buffered lines are in the file when it is read.
    host_.close();
    return work_.readText("run.log");
}

}  // namespace kiertola::testing
