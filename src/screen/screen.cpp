/*
 * Writes the text screen for the other subsystems: message rows, stop screens, tracking texts and
 * the title line. The message rows are kept in the tracker, so setMessageRows decides where the
 * later clearRowA, clearRowB and clearRowC work. Text bound for a fixed place is cut to its width
 * or row and freed of console control bytes before it is written. The two stop functions share
 * beginStopScreen and do not return.
 */
#include "screen/screen.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "platform/video.h"
#include "screen/tracking_layout.h"
#include "tracker/tracker.h"

namespace kiertola::screen {

void clearRow(Tracker& tracker, int row) {
    auto& video = tracker.pc.video;
    video.gotoXY(1, row);
    video.write(std::string(80, ' '));
    video.gotoXY(1, row);
}

void setMessageRows(Tracker& tracker, int rowA, int rowB, int rowC) { tracker.messageRows = {rowA, rowB, rowC}; }

// Only the row number changes; rows A and B stay, and nothing on the screen is cleared or moved.
void setMessageRowC(Tracker& tracker, int rowC) { tracker.messageRows.rowC = rowC; }

void clearRowA(Tracker& tracker) { clearRow(tracker, tracker.messageRows.rowA); }
void clearRowB(Tracker& tracker) { clearRow(tracker, tracker.messageRows.rowB); }
void clearRowC(Tracker& tracker) { clearRow(tracker, tracker.messageRows.rowC); }

void beginStopScreen(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.closeGraphics();
    video.setTextMode();
    video.clearScreen();
    video.gotoXY(10, 12);
    video.setTextColor(platform::kLightRed);
    video.write('\a');
}

void stopMissingFile(Tracker& tracker, std::string_view fileName, std::string_view toolName) {
    auto& video = tracker.pc.video;
    beginStopScreen(tracker);
    video.write("Tiedosto "_cp);
    video.write(fileName);
    video.writeLine(" puuttuu tai on virheellinen"_cp);
    video.setTextColor(platform::kYellow);
    video.writeLine();
    video.write(std::string(9, ' '));
    video.write("Käytä ohjelmaa "_cp);
    video.write(toolName);
    video.gotoXY(79, 24);
    video.setTextColor(platform::kYellow);
    platform::stopOnMessageScreen(std::string(fileName));
}

void stopBadValue(Tracker& tracker, std::string_view fileName, std::string_view detail, std::string_view toolName) {
    auto& video = tracker.pc.video;
    beginStopScreen(tracker);
    video.write("Tiedosto "_cp);
    video.write(fileName);
    video.writeLine(" on virheellinen"_cp);
    video.setTextColor(platform::kYellow);
    video.write(std::string(9, ' '));
    // Nine blanks and at most 70 characters make 79 columns, so the detail stays on one row of the
    // 80-column screen.
    video.writeLine(detail.substr(0, 70));
    video.write(std::string(9, ' '));
    video.write("Käytä ohjelmaa "_cp);
    video.write(toolName);
    video.gotoXY(79, 24);
    platform::stopOnMessageScreen(std::string(fileName));
}

char readAnswerKey(Tracker& tracker) {
    auto& keyboard = tracker.pc.keyboard;
    const char key = keyboard.readKey();
    if (key == 0) {
        // Left unread, the second half of an extended key would be taken as the answer to the next
        // question.
        keyboard.readKey();  // the scan code
        return 0;
    }
    if (key >= 'a' && key <= 'z') return static_cast<char>(key - 'a' + 'A');
    return key;
}

std::string_view withinRow(int column, std::string_view cp437) {
    // From column 53 of 80 there is room for 81 - 53 = 28 characters; a column past the row's end
    // gives an empty text. The result is a view into the caller's text and must not outlive it.
    const int room = std::max(platform::kTextColumns + 1 - column, 0);
    return cp437.substr(0, std::min(cp437.size(), static_cast<std::size_t>(room)));
}

std::string shownText(std::string_view cp437) {
    std::string shown(cp437);
    // One blank replaces one byte, so the length and the columns after it do not change.
    std::replace_if(shown.begin(), shown.end(), platform::isConsoleControl, ' ');
    return shown;
}

void writeTrackingText(Tracker& tracker, TrackingText text, std::string_view cp437) {
    const TrackingPlace& place = placeOf(text);
    // A place with a width cuts the text there, one without at the row's end. Shorter texts are
    // not padded, so what stood beyond them stays on the screen.
    tracker.pc.video.gotoXY(place.x, place.y);
    tracker.pc.video.write(shownText(place.width > 0 ? cp437.substr(0, static_cast<std::size_t>(place.width))
                                                     : withinRow(place.x, cp437)));
}

void setVersionText(Tracker& tracker, std::string_view version) { tracker.titleLine.versionText = version; }

void showTitleLine(Tracker& tracker, bool testMode) {
    auto& video = tracker.pc.video;
    if (testMode) writeTrackingText(tracker, TrackingText::TestMark, "TEST"_cp);
    writeTrackingText(tracker, TrackingText::Title, " KIERTOLA VIRTA "_cp);
    // Written where the title left the cursor, so nothing may move it between the two.
    video.write(tracker.titleLine.versionText);
    video.write(' ');
}

}  // namespace kiertola::screen
