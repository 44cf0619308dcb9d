/*
 * Joins a headless host, a Pc and a Tracker for the tests, and reads back what they leave on the
 * screen and in the log. Settings become host options first, and a clock or script that does not
 * parse throws before any tracker exists. Screen text is held in CP437 and handed to the tests as
 * UTF-8.
 */
#include "support/tracker_harness.h"

#include <stdexcept>
#include <variant>

#include "platform/cp437.h"

namespace kiertola::testing {

namespace {

frontends::headless::HeadlessOptions headlessOptions(const TempDirectory& work, const HarnessSettings& settings) {
    frontends::headless::HeadlessOptions options;
    const auto start = frontends::headless::parseClock(settings.clock);
    if (!start) throw std::invalid_argument("bad clock " + settings.clock);
    options.start = *start;
    options.tickMilliseconds = settings.tickMilliseconds;
    options.logPath = (work / "run.log").string();
    // The parser gives either the script's lines or a message; the message becomes the text of the
    // exception.
    auto parsed = frontends::headless::parseScript(settings.script);
    if (auto* message = std::get_if<std::string>(&parsed)) throw std::invalid_argument(*message);
    options.script = std::move(std::get<std::vector<frontends::headless::ScriptLine>>(parsed));
    return options;
}

std::vector<std::string> inCp437(const std::vector<std::string>& parameters) {
    std::vector<std::string> converted;
    for (const std::string& parameter : parameters) converted.push_back(platform::toCp437(parameter));
    return converted;
}

HarnessSettings settingsOf(std::string_view script, const std::vector<std::string>& parameters, int tick) {
    HarnessSettings settings;
    settings.script = std::string(script);
    settings.parameters = parameters;
    settings.tickMilliseconds = tick;
    return settings;
}

}  // namespace

// work_ is declared first because the host's options already need its path for the log. The text
// mode is set after the host is attached to the Pc.
TrackerHarness::TrackerHarness(const std::filesystem::path& dataDirectory, const HarnessSettings& settings)
    : host_(headlessOptions(work_, settings)), pc_(host_, dataDirectory), tracker_(pc_, inCp437(settings.parameters)) {
    host_.attach(pc_);
    pc_.video.setTextMode();
    pc_.video.setTextColor(14);
}

TrackerHarness::TrackerHarness(const TempDirectory& dataDirectory, std::string_view script,
                               const std::vector<std::string>& parameters, int tickMilliseconds)
    : TrackerHarness(dataDirectory.path(), settingsOf(script, parameters, tickMilliseconds)) {}

// The host is closed before the file is read, so nothing can be logged after this call.
std::string TrackerHarness::log() {
    host_.close();
    return work_.readText("run.log");
}

std::string TrackerHarness::text(int column, int row, int length) const {
    // Columns and rows count from 1, the strings from 0. The part is cut while it is still CP437,
    // one byte a cell; in UTF-8 a letter such as ä would shift the columns.
    const std::string line = pc_.video.visibleText()[static_cast<std::size_t>(row - 1)];
    std::string part = line.substr(static_cast<std::size_t>(column - 1),
                                   length > 0 ? static_cast<std::size_t>(length) : std::string::npos);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased and the result is empty.
    if (length == 0) part.erase(part.find_last_not_of(' ') + 1);
    return platform::toUtf8(part);
}

// Each row is searched by itself, so a text that runs on to the next row is not found.
bool TrackerHarness::screenContains(std::string_view utf8) const {
    const std::string wanted = platform::toCp437(utf8);
    for (const std::string& row : pc_.video.visibleText())
        if (row.find(wanted) != std::string::npos) return true;
    return false;
}

std::string TrackerHarness::dump() const {
    std::string out;
    for (int row = 1; row <= platform::kTextRows; ++row) out += std::to_string(row) + "|" + text(1, row) + "\n";
    return out;
}

}  // namespace kiertola::testing
