#include "support/tracker_harness.h"

#include <stdexcept>
#include <variant>

#include "platform/cp437.h"

namespace kiertola::testing {

TrackerHarness::TrackerHarness(const std::filesystem::path& dataDirectory, const HarnessSettings& settings) {
    frontends::headless::HeadlessOptions options;
    const auto start = frontends::headless::parseClock(settings.clock);
    if (!start) throw std::invalid_argument("bad clock " + settings.clock);
    options.start = *start;
    options.tickMilliseconds = settings.tickMilliseconds;
    auto parsed = frontends::headless::parseScript(settings.script);
    if (auto* message = std::get_if<std::string>(&parsed)) throw std::invalid_argument(*message);
    options.script = std::get<std::vector<frontends::headless::ScriptLine>>(parsed);
    host = std::make_unique<frontends::headless::HeadlessHost>(std::move(options));
    pc = std::make_unique<platform::Pc>(*host, dataDirectory);
    host->attach(*pc);
    tracker = std::make_unique<Tracker>(*pc, settings.parameters);
    pc->video.setTextMode();
    pc->video.setTextColor(14);
}

std::string TrackerHarness::text(int column, int row, int length) const {
    const std::string line = pc->video.visibleText()[static_cast<std::size_t>(row - 1)];
    std::string part = line.substr(static_cast<std::size_t>(column - 1),
                                   length > 0 ? static_cast<std::size_t>(length) : std::string::npos);
    if (length == 0) part.erase(part.find_last_not_of(' ') + 1);
    return platform::toUtf8(part);
}

bool TrackerHarness::screenContains(std::string_view utf8) const {
    const std::string wanted = platform::toCp437(utf8);
    for (const std::string& row : pc->video.visibleText())
        if (row.find(wanted) != std::string::npos) return true;
    return false;
}

std::string TrackerHarness::dump() const {
    std::string out;
    for (int row = 1; row <= platform::kTextRows; ++row) out += std::to_string(row) + "|" + text(1, row) + "\n";
    return out;
}

}  // namespace kiertola::testing
