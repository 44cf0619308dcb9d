#include "core/rotator_enable.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr int kMessageColumn = 19;
constexpr int kHintColumn = 15;
constexpr int kAlarmMilliseconds = 2000;
constexpr int kBlinkingWhite = platform::kWhite + platform::kBlink;

bool bothAxesAnswered(const std::string& probeResult) { return probeResult == "AZEL" || probeResult == "ELAZ"; }

void sound(Tracker& tracker, int hertz) {
    tracker.pc.speaker.sound(hertz);
    tracker.pc.clock.delay(kAlarmMilliseconds);
    tracker.pc.speaker.noSound();
}

// Which automatic control is missing; a missing one blinks and sounds its tone.
void showMissingControls(Tracker& tracker) {
    auto& video = tracker.pc.video;
    const std::string& answered = tracker.antenna.probeResult;
    video.setTextColor(kBlinkingWhite);
    video.gotoXY(kMessageColumn, tracker.messageRows.rowA);
    if (answered == "EL") {
        video.write(" Automaattinen suunnan ohjaus EI käytössä  "_cp);
        sound(tracker, 300);
    } else if (answered == "AZ") {
        video.write(" Automaattinen korkeuden ohjaus EI käytössä"_cp);
        sound(tracker, 800);
    } else {
        video.setTextColor(platform::kWhite);
        video.write(" Suunta- ja korkeusohjaus POISSA käytöstä  "_cp);
    }
}

void showEnableHint(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.gotoXY(kHintColumn, tracker.messageRows.rowB);
    video.setTextColor(platform::kYellow);
    video.write("Ei antennien ohjausta <F2>   Jos antennien ohjaus,"_cp);
    video.gotoXY(kHintColumn, tracker.messageRows.rowC);
    video.write("kytke "_cp);
    video.setTextColor(platform::kLightRed);
    video.write("VASTA NYT "_cp);
    video.setTextColor(platform::kYellow);
    video.write("sekä Az- että El-automaattiohjaus"_cp);
}

// Only function keys count; the last one read stays until another is read.
void takeFunctionKey(Tracker& tracker) {
    auto& keyboard = tracker.pc.keyboard;
    if (!keyboard.keyPressed()) return;
    if (keyboard.readKey() == 0) tracker.startup.lastExtendedKey = static_cast<unsigned char>(keyboard.readKey());
}

}  // namespace

void rotatorEnableDialogue(Tracker& tracker, const AxisProbe& probe) {
    auto& startup = tracker.startup;
    do {
        probe(tracker);
        if (bothAxesAnswered(tracker.antenna.probeResult))
            antenna::setAntennaControl(tracker, true);
        else
            showMissingControls(tracker);
        showEnableHint(tracker);
        takeFunctionKey(tracker);
        // F1 holds antenna control off until F2, and F2 ("Ei antennien ohjausta")
        // ends the dialogue without it even when both controls answered in its pass.
        const int key = startup.lastExtendedKey;
        if (key == platform::scan::F1 || key == platform::scan::F2) antenna::setAntennaControl(tracker, false);
    } while (!tracker.antenna.antennaControl && startup.lastExtendedKey != platform::scan::F2);
}

}  // namespace kiertola::core
