#include <cmath>
#include <string_view>

#include "map/map_geometry.h"
#include "map/overlays.h"
#include "map/satellite_disc.h"
#include "map/saved_image.h"
#include "orbit/look_angles.h"
#include "platform/cp437.h"
#include "screen/tracking_layout.h"
#include "tracker/tracker.h"

namespace kiertola::map {

namespace {

constexpr int kDiscRadius = 6;      // pixels; the saved square is 13 x 13
constexpr int kDigitOffset = 3;     // the 8 x 8 digit's corner from the disc centre

constexpr const screen::TrackingPlace& kNotice = screen::placeOf(screen::TrackingText::OffMapNotice);

// Whether the row already shows the text as a write would leave it.
bool alreadyShown(const platform::Video& video, std::string_view text) {
    const int colour = video.textColor();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const platform::TextCell& cell = video.cell(kNotice.x + static_cast<int>(i), kNotice.y);
        if (cell.character != static_cast<unsigned char>(text[i]) || cell.foreground != (colour & 15) ||
            cell.blink != (colour >= platform::kBlink))
            return false;
    }
    return true;
}

// Written only when it changes, so that a search step draws no text.
void writeOffMapNotice(Tracker& tracker, bool offMap) {
    auto& video = tracker.pc.video;
    const std::string_view notice = offMap ? "ULKONA"_cp : "      "_cp;
    if (alreadyShown(video, notice)) return;
    screen::writeTrackingText(tracker, screen::TrackingText::OffMapNotice, notice);
}

// Without memory for the square under it the disc is not drawn: it could not
// be taken off the map again.
void drawDisc(Tracker& tracker, int number) {
    auto& video = tracker.pc.video;
    SatelliteMarker& marker = tracker.overlays.marker;
    marker.markerX = clampToInt16(bringIntoMap(marker.markerX));
    const int x = marker.markerX;
    const int y = marker.markerY;
    if (!saveImage(video, x - kDiscRadius, y - kDiscRadius, x + kDiscRadius, y + kDiscRadius,
                   marker.markerBackground)) {
        marker.markerDrawn = false;
        return;
    }
    video.setColor(kSatelliteDiscColour);
    video.setFillColor(kSatelliteDiscColour);
    video.fillEllipse(x, y, kDiscRadius, kDiscRadius);
    video.setColor(kSatelliteDigitColour);
    video.outTextXY(x - kDigitOffset, y - kDigitOffset, number == 1 ? "1"_cp : "2"_cp);
    marker.markerDrawn = true;
}

}  // namespace

void putBackMarkerBackground(Tracker& tracker) {
    const SatelliteMarker& marker = tracker.overlays.marker;
    tracker.pc.video.putImage(marker.markerX - kDiscRadius, marker.markerY - kDiscRadius, marker.markerBackground);
}

void removeSatelliteDisc(Tracker& tracker) {
    SatelliteMarker& marker = tracker.overlays.marker;
    if (marker.satelliteOnMap && marker.markerDrawn) putBackMarkerBackground(tracker);
    marker.markerDrawn = false;
}

void drawSatelliteMarker(Tracker& tracker, int number) {
    OverlayPoints& points = tracker.overlays.points;
    SatelliteMarker& marker = tracker.overlays.marker;
    if (points.lineEnd > 0) {
        togglePoints(tracker, kDirectionLineStart + 1, points.lineEnd);
        points.lineAzimuth.reset();
    }
    if (marker.satelliteOnMap && marker.markerDrawn) putBackMarkerBackground(tracker);

    orbit::subSatellitePoint(tracker);
    const orbit::SubSatellitePoint& point = tracker.subSatellite;
    const MapProjection& projection = tracker.map.projection;
    const double sinLatitude = std::abs(point.subSatSinLat);
    writeOffMapNotice(tracker, sinLatitude > projection.mapLatitudeLimit);
    marker.satelliteOnMap = sinLatitude <= projection.mapLatitudeLimit;

    // Not yet brought onto the map: the ground track takes this x as it is.
    marker.markerX = pixelOf(projection.horizontalScale * point.subSatLon + projection.greenwichX);
    marker.markerY = pixelOf(projection.equatorRow - projection.verticalScale * point.subSatLat);
    if (marker.satelliteOnMap && tracker.search.trackingEntered) drawDisc(tracker, number);
}

void markSatelliteOnMap(Tracker& tracker) { tracker.overlays.marker.satelliteOnMap = true; }

void extendGroundTrack(Tracker& tracker, int number) {
    drawSatelliteMarker(tracker, number);
    plotPoint(tracker, tracker.overlays.marker.markerX, tracker.overlays.marker.markerY);
}

void endGroundTrack(Tracker& tracker) { tracker.overlays.points.trackEnd = tracker.overlays.points.pointCount; }

}  // namespace kiertola::map
