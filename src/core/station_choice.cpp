/*
 * Settles the station the run computes for and shows the opening information screen. The station
 * record comes from the station file, either the first one automatically or one picked from a
 * list, and it is checked before it is copied into the tracker. The summary then reads the
 * tracker, so it has to follow that copy. The start mode decides whether the summary appears and
 * whether the operator is asked to continue.
 */
#include "core/station_choice.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/loaders.h"
#include "data/mode_schedule.h"
#include "data/numbers.h"
#include "data/record_layouts.h"
#include "data/station.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

using platform::kLightCyan;
using platform::kWhite;
using platform::kYellow;

// Handed to every stop for a file fault below, as the program that belongs to the station file.
constexpr std::string_view kToolName = "SIJAINTI.COM";
const std::string kIndent(19, ' ');  // the summary and the notes begin in column 20

// The named records on one line of row 11, each with its record number plus
// one; returns how many there are.
int listStations(Tracker& tracker, const data::StationFile& file) {
    auto& video = tracker.pc.video;
    video.gotoXY(1, 8);
    video.writeLine("Asemapaikkatiedosto  \"SIJAINTI.DTA\"  sisältää seuraavien vaihtoehtoisten"_cp);
    video.writeLine("asemapaikkojen tiedot:"_cp);
    video.gotoXY(1, 11);
    int count = 0;
    // Positions count from 0 but the operator sees them from 1: position 2 is listed as 3, and
    // chooseStation subtracts the one again. A record not in use is skipped without renumbering
    // those after it.
    for (std::size_t position = 0; position < data::kStationRecords; ++position) {
        const auto stored = file.station(position);
        // The code relies on this stop not returning, because the next statement takes the record
        // out of the result.
        if (stored.isError()) stopAtFileError(tracker, stored.error(), kToolName);
        const data::StoredStation& station = *stored;
        if (!data::recordInUse(station)) continue;
        video.write(data::formatInteger(static_cast<long>(position + 1), 0) + " ");
        video.setTextColor(kLightCyan);
        video.write(screen::shownText(station.name) + "   ");
        // Back to yellow after each name, so that the next number and the prompt in askChoice
        // stand out from the light cyan names.
        video.setTextColor(kYellow);
        ++count;
    }
    return count;
}

// The number typed at "Valinta ? ", asked again until it lies between 1 and
// the count of listed stations; a line that is no whole number is asked again
// as well. The rest of the row is blanked with each prompt so that an earlier
// answer does not show through the new one.
int askChoice(Tracker& tracker, int count) {
    auto& video = tracker.pc.video;
    video.gotoXY(1, 13);
    video.write("Valitse asemapaikan numero "_cp);
    for (;;) {
        video.gotoXY(1, 15);
        video.clearToEndOfLine();
        video.write("Valinta ? "_cp);
        const std::optional<int> choice = platform::readIntegerLine(tracker.pc.keyboard, video);
        // The empty result is tested before the number is read from it. With a count of 0 no
        // number could pass and the loop would never end, which is why chooseStation stops before
        // calling with 0.
        if (choice && *choice >= 1 && *choice <= count) return *choice;
    }
}

// The name comes from the station already taken into the tracker, but the coordinates and height
// from the file record, which holds them in degrees and metres.
void showSummary(Tracker& tracker, const data::StoredStation& stored, const data::Station& station) {
    auto& video = tracker.pc.video;
    video.gotoXY(20, 6);
    video.setTextColor(kYellow);
    video.write("Asemapaikka: "_cp);
    video.setTextColor(kLightCyan);
    video.writeLine(screen::shownText(station.name));
    // Leaves row 7 blank. Each writeLine continues at the start of the next row, so the lines that
    // follow need kIndent to line up with the name's heading in column 20.
    video.writeLine();
    video.setTextColor(kYellow);
    video.writeLine(kIndent + std::string("Leveysaste      "_cp) + data::formatReal(stored.latitudeDeg, 8, 4));
    video.writeLine(kIndent + std::string("Pituusaste      "_cp) + data::formatReal(stored.longitudeDeg, 8, 4));
    video.writeLine(kIndent + std::string("Korkeus merestä "_cp) + data::formatReal(stored.heightM, 3, 0) + " m");
    video.gotoXY(1, 24);
}

// "RADAT.SAT päivitetty 7.3.1994": the element file's date stamp.
void showElementFileDate(Tracker& tracker) {
    // The date is only read here, so the satellite list must carry it before the station is
    // chosen. No colour is set: the text takes the one left by the caller.
    const orbit::SatelliteList& list = tracker.satellites;
    auto& video = tracker.pc.video;
    video.gotoXY(20, 12);
    video.write("RADAT.SAT päivitetty "_cp);
    video.write(data::formatInteger(list.fileDay, 0) + "." + data::formatInteger(list.fileMonth, 0) + "." +
                data::formatInteger(list.fileYear, 0));
}

void showCompanionPrograms(Tracker& tracker) {
    auto& video = tracker.pc.video;
    // The text fills rows 14 to 18, which keeps it clear of askToContinue, whose own text begins
    // on row 20.
    video.gotoXY(20, 14);
    video.setTextColor(kYellow);
    video.writeLine("Satelliittien transpondereiden modet"_cp);
    video.write(kIndent + std::string("tallennetaan ohjelmalla  "_cp));
    video.setTextColor(kLightCyan);
    video.writeLine("JAKSOT.COM"_cp);
    video.setTextColor(kYellow);
    video.writeLine(kIndent + std::string("Satelliittien  ennakkovalintaohjelma"_cp));
    video.write(kIndent);
    video.setTextColor(kLightCyan);
    video.write("PARIVAL.EXE, "_cp);
    video.setTextColor(kYellow);
    video.writeLine("jossa 1..25 satelliitti-"_cp);
    video.writeLine(kIndent + std::string("paria"_cp));
}

void askToContinue(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.gotoXY(20, 20);
    video.setTextColor(kWhite);
    video.writeLine("Voit käynnistää myös kirjoittamalla"_cp);
    video.write(kIndent + std::string("ohjelman nimen jälkeen välin ja ?"_cp));
    video.setTextColor(kYellow);
    char answer = 0;
    // Any other key repeats the prompt on the same row. K simply returns to the start-up, while E
    // ends the program with code 0.
    do {
        video.gotoXY(20, 23);
        video.clearToEndOfLine();
        video.write("Jatkan k/e ?"_cp);
        answer = screen::readAnswerKey(tracker);
    } while (answer != 'K' && answer != 'E');
    if (answer == 'E') endProgram(tracker, 0);
}

}  // namespace

void chooseStation(Tracker& tracker) {
    data::readModeFlag(tracker);
    const auto file = data::StationFile::open(tracker.pc.files);
    if (file.isError()) stopAtFileError(tracker, file.error(), kToolName);

    // With automaticStation set this value stands: the first record is used with neither list nor
    // question.
    int choice = 1;
    if (!tracker.modeSchedule.automaticStation) {
        const int count = listStations(tracker, *file);
        // Nothing could ever be accepted: the file is as good as missing.
        if (count == 0) screen::stopMissingFile(tracker, data::kStationLayout.fileName, kToolName);
        choice = askChoice(tracker, count);
    }
    // The choice counts from 1 and file positions from 0, so choice 3 reads position 2.
    const auto stored = file->station(static_cast<std::size_t>(choice - 1));
    if (stored.isError()) stopAtFileError(tracker, stored.error(), kToolName);
    // Checked before takeStation, so that a record with a bad value stops the program and does not
    // reach tracker.station.
    if (const auto fault = data::stationFault(*stored))
        screen::stopBadValue(tracker, data::kStationLayout.fileName, data::faultText(choice - 1, *fault), kToolName);
    data::takeStation(tracker, *stored);

    auto& video = tracker.pc.video;
    video.clearScreen();
    const StartMode startMode = tracker.startup.startMode;
    // Help and Other can still arrive here, because the start-up resets them to None only after
    // this call; they get the question below but no summary.
    if (startMode == StartMode::None) showSummary(tracker, *stored, tracker.station);
    showElementFileDate(tracker);
    showCompanionPrograms(tracker);
    // With "k", "s" or "e" nothing may wait for a key, so the information is shown and the
    // start-up goes straight on.
    if (isStartMode(startMode)) return;
    askToContinue(tracker);
}

}  // namespace kiertola::core
