#include "screen/screen.h"

#include <string>

#include "platform/cp437.h"
#include "tracker/tracker.h"

namespace kiertola::screen {

void clearRow(Tracker& tracker, int row) {
    auto& video = tracker.pc.video;
    video.gotoXY(1, row);
    video.write(std::string(80, ' '));
    video.gotoXY(1, row);
}

void clearRowA(Tracker& tracker) { clearRow(tracker, tracker.startup.messageRowA); }
void clearRowB(Tracker& tracker) { clearRow(tracker, tracker.startup.messageRowB); }
void clearRowC(Tracker& tracker) { clearRow(tracker, tracker.startup.messageRowC); }

void beginStopScreen(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.closeGraphics();
    video.setTextMode();
    video.clearScreen();
    video.gotoXY(10, 12);
    video.setTextColor(12);
    video.write('\a');
}

void stopMissingFile(Tracker& tracker, std::string_view fileName, std::string_view toolName) {
    auto& video = tracker.pc.video;
    beginStopScreen(tracker);
    video.write("Tiedosto "_cp);
    video.write(fileName);
    video.writeLine(" puuttuu tai on virheellinen"_cp);
    video.setTextColor(14);
    video.writeLine();
    video.write(std::string(9, ' '));
    video.write("Käytä ohjelmaa "_cp);
    video.write(toolName);
    video.gotoXY(79, 24);
    video.setTextColor(14);
    platform::stopOnMessageScreen(std::string(fileName));
}

char readAnswerKey(Tracker& tracker) {
    auto& keyboard = tracker.pc.keyboard;
    const char key = keyboard.readKey();
    if (key == 0) {
        keyboard.readKey();  // the scan code
        return 0;
    }
    if (key >= 'a' && key <= 'z') return static_cast<char>(key - 'a' + 'A');
    return key;
}

void showTitleLine(Tracker& tracker) {
    auto& video = tracker.pc.video;
    if (tracker.testMode.testStep > 0) {
        video.gotoXY(48, 13);
        video.write("TEST"_cp);
    }
    video.gotoXY(53, 13);
    video.write(" KIERTOLA VIRTA "_cp);
    video.write(tracker.startup.versionText);
    video.write(' ');
}

}  // namespace kiertola::screen
