/*
 * Builds padded screen strings from the pass records. passLine and qsoText return their text and
 * change nothing, while buildOtherSatelliteLines stores two lines in the cycle state. Times are
 * measured from computeTime, so the texts fit the present only when no search trial is in it.
 */
#include "orbit/pass_texts.h"

#include <algorithm>

#include "data/numbers.h"
#include "orbit/pass_search.h"
#include "orbit/time_texts.h"
#include "tracker/tracker.h"

namespace kiertola::orbit {

using data::formatReal;

namespace {

constexpr std::size_t kOtherNameWidth = 16;

std::string slotLabel(int slot) { return slot == 1 ? " 1. " : " 2. "; }

// A text already longer than the width comes back uncut.
std::string paddedTo(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

std::string passLine(const Tracker& tracker, int slot) {
    const core::PassRecord& pass = tracker.choice.nextAos[static_cast<std::size_t>(slot)];
    std::string line = slotLabel(slot) + formatTimeUntil(tracker, pass.aosTime);
    // The counterpart of the test in formatTimeUntil: once the AOS is behind, that gives dashes
    // and no length follows them.
    if (pass.aosTime >= tracker.time.computeTime) line += pass.aosHhmm > 0 ? pass.passMinutes + " min " : " El < 0 ";
    return line;
}

std::string qsoText(const Tracker& tracker) {
    if (!(tracker.look.elevationWhole >= 0 && tracker.cycle.losFound)) return std::string(12, ' ');
    const core::PassRecord& pass = tracker.choice.nextAos[static_cast<std::size_t>(passSlot(tracker))];
    // An LOS already behind gives 0 instead of a negative count; one 0.005 day ahead gives 7.2,
    // shown as 7. The finished text is 12 characters wide like the blanks above, so either covers
    // the other.
    const double minutesLeft = std::max(0.0, (pass.losTime - tracker.time.computeTime) * 1440);
    return "QSO " + formatReal(minutesLeft, 4, 0) + " min";
}

void buildOtherSatelliteLines(Tracker& tracker) {
    const core::SatelliteChoice& choice = tracker.choice;
    if (!choice.alternationOn) return;
    const bool followingSecond = choice.currentSatellite == choice.secondSatellite;
    const int otherSlot = followingSecond ? 1 : 2;
    const std::string& otherName = followingSecond ? choice.firstSatellite : choice.secondSatellite;
    core::CycleState& cycle = tracker.cycle;
    // Written before the AOS is tested, so the name is renewed even when the AOS line is kept.
    cycle.otherSatelliteLine = slotLabel(otherSlot) + paddedTo(otherName, kOtherNameWidth);
    const core::PassRecord& pass = choice.nextAos[static_cast<std::size_t>(otherSlot)];
    if (!(tracker.time.computeTime < pass.aosTime)) return;
    cycle.otherSatelliteAosLine =
        pass.aosHhmm > 0 ? " AOS " + padHhmm(pass.aosHhmm) + " El--> " + formatReal(pass.maxElevation, 2, 0) + "  " : "";
}

}  // namespace kiertola::orbit
