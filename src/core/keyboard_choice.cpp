/*
 * Lets the operator pick one satellite or a pair by typing list numbers. keyboardChoice repeats
 * until the number is in the list and choiceIndex is 2; each round goes through chosenListNumber,
 * which writes the names, asks about alternation where that applies and reads a number. The state
 * between rounds is in tracker.choice: alternationOn, choiceIndex, and the page to be shown next
 * in listFirst and listLast. A refusal puts the choice back to its start, so the next round asks
 * for the first satellite again.
 */
#include "core/keyboard_choice.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/numbers.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

// An entry is 14 + 3 + 2 = 19 columns wide with a number of up to two digits, so four take 76 of
// the row's 80.
constexpr int kNamesPerLine = 4;
constexpr int kListPage = 8;
constexpr std::size_t kNameColumnWidth = 14;
constexpr int kListColour = platform::kLightCyan;
constexpr int kTextColour = platform::kYellow;
constexpr int kWarningColour = platform::kLightRed;
constexpr int kRefusalPauseMilliseconds = 2000;

// The index counts from 1 and is also the number the operator types. Names are set to the right:
// "ISS" gets 11 blanks before it.
void writeListEntry(Tracker& tracker, int index) {
    auto& video = tracker.pc.video;
    const std::string& name = tracker.satellites.satList[static_cast<std::size_t>(index)];
    video.setTextColor(kListColour);
    video.write(std::string(kNameColumnWidth - std::min(name.size(), kNameColumnWidth), ' '));
    video.write(screen::shownText(name));
    video.setTextColor(kTextColour);
    video.write(" * ");
    video.write(data::formatInteger(tracker.satellites.satNumber[static_cast<std::size_t>(index)], 2));
}

// After a full page the list starts again from the first name.
void turnPage(SatelliteChoice& choice, int satCount) {
    // With 20 satellites the pages are 1-8, 9-16, 17-20 and then 1-8 again.
    if (choice.listLast < satCount) {
        choice.listFirst += kListPage;
        choice.listLast = std::min(choice.listLast + kListPage, satCount);
    } else {
        choice.listFirst = 1;
        choice.listLast = std::min(satCount, kListPage);
    }
}

void askForAlternation(Tracker& tracker) {
    auto& video = tracker.pc.video;
    const int rowC = tracker.messageRows.rowC;
    char answer = 0;
    do {
        screen::clearRowC(tracker);
        video.gotoXY(1, rowC + 2);
        video.setTextColor(kWarningColour);
        const std::string frequency = data::formatReal(tracker.frequency.rxFrequency, 9, 4);
        video.write("Pulssiohjauksessa Rx-alkuviritys " + frequency + " MHz");
        video.gotoXY(1, rowC);
        video.setTextColor(kTextColour);
        video.write("Kahden satelliitin vuorottelu seurannassa k/e ? ");
        answer = screen::readAnswerKey(tracker);
    } while (answer != 'K' && answer != 'E');
    tracker.choice.alternationOn = answer == 'K';
}

std::string numberPrompt(const Tracker& tracker) {
    // Tested first, so once the map is up the prompt offers the page turn even when alternation is
    // on.
    if (tracker.map.mapShown) return "Valitaan satelliitti * no (tai kierratys 0) ? ";
    if (tracker.choice.alternationOn)
        return "Valitaan " + std::to_string(tracker.choice.choiceIndex) + ". satelliitti * no ? ";
    return "Valitaan satelliitti * no ? ";
}

// A line that is not a whole number asks again.
int typedNumber(Tracker& tracker) {
    auto& video = tracker.pc.video;
    std::optional<int> number;
    do {
        screen::clearRowC(tracker);
        video.gotoXY(1, tracker.messageRows.rowC);
        video.write(numberPrompt(tracker));
        number = platform::readIntegerLine(tracker.pc.keyboard, video);
    } while (!number);
    return *number;
}

// 0 or less shows the next page of names (and, before the map, asks about
// alternation again).
int chosenListNumber(Tracker& tracker) {
    int number = 0;
    do {
        listSatellites(tracker);
        screen::clearRowC(tracker);
        // Asked for the first number only, so the second number of a pair cannot change the
        // answer.
        if (!tracker.map.mapShown && tracker.choice.choiceIndex == 1) askForAlternation(tracker);
        number = typedNumber(tracker);
        screen::clearRowC(tracker);
    } while (number < 1);
    return number;
}

constexpr std::string_view kNoElements = "ratatiedot puuttuvat !";

// The choice starts again with the first satellite and without alternation.
void refuseChoice(Tracker& tracker, const std::string& what) {
    auto& video = tracker.pc.video;
    screen::clearRowC(tracker);
    if (!tracker.map.mapShown) video.setTextColor(kWarningColour);
    video.gotoXY(1, tracker.messageRows.rowC);
    video.write(what + std::string(kNoElements));
    // keyboardChoice ends only at choiceIndex 2, so after a refused number the next round stores
    // into currentSatellite again.
    tracker.choice.choiceIndex = 1;
    tracker.choice.alternationOn = false;
    video.setTextColor(kTextColour);
    video.write('\a');
    tracker.pc.clock.delay(kRefusalPauseMilliseconds);
    screen::clearRowC(tracker);
}

}  // namespace

void refuseMissingSatellite(Tracker& tracker, std::string_view name) {
    refuseChoice(tracker, std::string(name) + " ");
}

void listSatellites(Tracker& tracker) {
    auto& video = tracker.pc.video;
    const orbit::SatelliteList& list = tracker.satellites;
    SatelliteChoice& choice = tracker.choice;
    const bool mapShown = tracker.map.mapShown;
    screen::setMessageRowC(tracker, 3);
    screen::clearRowB(tracker);
    screen::clearRowA(tracker);
    // Before the map all names are written at once, and turnPage then goes back to the first.
    if (!mapShown) choice.listLast = list.satCount;
    int written = 0;
    for (int index = choice.listFirst; index <= choice.listLast; ++index, ++written) {
        if (written > 0 && written % kNamesPerLine == 0) {
            if (mapShown) {
                // A page of 8 names at 4 to a line fills two lines, the second on row B. A longer
                // page would write its third line over row B.
                video.gotoXY(1, tracker.messageRows.rowB);
            } else {
                video.writeLine();
                // Row C moves down with the list: 20 names take five lines, so it goes from 3 to
                // 7, and the 4 added after the loop bring it to 11.
                screen::setMessageRowC(tracker, tracker.messageRows.rowC + 1);
            }
        }
        writeListEntry(tracker, index);
    }
    if (!mapShown) {
        screen::setMessageRowC(tracker, tracker.messageRows.rowC + 4);
        video.writeLine();
    }
    // Turned after writing, so listFirst and listLast hold the next page, not the one on the
    // screen.
    turnPage(choice, list.satCount);
    video.setTextColor(kTextColour);
}

void keyboardChoice(Tracker& tracker) {
    auto& video = tracker.pc.video;
    SatelliteChoice& choice = tracker.choice;
    const orbit::SatelliteList& list = tracker.satellites;
    // With an empty list every number would be refused and the loop below could not end.
    if (list.satCount == 0) screen::stopMissingFile(tracker, "RADAT.SAT", "RATAPAIV.COM");
    if (!tracker.map.mapShown) {
        video.gotoXY(1, 3);
        video.write("Tiedostossa \"RADAT.SAT\" on seuraavien satelliittien ratatiedot:               ");
    }
    choice.currentSatellite.clear();
    choice.secondSatellite.clear();
    int number = 0;
    do {
        // Alternation answered with K in the first round makes this round ask for the second
        // satellite. A single choice must come in with choiceIndex 1, or its number would go to
        // secondSatellite.
        if (choice.alternationOn) choice.choiceIndex = 2;
        number = chosenListNumber(tracker);
        if (number <= list.satCount) {
            const std::string& name = list.satList[static_cast<std::size_t>(number)];
            // With the marker KeptTime the second number of a pair also becomes the current
            // satellite.
            if (choice.choiceIndex == 1 || tracker.cycle.changeMarker == ChangeMarker::KeptTime)
                choice.currentSatellite = name;
            if (choice.choiceIndex == 2) choice.secondSatellite = name;
        }
        if (!choice.alternationOn) choice.choiceIndex = 2;
        // Must follow the line above: the refusal sets choiceIndex back to 1, which would
        // otherwise be overwritten with 2.
        if (number > list.satCount) refuseChoice(tracker, "no " + data::formatInteger(number, 2) + "  ");
    } while (!(number <= list.satCount && choice.choiceIndex == 2));
}

}  // namespace kiertola::core
