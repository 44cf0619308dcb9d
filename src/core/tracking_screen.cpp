/*
 * Chooses and draws the key help of the tracking screen in graphics mode. The choice depends on
 * the tracker's antenna control, supervision settings and pair parameter, and is made afresh at
 * each drawing.
 */
#include "core/tracking_screen.h"

#include <algorithm>

#include "screen/tracking_layout.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr int kKeyLineColour = platform::kLightRed;
constexpr int kColourAfterKeys = platform::kYellow;

}  // namespace

FunctionKeyVariant functionKeyVariant(const Tracker& tracker) {
    // Antenna control decides first, so the pair parameter counts only without it. Supervision of
    // either axis is enough for the line that offers F8.
    if (tracker.antenna.antennaControl) {
        const bool supervised = data::azSupervisionOn(tracker.config) || data::elSupervisionOn(tracker.config);
        return supervised ? FunctionKeyVariant::SupervisedRotators : FunctionKeyVariant::Rotators;
    }
    return tracker.startup.pairParameter.empty() ? FunctionKeyVariant::NoStartPair : FunctionKeyVariant::StartPair;
}

void drawFunctionKeyLine(Tracker& tracker) {
    const FunctionKeyVariant variant = functionKeyVariant(tracker);
    // The result is used without a check for the end, so every variant needs its entry in
    // kFunctionKeyLines.
    const auto line = std::find_if(kFunctionKeyLines.begin(), kFunctionKeyLines.end(),
                                   [variant](const FunctionKeyLine& candidate) { return candidate.variant == variant; });
    auto& video = tracker.pc.video;
    const screen::TrackingPlace& place = screen::placeOf(screen::TrackingText::FunctionKeys);
    video.setColor(kKeyLineColour);
    video.moveTo(place.x, place.y);
    video.outText(line->text);
}

void drawTableViewerKey(Tracker& tracker) {
    auto& video = tracker.pc.video;
    const screen::TrackingPlace& place = screen::placeOf(screen::TrackingText::TableViewerKey);
    video.setColor(kKeyLineColour);
    video.outTextXY(place.x, place.y, "F9=SEURANTATAULUKOT .LOC       ");
    // Puts yellow back for whatever is drawn next.
    video.setColor(kColourAfterKeys);
}

}  // namespace kiertola::core
