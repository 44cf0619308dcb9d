#include "map/world_map.h"

#include <cmath>

#include "data/numbers.h"
#include "data/station_constants.h"
#include "map/map_file.h"
#include "map/map_geometry.h"
#include "map/overlays.h"
#include "map/pixel_rules.h"
#include "map/saved_image.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::map {

namespace {

struct FrameLine {
    int x1, y1, x2, y2;
};

// The outer frame, the inner frame of the sea, and the elevation scale bar.
constexpr std::array<FrameLine, 8> kFrameLines = {{
    {20, 48, 620, 48},
    {620, 48, 620, 204},
    {620, 204, 20, 204},
    {20, 204, 20, 48},
    {610, 48, 610, 200},
    {610, 200, 30, 200},
    {30, 203, 30, 48},
    {25, 70, 25, 178},
}};

struct ScaleLabel {
    int y;
    std::string_view text;
};

// Elevations +90 to -90 down the left edge, 0.6 pixels per degree around the
// equator row.
constexpr std::array<ScaleLabel, 7> kScaleLabels = {{
    {67, "90"_cp}, {85, "60"_cp}, {103, "30"_cp}, {121, " 0"_cp}, {175, "90"_cp}, {157, "60"_cp}, {139, "30"_cp},
}};

constexpr int kSeaTop = 48;
constexpr int kSeaBottom = 200;
constexpr int kEquatorRow = 124;
constexpr int kDateLineDotSpacing = 4;  // pixels between the dots of the date line

void startGraphics(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.openGraphics();
    setMapViewport(tracker);
    video.setColor(kSeaColour);
    video.setBackgroundColor(platform::kBlack);
    tracker.pc.clock.delay(500);
    video.clearDevice();
}

void drawSea(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.setColor(kSeaColour);
    for (int y = kSeaTop; y <= kSeaBottom; ++y) video.line(21, y, 609, y);
    // Sea colour also fills the corner below the scale bar.
    for (int y = 201; y <= 203; ++y) video.line(21, y, 29, y);
}

void drawLand(Tracker& tracker, const std::vector<MapSpan>& spans) {
    auto& video = tracker.pc.video;
    video.setColor(tracker.config.mapColour);
    for (const MapSpan& span : spans) {
        const int y = span.row + kMapRowOffset;
        video.line(span.xStart, y, span.xEnd, y);
    }
}

void drawFrame(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.setColor(kFrameColour);
    for (const FrameLine& line : kFrameLines) video.line(line.x1, line.y1, line.x2, line.y2);
}

void drawEquator(Tracker& tracker) {
    for (int x = 30; x <= 610; ++x) plotRuleToggle(tracker, x, kEquatorRow);
}

// Greenwich as a full line; the meridian opposite the station as a dotted one.
// On a map centred on Greenwich the dots fall on Greenwich itself and toggle
// every fourth of its pixels back.
void drawMeridians(Tracker& tracker) {
    const int mapShift = tracker.map.projection.mapShift;
    int x = bringIntoMap(mapShift + kCentreColumn);
    for (int y = kSeaTop; y <= kSeaBottom; ++y) plotRuleToggle(tracker, x, y);
    if (mapShift != 0) {
        x += kMapWidth / 2;
        if (x > kMapRight) x -= kMapWidth;
    }
    for (int y = kSeaTop; y <= kSeaBottom; y += kDateLineDotSpacing) plotRuleToggle(tracker, x, y);
}

void drawScaleLabels(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.setColor(kScaleLabelColour);
    for (const ScaleLabel& label : kScaleLabels) video.outTextXY(1, label.y, label.text);
}

// A tick every 10 degrees of elevation, four pixels wide left of the bar,
// toggled like an overlay point through the scratch points 0 and 1.
void drawScaleTicks(Tracker& tracker) {
    auto& points = tracker.overlays.points;
    const int pointCountBefore = points.pointCount;
    for (int offset = -54; offset <= 54; offset += 6) {
        points.pointCount = kScratchPoint - 1;
        plotPoint(tracker, 16, kEquatorRow + offset);
        plotPoint(tracker, 18, kEquatorRow + offset);
    }
    points.pointCount = pointCountBefore;
}

void drawBackground(Tracker& tracker, const std::vector<MapSpan>& spans) {
    drawSea(tracker);
    drawLand(tracker, spans);
    drawFrame(tracker);
    drawEquator(tracker);
    drawMeridians(tracker);
    drawScaleLabels(tracker);
    drawScaleTicks(tracker);
}

// Whatever cannot be saved stays empty: a strip is then simply not put back,
// and without the clean map the map is drawn again from its runs instead.
void saveImages(Tracker& tracker) {
    for (const SavedImageArea& area : kSavedImages)
        saveImage(tracker.pc.video, area.x1, area.y1, area.x2, area.y2, tracker.map.*area.image);
}

void putBack(Tracker& tracker, const SavedImageArea& area) {
    tracker.pc.video.putImage(area.x1, area.y1, tracker.map.*area.image);
}

// The clean map's area painted in the background colour and the map drawn
// on it again, as buildMap drew it.
void redrawMap(Tracker& tracker) {
    auto& video = tracker.pc.video;
    const SavedImageArea& area = kSavedImages[0];
    video.setColor(platform::kBlack);
    for (int y = area.y1; y <= area.y2; ++y) video.line(area.x1, y, area.x2, y);
    drawBackground(tracker, tracker.map.spansForRedraw);
}

}  // namespace

void computeProjection(Tracker& tracker) {
    MapProjection& projection = tracker.map.projection;
    projection.mapShift = -pixelOf(tracker.station.longitudeDeg * kMapWidth / 360);
    double greenwichX = kCentreColumn + projection.mapShift;
    if (greenwichX < kMapLeft) greenwichX += kMapWidth;
    if (greenwichX > kMapRight) greenwichX -= kMapWidth;
    projection.greenwichX = greenwichX;
    projection.equatorRow = 124.0;
    projection.mapLatitudeLimit = std::sin(kMapLatitudeLimitRad);
    projection.horizontalScale = 91.673246;
    projection.verticalScale = data::kDegreesPerRadian;
}

void setMapViewport(Tracker& tracker) { tracker.pc.video.setViewport(1, 1, 640, 210, true); }

void prepareMap(Tracker& tracker) {
    computeProjection(tracker);
    tracker.map.mapShown = false;
}

void buildMap(Tracker& tracker) {
    std::vector<MapSpan> spans = loadMapSpans(tracker);
    startGraphics(tracker);
    drawBackground(tracker, spans);
    saveImages(tracker);
    if (!holdsImage(tracker.map.cleanMap)) tracker.map.spansForRedraw = std::move(spans);
    screen::showTitleLine(tracker, orbit::inTestMode(tracker.testMode));
    tracker.map.mapShown = true;
}

void restoreMap(Tracker& tracker) {
    if (holdsImage(tracker.map.cleanMap)) {
        putBack(tracker, kSavedImages[0]);
    } else {
        redrawMap(tracker);
    }
}

void restorePassLine1Strip(Tracker& tracker) { putBack(tracker, kSavedImages[1]); }
void restorePassLine2Strip(Tracker& tracker) { putBack(tracker, kSavedImages[2]); }
void restoreSpeedLineStrip(Tracker& tracker) { putBack(tracker, kSavedImages[3]); }

}  // namespace kiertola::map
