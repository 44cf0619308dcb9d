/*
 * Asks at the keyboard how a satellite's antennas point and returns the two angles. The answer E
 * gives the default attitude after a short note; K leads to two number prompts side by side on one
 * row, whose degrees attitudeFromDegrees converts. Both ways leave the message rows they wrote on
 * blank.
 */
#include "core/attitude_dialogue.h"

#include <optional>
#include <string>

#include "orbit/attitude.h"
#include "platform/keyboard.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr int kNotePauseMilliseconds = 2000;
// The first prompt fills 19 columns, so its number has columns 20 to 29 before the second prompt
// begins.
constexpr int kLatitudeColumn = 30;

void clearMessageRows(Tracker& tracker) {
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
    screen::clearRowA(tracker);
}

// A typed line that is no number asks again, at the same place.
double readAngle(Tracker& tracker, int column, const char* prompt) {
    auto& video = tracker.pc.video;
    for (;;) {
        video.gotoXY(column, tracker.messageRows.rowC);
        // Clears only from the prompt's own column: a rejected line disappears, while the
        // longitude already typed to the left stays readable.
        video.clearToEndOfLine();
        video.write(prompt);
        if (const std::optional<double> angle = platform::readRealLine(tracker.pc.keyboard, video)) return *angle;
    }
}

}  // namespace

orbit::AttitudeAngles askAttitude(Tracker& tracker) {
    auto& video = tracker.pc.video;
    char answer = 0;
    while (answer != 'K' && answer != 'E') {
        screen::clearRowA(tracker);
        // No gotoXY comes first: the question is written where clearRowA leaves the cursor.
        video.write("   " + screen::shownText(tracker.choice.currentSatellite) +
                    " asentotiedot (ohjelmaselostus) annetaan k/e ? ");
        answer = screen::readAnswerKey(tracker);
    }
    if (answer == 'E') {
        video.gotoXY(1, tracker.messageRows.rowB);
        video.write("   Antennit suunnattu apogeessa maapallon keskipisteeseen.");
        tracker.pc.clock.delay(kNotePauseMilliseconds);
        // Row C is not written on this path, so two rows are enough.
        screen::clearRowB(tracker);
        screen::clearRowA(tracker);
        return {};
    }
    screen::clearRowA(tracker);
    video.write("   Kun antennit ovat apogeessa suunnattuina maapallon keskipis-");
    screen::clearRowB(tracker);
    video.write("   teeseen, Alon = 180 astetta ja Alat = 0 astetta.");
    const double alon = readAngle(tracker, 1, "   Alon asteissa ? ");
    const double alat = readAngle(tracker, kLatitudeColumn, "Alat asteissa ? ");
    clearMessageRows(tracker);
    return orbit::attitudeFromDegrees(alon, alat);
}

}  // namespace kiertola::core
