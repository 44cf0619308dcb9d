/*
 * Turns the positional parameters into start-up state, and passes what follows from them to the
 * map and the pass search. Nothing here reports an error: a missing or unknown parameter falls
 * back to a default value. The search option is kept as text, so that it can be applied again
 * later.
 */
#include "core/command_line.h"

#include <string>

#include "data/counted_string.h"
#include "map/overlays.h"
#include "orbit/pass_search.h"
#include "platform/keyboard.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr std::size_t kParameterLength = 2;

// A missing parameter reads as empty, so callers need not check the count. The cut comes before
// any comparison: "123" becomes "12" and is read as pair 12.
std::string parameter(const Tracker& tracker, std::size_t index) {
    if (index >= tracker.parameters.size()) return {};
    return data::cutTo(tracker.parameters[index], kParameterLength);
}

// "s" redraws the line at every check, "e" draws none; any other start mode
// moves it when the azimuth changes.
map::DirectionLineStyle directionLineStyleOf(StartMode mode) {
    if (mode == StartMode::PulsedLine) return map::DirectionLineStyle::RedrawnEveryCheck;
    if (mode == StartMode::NoLine) return map::DirectionLineStyle::None;
    return map::DirectionLineStyle::FollowsAzimuth;
}

}  // namespace

// Capitals count here, unlike in the search option: "K" gives Other.
StartMode startModeOf(std::string_view parameter) {
    if (parameter.empty()) return StartMode::None;
    if (parameter == "k") return StartMode::MovingLine;
    if (parameter == "s") return StartMode::PulsedLine;
    if (parameter == "e") return StartMode::NoLine;
    if (parameter == "?") return StartMode::Help;
    return StartMode::Other;
}

SearchOption searchOptionFrom(std::string_view typed) {
    if (typed == "r" || typed == "R") return SearchOption::CutAfterOneRevolution;
    if (typed == "x" || typed == "X") return SearchOption::StartPairOnlyForF7;
    return SearchOption::None;
}

// Works both ways: any saved text other than "r" or "R" switches the cut off.
void restoreSearchOption(Tracker& tracker) {
    const bool cut = searchOptionFrom(tracker.startup.savedSearchOption) == SearchOption::CutAfterOneRevolution;
    orbit::setCutAfterOneRevolution(tracker, cut);
}

void takeParameters(Tracker& tracker) {
    auto& startup = tracker.startup;
    startup.startMode = startModeOf(parameter(tracker, 0));
    map::setDirectionLineStyle(tracker, directionLineStyleOf(startup.startMode));
    // Must be stored before restoreSearchOption, which reads it back.
    startup.savedSearchOption = parameter(tracker, 1);
    restoreSearchOption(tracker);
    startup.pairParameter = parameter(tracker, 2);
    // Text that is no number gives 0, which storedPairReadable refuses.
    startup.pairNumber = platform::parseInteger(startup.pairParameter).value_or(0);
}

}  // namespace kiertola::core
