/*
 * Turns stored pairs of satellites into the requested pair, either by record number or by asking
 * the operator. Both ways read through data/pair_file.h, pass the result through takeOrStop, and
 * end in requestPair, which sets the two names in tracker.startup. Leaving the dialogue without a
 * choice does not touch those names, so the caller must have emptied them beforehand.
 */
#include "core/pair_choice.h"

#include <algorithm>
#include <string_view>

#include "data/numbers.h"
#include "orbit/element_state.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

// Each name right-aligned in the columns of the longest.
constexpr std::size_t kNameColumns = orbit::kSatelliteNameLength;
constexpr int kQuestionRow = 3;
constexpr int kNoPairPauseMilliseconds = 2000;

constexpr std::string_view kTitle = "Tallennetut parit tiedostossa PARIVAL.DTA";
constexpr std::string_view kQuestion = "Valitaan <v> muu pari <m> muu satelliitti <s>";

// The file must be there with its records; a missing one is silence.
template <typename T>
std::optional<T> takeOrStop(Tracker& tracker, data::FileResult<T> result) {
    if (!result.isError()) return std::move(result).value();
    if (result.error().fault == data::FileFault::TooShort)
        runtimeError(tracker, platform::kDiskReadError, result.error().fileName);
    return std::nullopt;
}

void requestPair(Tracker& tracker, const data::StoredPair& pair) {
    tracker.startup.requestedPairFirst = pair.firstName;
    tracker.startup.requestedPairSecond = pair.secondName;
}

std::string rightAlignedName(const std::string& name) {
    // A name of 5 characters gets 8 blanks, and one of 13 still gets 1. The inner min keeps the
    // unsigned subtraction from wrapping round for a name longer than the columns.
    return std::string(std::max<std::size_t>(1, kNameColumns - std::min(name.size(), kNameColumns)), ' ') + name;
}

// Row A is cleared last because choosePair writes its title straight afterwards, without a gotoXY.
void clearMessageRows(Tracker& tracker) {
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
    screen::clearRowA(tracker);
}

// V, M or S, whatever the case; any other key asks again.
char askAboutPair(Tracker& tracker) {
    for (;;) {
        // The cursor is set again on each round, so a wrong key rewrites the question in place.
        tracker.pc.video.gotoXY(1, kQuestionRow);
        tracker.pc.video.write(kQuestion);
        const char answer = screen::readAnswerKey(tracker);
        if (answer == 'V' || answer == 'M' || answer == 'S') return answer;
    }
}

}  // namespace

std::string pairLine(const data::StoredPair& pair) {
    return "Pari no " + data::formatInteger(pair.number, 2) + "  Sat 1 = " + rightAlignedName(pair.firstName) +
           "     Sat 2 = " + rightAlignedName(pair.secondName);
}

void readStoredPair(Tracker& tracker, int n) {
    // Numbers below 1 mean no stored pair, and must be stopped before the cast to an unsigned
    // type.
    if (n < 1) return;
    if (const auto pair = takeOrStop(tracker, data::readPairRecord(tracker.pc.files, static_cast<std::size_t>(n))))
        requestPair(tracker, *pair);
}

void choosePair(Tracker& tracker) {
    const auto pairs = takeOrStop(tracker, data::readPairList(tracker.pc.files));
    if (!pairs) return;
    auto& video = tracker.pc.video;
    clearMessageRows(tracker);
    video.write(kTitle);

    // Without a complete pair no answer could ever end the dialogue.
    if (std::none_of(pairs->begin() + 1, pairs->end(), [](const data::StoredPair& pair) { return pair.complete(); })) {
        screen::clearRowB(tracker);
        video.write("Tiedostossa ei ole yhtään satelliittiparia"_cp);
        tracker.pc.clock.delay(kNoPairPauseMilliseconds);
        clearMessageRows(tracker);
        return;
    }

    // The step runs 1, 2 and so on to 25, then 25 % 25 + 1 gives 1 again. Incomplete pairs are
    // passed over without a question, and the test above guarantees that the search meets a
    // complete one.
    for (std::size_t n = 1;; n = n % data::kLastStoredPair + 1) {
        const data::StoredPair& pair = (*pairs)[n];
        if (!pair.complete()) continue;
        screen::clearRowB(tracker);
        video.write(screen::shownText(pairLine(pair)));
        const char answer = askAboutPair(tracker);
        if (answer == 'M') continue;
        // S reaches the break without a request, and V makes its request first.
        if (answer == 'V') requestPair(tracker, pair);
        break;
    }
    clearMessageRows(tracker);
}

}  // namespace kiertola::core
