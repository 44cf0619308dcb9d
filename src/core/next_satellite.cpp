/*
 * Replaces the file that names the next satellite and tells the operator what failed. The file
 * work is done in data::replaceNextSatelliteFile; here its outcome becomes short notices on row B,
 * and in test mode the new file's name on the tracking screen. A failure never stops the program.
 */
#include "core/next_satellite.h"

#include <string>
#include <vector>

#include "data/counted_string.h"
#include "data/next_satellite_file.h"
#include "data/numbers.h"
#include "platform/colours.h"
#include "screen/screen.h"
#include "screen/tracking_layout.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr int kReportMilliseconds = 2000;
constexpr std::size_t kReportLength = 79;  // the cursor stays on the row
constexpr int kNameBlanks = 17;

// The list must not be empty, since the first name is read unconditionally. Three names give the
// first one followed by "(ja 2 muuta)".
std::string leftInPlaceReport(const std::vector<std::string>& names) {
    std::string report = "Vanhaa tiedostoa " + names.front() + " ei voi poistaa";
    if (names.size() > 1) report += " (ja " + data::formatInteger(static_cast<long>(names.size() - 1), 1) + " muuta)";
    return report;
}

// The operator learns of it; the tracking goes on.
void report(Tracker& tracker, const std::string& text) {
    auto& video = tracker.pc.video;
    // The colour in use is saved and put back, so that drawing after the notice does not turn red.
    const int colour = video.textColor();
    screen::clearRowB(tracker);
    video.setTextColor(platform::kLightRed);
    video.write('\a');
    video.write(data::cutTo(text, kReportLength));
    video.setTextColor(colour);
    tracker.pc.clock.delay(kReportMilliseconds);
    screen::clearRowB(tracker);
}

}  // namespace

void writeNextSatelliteFile(Tracker& tracker) {
    const data::NextSatelliteOutcome outcome =
        data::replaceNextSatelliteFile(tracker.pc.files, tracker.choice.currentSatellite);
    // The two faults are independent: both notices can appear one after the other, and tracking
    // then waits four seconds.
    if (!outcome.leftInPlace.empty()) report(tracker, leftInPlaceReport(outcome.leftInPlace));
    if (!outcome.created) report(tracker, "Tiedostoa " + outcome.fileName + " ei voi kirjoittaa");
    if (tracker.testMode.testStep > 0 && outcome.created) {
        // The blanks remove an earlier name first; a shorter new one would otherwise leave the old
        // ending visible.
        screen::writeTrackingText(tracker, screen::TrackingText::NextSatelliteFile, std::string(kNameBlanks, ' '));
        screen::writeTrackingText(tracker, screen::TrackingText::NextSatelliteFile, outcome.fileName);
    }
}

}  // namespace kiertola::core
