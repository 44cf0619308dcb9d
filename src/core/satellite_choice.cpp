#include "core/satellite_choice.h"

#include <optional>
#include <string>

#include "antenna/rotator_control.h"
#include "core/command_line.h"
#include "core/keyboard_choice.h"
#include "core/loaders.h"
#include "core/pair_choice.h"
#include "data/mode_schedule.h"
#include "map/overlays.h"
#include "map/world_map.h"
#include "radio/frequency_control.h"
#include "radio/frequency_setup.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr int kNoAlternationPauseMilliseconds = 2000;

void takeRequestedPair(Tracker& tracker) {
    const StartupState& startup = tracker.startup;
    SatelliteChoice& choice = tracker.choice;
    choice.firstSatellite = startup.requestedPairFirst;
    choice.currentSatellite = choice.firstSatellite;
    choice.secondSatellite = startup.requestedPairSecond;
    // The second name alone decides: a request without one is a single satellite, even if
    // returnToStartPair has just switched alternation on.
    choice.alternationOn = !choice.secondSatellite.empty();
}

void showMapScreen(Tracker& tracker) {
    // On later choices neither the map nor the message rows are set again here.
    if (tracker.map.mapShown) return;
    map::buildMap(tracker);
    screen::setMessageRows(tracker, 1, 2, 3);
}

// A refused pair is not taken again: the operator chooses one satellite.
void chooseOneAgain(Tracker& tracker) {
    tracker.startup.requestedPairFirst.clear();
    tracker.startup.requestedPairSecond.clear();
    tracker.choice.alternationOn = false;
    tracker.choice.choiceIndex = 1;
    keyboardChoice(tracker);
}

// The name whose element set a satellite of the choice follows.
std::string elementsNameOf(const SatelliteChoice& choice, const std::string& name) {
    if (!choice.sharedElementsName.empty() && (name == choice.firstSatellite || name == choice.secondSatellite))
        return choice.sharedElementsName;
    return name;
}

// The first name of the choice that the element file does not hold.
std::optional<std::string> missingName(Tracker& tracker) {
    const SatelliteChoice& choice = tracker.choice;
    for (const std::string* name : {&choice.currentSatellite, &choice.secondSatellite}) {
        if (name == &choice.secondSatellite && name->empty()) continue;
        if (!elementFileHolds(tracker, elementsNameOf(choice, *name))) return *name;
    }
    return std::nullopt;
}

// The element set of currentSatellite, asking again as long as a name chosen
// is not in the element file or the set is refused; the set loaded before
// stays untouched meanwhile.
void loadChosenSatellite(Tracker& tracker) {
    for (;;) {
        if (const auto missing = missingName(tracker)) {
            refuseMissingSatellite(tracker, *missing);
            chooseOneAgain(tracker);
            continue;
        }
        if (loadElements(tracker, elementsNameOf(tracker.choice, tracker.choice.currentSatellite))) break;
        showElementRefusal(tracker);
        chooseOneAgain(tracker);
    }
    tracker.choice.firstSatellite = tracker.choice.currentSatellite;
    radio::takeStartFrequencies(tracker, tracker.choice.firstSatellite, tracker.choice.secondSatellite);
}

// F5 and F6 alike: the next set-up keeps the computation time, the choice
// begins with the first satellite, and the search option is as typed again.
void prepareNewChoice(Tracker& tracker) {
    StartupState& startup = tracker.startup;
    tracker.cycle.changeMarker = ChangeMarker::KeptTime;
    // choosePairOrSatellites takes any name it finds here, so a request left over would be
    // followed again without a question.
    startup.requestedPairFirst.clear();
    startup.requestedPairSecond.clear();
    orbit::forgetPasses(tracker);
    restoreSearchOption(tracker);
    tracker.choice.choiceIndex = 1;
    antenna::markStatusFieldsForRedraw(tracker);
}

void endAlternation(Tracker& tracker) {
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
    // Row A is cleared last because the text below is written without a gotoXY, wherever this
    // clear leaves the cursor.
    screen::clearRowA(tracker);
    tracker.pc.video.write("Ei satelliittien vuorottelua");
    tracker.pc.clock.delay(kNoAlternationPauseMilliseconds);
    tracker.choice.alternationOn = false;
}

}  // namespace

// The slot comes from comparing names, not from a stored turn; a name that stands in both places
// of the pair gives 1.
int passSlot(const Tracker& tracker) {
    return tracker.choice.currentSatellite == tracker.choice.firstSatellite ? 1 : 2;
}

orbit::PairSearch pairSearch(const Tracker& tracker) { return {passSlot(tracker), tracker.choice.alternationOn}; }

radio::FollowedSatellite followedSatellite(const Tracker& tracker) {
    const SatelliteChoice& choice = tracker.choice;
    return {choice.currentSatellite, choice.firstSatellite, choice.secondSatellite};
}

void resetForSatellite(Tracker& tracker) {
    map::resetOverlays(tracker);
    CycleState& cycle = tracker.cycle;
    cycle.otherSatelliteLine.clear();
    cycle.otherSatelliteAosLine.clear();
    // The two lines emptied above are built again when the fixed texts are rewritten, which this
    // flag asks for.
    cycle.staticTextsStale = true;
    data::clearModeWindows(tracker);
    antenna::resetForSatellite(tracker);
    orbit::resetForSatellite(tracker);
    radio::resetForSatellite(tracker);
}

void choosePairOrSatellites(Tracker& tracker) {
    const StartupState& startup = tracker.startup;
    SatelliteChoice& choice = tracker.choice;
    resetForSatellite(tracker);
    choice.currentSatellite.clear();
    choice.secondSatellite.clear();
    choice.sharedElementsName.clear();
    antenna::clearPendingElevationCommand(tracker);
    if (!startup.requestedPairFirst.empty() || !startup.requestedPairSecond.empty())
        takeRequestedPair(tracker);
    else
        keyboardChoice(tracker);
    showMapScreen(tracker);
    loadChosenSatellite(tracker);
}

void changeSatellite(Tracker& tracker, std::string_view name, bool keepTime) {
    SatelliteChoice& choice = tracker.choice;
    const std::string previous = choice.currentSatellite;
    choice.currentSatellite = std::string(name);
    if (keepTime) tracker.cycle.changeMarker = ChangeMarker::KeptTime;
    resetForSatellite(tracker);
    const std::string elementsName = elementsNameOf(choice, choice.currentSatellite);
    const bool held = elementFileHolds(tracker, elementsName);
    if (held && loadElements(tracker, elementsName)) return;

    // The pair cannot be followed. A name the file no longer holds is refused
    // as at the choice, and the operator chooses one satellite; with a set
    // refused the satellite followed until now goes on alone. Either is set
    // up again from the clock.
    if (held) {
        showElementRefusal(tracker);
        endAlternation(tracker);
    } else {
        refuseMissingSatellite(tracker, choice.currentSatellite);
    }
    choice.currentSatellite = previous;
    choice.secondSatellite.clear();
    choice.sharedElementsName.clear();
    orbit::forgetPasses(tracker);
    tracker.cycle.changeMarker = ChangeMarker::Normal;
    if (!held) chooseOneAgain(tracker);
    loadChosenSatellite(tracker);
}

void chooseSingleSatellites(Tracker& tracker) {
    prepareNewChoice(tracker);
    endAlternation(tracker);
    choosePairOrSatellites(tracker);
}

void chooseStoredPair(Tracker& tracker) {
    prepareNewChoice(tracker);
    choosePair(tracker);
    const StartupState& startup = tracker.startup;
    // choosePair requests complete pairs only. Otherwise the names are still empty from
    // prepareNewChoice, and the last call asks at the keyboard.
    if (startup.requestedPairFirst.empty() || startup.requestedPairSecond.empty()) {
        endAlternation(tracker);
    } else {
        tracker.choice.alternationOn = true;
        orbit::forgetPasses(tracker);
    }
    choosePairOrSatellites(tracker);
}

bool returnToStartPair(Tracker& tracker) {
    StartupState& startup = tracker.startup;
    // Without a stored start pair there is nothing to return to.
    if (startup.pairParameter.empty() || startup.startPairFirst.empty()) return false;
    tracker.choice.alternationOn = true;
    // The start pair is copied and stays stored, so the return works again later in the run.
    startup.requestedPairFirst = startup.startPairFirst;
    startup.requestedPairSecond = startup.startPairSecond;
    orbit::forgetPasses(tracker);
    restoreSearchOption(tracker);
    choosePairOrSatellites(tracker);
    return true;
}

}  // namespace kiertola::core
