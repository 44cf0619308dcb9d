/*
 * Paints the title bar, asks whether to run in test mode and ends with the tuning notes, which
 * stay until a key is read. A yes changes the tracker in two places: the start mode becomes
 * MovingLine and the typed step goes to orbit::setTestStep. A no leaves both as the caller set
 * them. The parts draw on one text screen and hand on its current colour, so their order matters.
 */
#include "core/start_dialogue.h"

#include <cmath>
#include <string>

#include "data/numbers.h"
#include "orbit/clock_reading.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

// The limit notice in askTestStep spells out 59 in its text, so the two must change together.
constexpr int kLongestTestStep = 59;  // seconds
constexpr int kLimitNoticeMilliseconds = 3000;

// The bar is built in three pieces: the 14-character name starts in column 33, over the last of
// the 33 blanks, and the 28 blanks after it fill columns 47 to 74. Yellow on black is left set for
// the questions that follow.
void showTitle(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.setTextBackground(platform::kWhite);
    video.gotoXY(1, 1);
    video.write(std::string(33, ' '));
    video.setTextColor(platform::kWhite);
    video.setTextBackground(platform::kLightBlue);
    video.gotoXY(33, 1);
    video.write(" * KIERTOLA * "_cp);
    video.setTextColor(platform::kWhite);
    video.setTextBackground(platform::kWhite);
    video.write(std::string(28, ' '));
    video.setTextBackground(platform::kBlack);
    video.gotoXY(33, 2);
    video.write(tracker.titleLine.versionText);
    video.write(" VIRTA"_cp);
    video.setTextColor(platform::kYellow);
}

bool askTestMode(Tracker& tracker) {
    auto& video = tracker.pc.video;
    char answer = 0;
    do {
        video.gotoXY(29, 19);
        video.clearToEndOfLine();
        video.write("Ohjelman testaus k/e ? "_cp);
        answer = screen::readAnswerKey(tracker);
    } while (answer != 'K' && answer != 'E');
    return answer == 'K';
}

// A line that holds no number asks again on a cleaned prompt line.
double readTypedTestStep(Tracker& tracker) {
    auto& video = tracker.pc.video;
    for (;;) {
        video.gotoXY(25, 22);
        video.clearToEndOfLine();
        video.write("Aika-askeleen lisäys sekuntia ? "_cp);
        if (const auto typed = platform::readRealLine(tracker.pc.keyboard, video)) return *typed;
    }
}

void askTestStep(Tracker& tracker) {
    auto& video = tracker.pc.video;
    // Set before the number is read, so a typed 0 also leaves the start mode at MovingLine.
    tracker.startup.startMode = StartMode::MovingLine;
    video.gotoXY(4, 19);
    video.clearToEndOfLine();
    video.writeLine("Jos haluat testata, anna aika-askeleen lisäys, joka on suurempi kuin nolla"_cp);
    video.writeLine(std::string(25, ' ') + std::string("Laskenta-ajan muutos nopeutuu"_cp));
    video.writeLine(std::string(4, ' ') +
                    std::string("Taajuuspulssien anto hidastuu <F3> painettuna, nopeutuu <F2> painettuna"_cp));
    const TestStep step = testStepFromTyped(readTypedTestStep(tracker));
    orbit::setTestStep(tracker, step.seconds);
    if (step.limited) {
        // The notice's colour stays for the tuning notes that follow.
        video.gotoXY(23, 22);
        video.clearToEndOfLine();
        video.setTextColor(platform::kLightCyan);
        video.write("Askel enintäin 59 sekuntia"_cp);
        video.gotoXY(79, 24);
        // The tuning notes clear row 22 next, so without this pause the notice would vanish at
        // once.
        tracker.pc.clock.delay(kLimitNoticeMilliseconds);
    }
}

// The cursor stays at the given place, which lets showTuningNotes write straight after its last
// clearing.
void clearFrom(platform::Video& video, int column, int row) {
    video.gotoXY(column, row);
    video.clearToEndOfLine();
}

// How the receiver's tuning is taken at the start: the pulses are counted from
// the frequency the receiver is set to now.
void showTuningNotes(Tracker& tracker) {
    auto& video = tracker.pc.video;
    clearFrom(video, 1, 19);
    clearFrom(video, 1, 20);
    clearFrom(video, 1, 21);
    clearFrom(video, 8, 22);
    video.write("Up/Down ohjaus: ohjauspulssien summa = 0 taajuudella "_cp);
    video.write(data::formatReal(tracker.frequency.rxFrequency, 9, 4));
    video.write(" MHz"_cp);
    video.gotoXY(5, 23);
    video.write("PC-ohjaus: ohjauspulssien summa = 0 satelliitin alkuviritystaajuudella"_cp);
    video.gotoXY(79, 24);
    // The key's value is dropped; the call just holds the notes on the screen.
    screen::readAnswerKey(tracker);
    clearFrom(video, 1, 22);
    clearFrom(video, 1, 23);
}

}  // namespace

TestStep testStepFromTyped(double typedSeconds) {
    const double seconds = data::roundHalfAway(std::fabs(typedSeconds));
    // Compared as a double before the cast, so a huge number cannot overflow the int. 59.4 rounds
    // to 59 and passes, 59.5 rounds to 60 and is limited, -12.5 gives 13, and 0.4 gives 0.
    if (seconds > kLongestTestStep) return {kLongestTestStep, true};
    return {static_cast<int>(seconds), false};
}

void startDialogue(Tracker& tracker) {
    showTitle(tracker);
    auto& video = tracker.pc.video;
    video.gotoXY(6, 11);
    video.write("Tämä ohjelma kirjoittaa uuden .NXT-tiedoston satelliitin vaihtuessa"_cp);
    // Test mode runs the clock fast; a step of 0 seconds keeps real time.
    if (askTestMode(tracker)) askTestStep(tracker);
    showTuningNotes(tracker);
}

}  // namespace kiertola::core
