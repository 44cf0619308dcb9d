/*
 * Lets the program go on only with a VGA display: when the host reports one the call returns at
 * once, otherwise a message screen is drawn and stopOnMessageScreen ends the run.
 */
#include "core/graphics_check.h"

#include "platform/cp437.h"
#include "tracker/tracker.h"

namespace kiertola::core {

void requireVga(Tracker& tracker) {
    if (tracker.pc.host.vgaPresent()) return;
    auto& video = tracker.pc.video;
    video.clearScreen();
    video.gotoXY(5, 12);
    video.setTextColor(platform::kLightRed);
    video.writeLine("Ohjelma ei ole pystynyt tunnistamaan mikrosi grafiikkaa."_cp);
    video.writeLine();
    video.writeLine("    Käytä ohjelmaa KIERTO tai RATAMAKI ja sen lisänä apuohjelmaa SIMCGA,"_cp);
    video.writeLine("    jos mikrosi grafiikka on HERCULES."_cp);
    video.gotoXY(79, 24);
    platform::stopOnMessageScreen();
}

}  // namespace kiertola::core
