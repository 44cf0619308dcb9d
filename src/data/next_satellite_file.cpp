#include "data/next_satellite_file.h"

#include <algorithm>

#include "data/counted_string.h"
#include "data/numbers.h"
#include "platform/files.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::data {

namespace {

constexpr std::string_view kExtension = ".NXT";
constexpr std::string_view kPattern = "*.NXT";
constexpr int kReportMilliseconds = 2000;
constexpr std::size_t kReportLength = 79;  // the cursor stays on the row
constexpr int kTestModeRow = 24;
constexpr int kTestModeBlanks = 17;

std::string leftInPlaceReport(const std::vector<std::string>& names) {
    std::string report = "Vanhaa tiedostoa " + names.front() + " ei voi poistaa";
    if (names.size() > 1) report += " (ja " + formatInteger(static_cast<long>(names.size() - 1), 1) + " muuta)";
    return report;
}

// The operator learns of it; the tracking goes on.
void report(Tracker& tracker, const std::string& text) {
    auto& video = tracker.pc.video;
    const int colour = video.textColor();
    screen::clearRowB(tracker);
    video.setTextColor(12);
    video.write('\a');
    video.write(cutTo(text, kReportLength));
    video.setTextColor(colour);
    tracker.pc.clock.delay(kReportMilliseconds);
    screen::clearRowB(tracker);
}

}  // namespace

std::string nextSatelliteFileName(std::string_view satellite) {
    std::string name(satellite);
    std::replace(name.begin(), name.end(), '/', '_');
    return name + std::string(kExtension);
}

NextSatelliteOutcome replaceNextSatelliteFile(platform::Files& files, std::string_view satellite) {
    NextSatelliteOutcome outcome;
    outcome.fileName = nextSatelliteFileName(satellite);
    for (const std::string& stale : files.match(kPattern)) {
        // The satellite's own file is replaced whole below, never missing.
        if (stale == outcome.fileName && files.entryKind(stale) == platform::EntryKind::RegularFile) continue;
        if (!files.removeRegularFile(stale)) outcome.leftInPlace.push_back(stale);
    }
    outcome.created = files.createEmptyFile(outcome.fileName);
    return outcome;
}

void writeNextSatelliteFile(Tracker& tracker, std::string_view satellite, bool testMode) {
    const NextSatelliteOutcome outcome = replaceNextSatelliteFile(tracker.pc.files, satellite);
    if (!outcome.leftInPlace.empty()) report(tracker, leftInPlaceReport(outcome.leftInPlace));
    if (!outcome.created) report(tracker, "Tiedostoa " + outcome.fileName + " ei voi kirjoittaa");
    if (testMode && outcome.created) {
        auto& video = tracker.pc.video;
        video.gotoXY(1, kTestModeRow);
        video.write(std::string(kTestModeBlanks, ' '));
        video.gotoXY(1, kTestModeRow);
        video.write(outcome.fileName);
    }
}

}  // namespace kiertola::data
