#include "core/program.h"

#include "platform/cp437.h"
#include "tracker/tracker.h"

namespace kiertola::core {

void runProgram(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.setTextMode();
    video.setTextColor(14);
    video.clearScreen();
    video.gotoXY(33, 1);
    video.write(" * KIERTOLA * "_cp);
    video.gotoXY(79, 24);
    tracker.pc.keyboard.readKey();
    endProgram(tracker, 0);
}

}  // namespace kiertola::core
