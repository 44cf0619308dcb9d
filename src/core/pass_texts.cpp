/*
 * Turns what the pass search has found into short strings for the tracking screen; nothing is
 * searched or drawn here. The texts of row 1 each look into one finding and stay empty when it
 * holds neither kind they know. The other texts take pass records by slot, 1 or 2, and most depend
 * on how the record's times compare with the computation time. They return their text, except
 * buildOtherSatelliteLines, which stores into the cycle state and leaves alone what it does not
 * reach.
 */
#include "core/pass_texts.h"

#include <algorithm>
#include <variant>

#include "core/satellite_choice.h"
#include "data/counted_string.h"
#include "data/numbers.h"
#include "orbit/time_texts.h"
#include "platform/cp437.h"
#include "tracker/tracker.h"

namespace kiertola::core {

using data::formatReal;

namespace {

constexpr std::size_t kOtherNameWidth = 16;
constexpr std::size_t kSearchTextLength = 45;
constexpr std::size_t kPassMinutesLength = 4;

std::string slotLabel(int slot) { return slot == 1 ? " 1. " : " 2. "; }

std::string paddedTo(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string searchText(const std::string& text) { return data::cutTo(text, kSearchTextLength); }

// "1234 12.11."
std::string trialTimeText(const orbit::TrialTime& time) {
    return orbit::padHhmm(time.hhmm) + " " + orbit::dateText(time.day, time.month);
}

// Width 0 asks for no padding, since the number stands inside a sentence: 4.0 days give "4".
std::string windowDaysText(double days) { return formatReal(days, 0, 0); }

}  // namespace

std::string aosText(const Tracker& tracker) {
    const orbit::AosFinding& finding = tracker.search.aosFinding;
    if (const auto* at = std::get_if<orbit::AosAt>(&finding)) return searchText("AOS: UTC " + trialTimeText(at->time));
    if (const auto* none = std::get_if<orbit::NoPassWithin>(&finding))
        return searchText(std::string("Ei ylilentoa "_cp) + windowDaysText(none->windowDays) + " vrk:ssa");
    return {};
}

std::string culminationText(const Tracker& tracker) {
    const orbit::CulminationFinding& finding = tracker.search.culminationFinding;
    if (const auto* at = std::get_if<orbit::CulminationAt>(&finding))
        return searchText("El--> " + formatReal(at->elevationDeg, 2, 0) + " UTC " + trialTimeText(at->time));
    if (const auto* again = std::get_if<orbit::SearchAgainAt>(&finding))
        return searchText("Uusi haku UTC " + trialTimeText(again->time));
    return {};
}

std::string losText(const Tracker& tracker) {
    const orbit::LosFinding& finding = tracker.search.losFinding;
    if (const auto* at = std::get_if<orbit::LosAt>(&finding)) return searchText("LOS: UTC " + trialTimeText(at->time));
    if (const auto* beyond = std::get_if<orbit::LosBeyond>(&finding))
        return searchText("LOS: yli " + windowDaysText(beyond->windowDays) + " vrk");
    return {};
}

std::string passMinutesText(double minutes) {
    // From 9999.5 on, rounding to whole minutes would give five digits and the cut below would
    // drop one of them. An infinite length ends here too.
    if (minutes >= 9999.5) return "9999";
    return data::cutTo(formatReal(minutes, 3, 0), kPassMinutesLength);
}

std::string passLine(const Tracker& tracker, int slot) {
    // The slot is the index itself, not shifted by one, so it must be 1 or 2.
    const orbit::PassRecord& pass = tracker.search.nextAos[static_cast<std::size_t>(slot)];
    std::string line = slotLabel(slot) + orbit::formatTimeUntil(tracker, pass.aosTime);
    if (pass.aosTime >= tracker.time.computeTime) {
        // A record without a length leaves this empty, and the line then says only "min".
        const std::string minutes = pass.passMinutes ? passMinutesText(*pass.passMinutes) : "";
        line += pass.aosHhmm > 0 ? minutes + " min " : " El < 0 ";
    }
    return line;
}

std::string qsoText(const Tracker& tracker) {
    // The blanks are as wide as the text below, 4 for "QSO ", 4 for the number and 4 for " min",
    // so they cover old minutes completely.
    if (!(tracker.look.elevationWhole >= 0 && tracker.search.losFound)) return std::string(12, ' ');
    const orbit::PassRecord& pass = tracker.search.nextAos[static_cast<std::size_t>(passSlot(tracker))];
    // Times count in days, hence the 1440 minutes: 0.01 day left is 14.4 and shows as "  14". Once
    // the LOS has passed, the lower limit keeps the text at 0 instead of a negative number.
    const double minutesLeft = std::max(0.0, (pass.losTime - tracker.time.computeTime) * 1440);
    return "QSO " + formatReal(minutesLeft, 4, 0) + " min";
}

void buildOtherSatelliteLines(Tracker& tracker) {
    const SatelliteChoice& choice = tracker.choice;
    // Without a pair both lines stay as they are; resetForSatellite has emptied them before the
    // set-up.
    if (!choice.alternationOn) return;
    const bool followingSecond = choice.currentSatellite == choice.secondSatellite;
    const int otherSlot = followingSecond ? 1 : 2;
    const std::string& otherName = followingSecond ? choice.firstSatellite : choice.secondSatellite;
    CycleState& cycle = tracker.cycle;
    // Padding lets a short name cover a longer one: FO-29 gets 11 blanks, which with the label
    // makes 20 characters. A name over 16 characters is not cut.
    cycle.otherSatelliteLine = slotLabel(otherSlot) + paddedTo(otherName, kOtherNameWidth);
    const orbit::PassRecord& pass = tracker.search.nextAos[static_cast<std::size_t>(otherSlot)];
    if (!(tracker.time.computeTime < pass.aosTime)) return;
    cycle.otherSatelliteAosLine = pass.aosHhmm > 0 ? " AOS " + orbit::padHhmm(pass.aosHhmm) + " El--> " +
                                                         formatReal(pass.maxElevation, 2, 0) + "  "
                                                   : "";
}

}  // namespace kiertola::core
