/*
 * Loads orbital elements and the computing time for the cycle and turns failures into what the
 * operator sees. A file that cannot be read stops the program through stopAtFileError, and so does
 * a start time before the elements' epoch, on its own stop screen. Elements that are not taken
 * only make loadElements return false; if a refusal was recorded, showElementRefusal can then show
 * the reason and let the program go on.
 */
#include "core/loaders.h"

#include <algorithm>
#include <string>

#include "data/counted_string.h"
#include "data/numbers.h"
#include "orbit/clock_reading.h"
#include "orbit/element_file.h"
#include "orbit/orbit_model.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr std::string_view kElementTool = "RATAPAIV.COM";
constexpr int kListPage = 8;
constexpr int kRefusalMilliseconds = 3000;

std::string refusalReason(const orbit::ElementRefusal& refusal) {
    switch (refusal.fault) {
        case orbit::ElementFault::NoOrbitSize:
            return std::string("Keskiliike ja isoakselin puolikas puuttuvat."_cp);
        case orbit::ElementFault::EccentricityOutOfRange:
            return std::string("Eksentrisyys "_cp) + data::formatReal(refusal.eccentricity, 0, 6) +
                   std::string(" ei ole välillä 0..1."_cp);
        case orbit::ElementFault::PerigeeBelowSurface:
            // The distance is negative here and is shown with its sign turned: -250 reads as 250
            // km below the surface.
            return std::string("Perigeum "_cp) + data::formatReal(-refusal.distanceKm, 0, 0) +
                   std::string(" km maan pinnan alla."_cp);
        // Leaves the switch for the text after it, which a fault without a case of its own would
        // get too.
        case orbit::ElementFault::ApogeeTooFar:
            break;
    }
    return std::string("Apogeum yli "_cp) + data::formatReal(orbit::kFarthestApogeeKm / 1e6, 0, 0) +
           std::string(" miljoonan km päässä."_cp);
}

// A message longer than the 80 columns would run on into the next row.
std::string cutToRow(std::string text) { return data::cutTo(text, 80); }

[[noreturn]] void stopBeforeEpoch(Tracker& tracker) {
    auto& video = tracker.pc.video;
    screen::beginStopScreen(tracker);
    video.write("Aloitusaika on aikaisempi kuin ratatietojen Epoch time !"_cp);
    video.writeLine();
    video.writeLine();
    video.setTextColor(platform::kYellow);
    video.write(std::string(9, ' '));
    video.writeLine("Virhe joko mikron ajassa (DD.MM.YY ?) tai ratatiedoissa"_cp);
    video.gotoXY(79, 24);
    platform::stopOnMessageScreen();
}

}  // namespace

// Must not return: the callers go on to read the result that the error stands in place of.
void stopAtFileError(Tracker& tracker, const data::FileError& error, std::string_view toolName) {
    if (error.fault == data::FileFault::Missing) screen::stopMissingFile(tracker, error.fileName, toolName);
    runtimeError(tracker, platform::kDiskReadError, error.fileName);
}

void checkElementFile(Tracker& tracker) {
    if (const auto error = orbit::readElementList(tracker)) stopAtFileError(tracker, *error, kElementTool);
    SatelliteChoice& choice = tracker.choice;
    choice.listFirst = 1;
    // The first page for the keyboard choice: 5 satellites give 1 to 5, 20 give 1 to 8.
    choice.listLast = std::min(tracker.satellites.satCount, kListPage);
}

bool elementFileHolds(Tracker& tracker, std::string_view name) {
    const auto slot = orbit::findElementSlot(tracker, name);
    if (slot.isError()) stopAtFileError(tracker, slot.error(), kElementTool);
    // Two levels: an error means the file could not be read, an empty slot that it was read but
    // does not hold the name.
    return slot->has_value();
}

bool loadElements(Tracker& tracker, std::string_view name) {
    const auto loaded = orbit::readElements(tracker, name);
    if (loaded.isError()) stopAtFileError(tracker, loaded.error(), kElementTool);
    // The model is chosen only for a set that was taken; otherwise the earlier choice of model
    // stands.
    if (*loaded != orbit::ElementLoad::Taken) return false;
    orbit::chooseSatelliteModel(tracker);
    return true;
}

void showElementRefusal(Tracker& tracker) {
    const auto& refusal = tracker.satellites.lastRefusal;
    // Without a recorded refusal the message rows are left untouched and there is no pause.
    if (!refusal) return;
    auto& video = tracker.pc.video;
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
    video.gotoXY(1, tracker.messageRows.rowB);
    video.setTextColor(platform::kLightRed);
    video.write('\a');
    video.write(cutToRow(screen::shownText(refusal->satName) +
                         std::string("  ratatiedot kelvottomat, satelliittia ei voi seurata !"_cp)));
    video.gotoXY(1, tracker.messageRows.rowC);
    video.setTextColor(platform::kYellow);
    video.write(cutToRow(refusalReason(*refusal) + std::string("  Käytä ohjelmaa "_cp) + std::string(kElementTool)));
    tracker.pc.clock.delay(kRefusalMilliseconds);
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
}

void setUpComputeTime(Tracker& tracker) {
    // Returns only when the time was set, so the caller has no result to test.
    if (!orbit::setUpComputeTime(tracker)) stopBeforeEpoch(tracker);
}

}  // namespace kiertola::core
