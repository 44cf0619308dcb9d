/*
 * Builds and shows the operator's texts on the orbit model: the settings line, the notice of a
 * fallback to the station's own model, and the loss of a satellite under SGP4. The show functions
 * get their wording from the same helpers as the two functions that return text, so screen and
 * test cannot drift apart. The fallback is read from tracker.orbitModel.fallback and the failure
 * is asked from orbit::sgp4Failure; when there is none, nothing is written. The two notices hold
 * the program for their seconds and then clear their rows.
 */
#include "core/orbit_model_texts.h"

#include <array>
#include <string_view>

#include "data/counted_string.h"
#include "data/numbers.h"
#include "orbit/orbit_model.h"
#include "platform/colours.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

using orbit::FallbackReason;

constexpr int kFallbackMilliseconds = 2000;
constexpr int kFailureMilliseconds = 3000;
constexpr int kSettingColumn = 15;
constexpr std::size_t kRowLength = 80;

// "%" stands for the value of the case: a line number, a name, what SGP4 refused.
struct ReasonText {
    FallbackReason reason;
    std::string_view text;
};

// Rows are found by their reason and not by position, so their order is free. A text with "%"
// needs a case in valueOf, or the mark is replaced by nothing.
constexpr std::array<ReasonText, 6> kReasonTexts = {{
    {FallbackReason::NoLinesFile, "Tiedosto RADAT.TLE puuttuu tai ei aukea."_cp},
    {FallbackReason::NoLinesForSlot, "RADAT.TLE:ssä ei ole tämän satelliitin rivejä."_cp},
    {FallbackReason::DamagedLines, "RADAT.TLE:n rivi % on virheellinen."_cp},
    {FallbackReason::OtherName, "RADAT.TLE:n rivit ovat satelliitin %."_cp},
    {FallbackReason::OtherEpoch, "RADAT.TLE:n rivien epoch ei ole RADAT.SAT:n."_cp},
    {FallbackReason::Refused, "SGP4 ei hyväksy rivejä: %."_cp},
}};

struct OrbitModelTexts {
    std::string_view setting;
    std::string_view fallback;     // after the satellite's name
    std::string_view tool;         // after the reason
    std::string_view eccentricity;
    std::string_view meanMotion;
    std::string_view sgp4Error;
    std::string_view decayed;      // after the satellite's name
    std::string_view noPosition;   // after the name; "%" the error's number
};

constexpr OrbitModelTexts kTexts{
    "Ratamalli SGP4/SDP4, ratatiedot tiedostosta RADAT.TLE"_cp,
    "  ei SGP4-ratatietoja, lasketaan aseman omalla ratamallilla"_cp,
    "  Käytä ohjelmaa kiertola-data tle"_cp,
    "eksentrisyys "_cp,
    "keskiliike "_cp,
    "virhe "_cp,
    "  on SGP4:n mukaan pudonnut, satelliittia ei voi seurata !"_cp,
    "  SGP4 ei laske rataa (virhe %), satelliittia ei voi seurata !"_cp,
};

// Replaces the first "%" only and does not search the value put in, so a "%" inside a satellite's
// name stays as it is. A text without the mark comes back unchanged.
std::string withValue(std::string_view text, std::string_view value) {
    std::string filled(text);
    if (const auto at = filled.find('%'); at != std::string::npos) filled.replace(at, 1, value);
    return filled;
}

std::string errorNumber(orbit::sgp4::Error error) { return std::to_string(static_cast<int>(error)); }

// Names the element that SGP4 refused, with its value where there is one to show: an eccentricity
// of 1.2 gives "eksentrisyys 1.2000000". Other refusals show the number of the error, so the
// values of the enum are visible to the operator.
std::string refusedValue(const orbit::ModelFallback& fallback) {
    switch (fallback.refusal) {
        case orbit::sgp4::Error::MeanElementsOutOfRange:
            return std::string(kTexts.eccentricity) + data::formatReal(fallback.eccentricity, 0, 7);
        case orbit::sgp4::Error::MeanMotionNotPositive:
            return std::string(kTexts.meanMotion) + data::formatReal(fallback.meanMotion, 0, 8);
        default:
            return std::string(kTexts.sgp4Error) + errorNumber(fallback.refusal);
    }
}

// The reasons left to the default have no "%" in their text, so the empty value is never seen.
std::string valueOf(const orbit::ModelFallback& fallback) {
    switch (fallback.reason) {
        case FallbackReason::DamagedLines: return std::to_string(fallback.line);
        case FallbackReason::OtherName: return fallback.linesName;
        case FallbackReason::Refused: return refusedValue(fallback);
        default: return {};
    }
}

// A reason missing from the table leaves the text empty, and the row then holds just the program
// to use.
std::string reasonLine(const orbit::ModelFallback& fallback) {
    std::string_view text;
    for (const ReasonText& reason : kReasonTexts)
        if (reason.reason == fallback.reason) text = reason.text;
    // The program to use goes after the reason where the row holds both.
    const std::string reason = data::cutTo(withValue(text, valueOf(fallback)), kRowLength);
    // The texts are CP437, one byte to a character, so size() counts columns. The hint takes 34,
    // which leaves 46 for the reason: the NoLinesForSlot text is exactly 46 long and still fits,
    // while a longer one is shown without the hint.
    if (reason.size() + kTexts.tool.size() > kRowLength) return reason;
    return reason + std::string(kTexts.tool);
}

// The cut falls on the end of the line, so the satellite's name survives and the explanation is
// shortened.
std::string nameLine(const Tracker& tracker, std::string_view after) {
    return data::cutTo(tracker.choice.currentSatellite + std::string(after), kRowLength);
}

}  // namespace

// Leaves the text colour yellow for what is written next, but under another model it returns
// before touching the colour.
void showModelSetting(Tracker& tracker) {
    if (tracker.orbitModel.chosen != orbit::OrbitModel::Sgp4) return;
    auto& video = tracker.pc.video;
    video.gotoXY(kSettingColumn, kModelSettingRow);
    video.setTextColor(platform::kLightCyan);
    video.write(kTexts.setting);
    video.setTextColor(platform::kYellow);
}

std::string modelFallbackLines(const Tracker& tracker) {
    const auto& fallback = tracker.orbitModel.fallback;
    if (!fallback) return {};
    return nameLine(tracker, kTexts.fallback) + "\n" + reasonLine(*fallback);
}

std::string modelFailureLine(const Tracker& tracker) {
    const auto failure = orbit::sgp4Failure(tracker);
    if (!failure) return {};
    // A decayed satellite has a sentence of its own without a number; the other errors share one
    // text that carries theirs.
    if (*failure == orbit::sgp4::Error::Decayed) return nameLine(tracker, kTexts.decayed);
    return nameLine(tracker, withValue(kTexts.noPosition, errorNumber(*failure)));
}

void showModelFallback(Tracker& tracker) {
    const auto& fallback = tracker.orbitModel.fallback;
    if (!fallback) return;
    auto& video = tracker.pc.video;
    // There is no gotoXY here: each text goes where the clearing of its row left the cursor, so
    // each clear must stay directly before its write.
    screen::clearRowB(tracker);
    video.setTextColor(platform::kLightCyan);
    video.write(nameLine(tracker, kTexts.fallback));
    screen::clearRowC(tracker);
    video.setTextColor(platform::kYellow);
    video.write(reasonLine(*fallback));
    tracker.pc.clock.delay(kFallbackMilliseconds);
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
}

void showModelFailure(Tracker& tracker) {
    const std::string line = modelFailureLine(tracker);
    // An empty line is the sign that SGP4 reported no failure, so a step that went well passes
    // without bell or delay.
    if (line.empty()) return;
    auto& video = tracker.pc.video;
    screen::clearRowB(tracker);
    video.setTextColor(platform::kLightRed);
    video.write('\a');
    video.write(line);
    tracker.pc.clock.delay(kFailureMilliseconds);
    // Back to yellow before the row is cleared, so that later texts do not come out in light red.
    video.setTextColor(platform::kYellow);
    screen::clearRowB(tracker);
}

}  // namespace kiertola::core
