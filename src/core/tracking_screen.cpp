#include "core/tracking_screen.h"

#include <algorithm>

#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr int kKeyLineColour = platform::kLightRed;
constexpr int kColourAfterKeys = 14;

const TrackingTextPlace& placeOf(TrackingText text) {
    return *std::find_if(kTrackingScreen.begin(), kTrackingScreen.end(),
                         [text](const TrackingTextPlace& place) { return place.text == text; });
}

}  // namespace

void writeTrackingText(Tracker& tracker, TrackingText text, std::string_view cp437) {
    const TrackingTextPlace& place = placeOf(text);
    tracker.pc.video.gotoXY(place.column, place.row);
    tracker.pc.video.write(cp437);
}

FunctionKeyVariant functionKeyVariant(const Tracker& tracker) {
    if (tracker.startup.antennaControl) {
        const bool supervised = data::azSupervisionOn(tracker.config) || data::elSupervisionOn(tracker.config);
        return supervised ? FunctionKeyVariant::SupervisedRotators : FunctionKeyVariant::Rotators;
    }
    return tracker.startup.pairParameter.empty() ? FunctionKeyVariant::NoStartPair : FunctionKeyVariant::StartPair;
}

void drawFunctionKeyLine(Tracker& tracker) {
    const FunctionKeyVariant variant = functionKeyVariant(tracker);
    const auto line = std::find_if(kFunctionKeyLines.begin(), kFunctionKeyLines.end(),
                                   [variant](const FunctionKeyLine& candidate) { return candidate.variant == variant; });
    auto& video = tracker.pc.video;
    video.setColor(kKeyLineColour);
    video.moveTo(70, 212);
    video.outText(line->text);
}

void drawTableViewerKey(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.setColor(kKeyLineColour);
    video.outTextXY(118, 228, "F9=SEURANTATAULUKOT .LOC       ");
    video.setColor(kColourAfterKeys);
}

}  // namespace kiertola::core
