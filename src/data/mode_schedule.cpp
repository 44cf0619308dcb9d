/*
 * Takes the automatic-station flag from record 0 of the schedule file and puts it into the tracker
 * at start-up. readAutomaticStation returns the flag or the reason there is none; readModeFlag
 * turns that reason into a notice on the screen or the end of the program.
 */
#include "data/mode_schedule.h"

#include <array>
#include <string_view>

#include "data/record_file.h"
#include "data/record_layouts.h"
#include "platform/cp437.h"
#include "tracker/tracker.h"

namespace kiertola::data {

namespace {

// The notice as the station has always shown it, file names included.
constexpr std::array<std::string_view, 8> kMissingModeFileLines = {
    "Käytä ohjelmaa JASKOT.EXE, jolla voi tallentaa satelliittien trans-"_cp,
    "ponderin  toimintatietoja. Tallennetut tiedot  tulostavat monitoriin"_cp,
    "tosiaikaisen tiedon transponderin toiminnasta."_cp,
    ""_cp,
    "Tiedostoon  JAKSOT.DTA  voidaan tallentaa komento, jolla ohjelma lu-"_cp,
    "automaattisesti tiedoston SIJAINTI.DTA asemapaikkatiedot positiosta no 1"_cp,
    ""_cp,
    "Jatka painamlla välitankoa"_cp,
};

void showMissingModeFile(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.clearScreen();
    video.gotoXY(1, 8);
    video.setTextColor(platform::kLightRed);
    video.write('\a');
    video.writeLine("Tiedosto JAKSOTT.DTA puuttuu."_cp);
    video.writeLine();
    video.setTextColor(platform::kYellow);
    for (const std::string_view line : kMissingModeFileLines) video.writeLine(line);
    video.gotoXY(79, 24);
    // A function key is one key here too: its scan code must not reach the
    // next question as a typed character.
    if (tracker.pc.keyboard.readKey() == 0) tracker.pc.keyboard.readKey();
    video.clearScreen();
}

}  // namespace

FileResult<bool> readAutomaticStation(const platform::Files& files) {
    const auto file = RecordFile::open(files, kModeLayout.fileName, kModeLayout.recordSize);
    if (file.isError()) return file.error();
    // Only this one record is needed, so a file with fewer than the seven records that
    // findModeRecord reads can still give the flag.
    const auto record = file->read(0);
    if (record.isError()) return record.error();
    return booleanField(*record, fieldOf(kModeLayout, "automaticStation"));
}

void readModeFlag(Tracker& tracker) {
    const FileResult<bool> automatic = readAutomaticStation(tracker.pc.files);
    if (automatic.isError()) {
        if (automatic.error().fault == FileFault::Missing) {
            // The return after the notice leaves automaticStation at the value it had, and the
            // start-up goes on once a key is pressed.
            showMissingModeFile(tracker);
            return;
        }
        // This must not return, since the assignment below takes the value of a result that here
        // holds only an error.
        runtimeError(tracker, platform::kDiskReadError, automatic.error().fileName);
    }
    tracker.modeSchedule.automaticStation = *automatic;
}

}  // namespace kiertola::data
