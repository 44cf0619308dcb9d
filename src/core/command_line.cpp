#include "core/command_line.h"

#include <string>

#include "data/counted_string.h"
#include "platform/keyboard.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr std::size_t kParameterLength = 2;

std::string parameter(const Tracker& tracker, std::size_t index) {
    if (index >= tracker.parameters.size()) return {};
    return data::cutTo(tracker.parameters[index], kParameterLength);
}

}  // namespace

std::string searchOptionFrom(std::string_view typed) {
    if (typed == "r" || typed == "R") return "r";
    if (typed == "x" || typed == "X") return "x";
    return std::string(typed);
}

void takeParameters(Tracker& tracker) {
    auto& startup = tracker.startup;
    startup.startMode = parameter(tracker, 0);
    startup.savedSearchOption = parameter(tracker, 1);
    startup.searchOption = searchOptionFrom(startup.savedSearchOption);
    startup.pairParameter = parameter(tracker, 2);
    startup.pairNumber = platform::parseInteger(startup.pairParameter).value_or(0);
}

}  // namespace kiertola::core
