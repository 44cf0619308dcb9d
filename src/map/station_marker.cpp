/*
 * Works out the pixel centre of the station's disc from the map projection, keeps it in the
 * overlay state and paints the disc from there. The painting reads that state alone, so it can be
 * repeated without projecting again.
 */
#include <cmath>

#include "map/map_geometry.h"
#include "map/overlays.h"
#include "platform/cp437.h"
#include "screen/tracking_layout.h"
#include "tracker/tracker.h"

namespace kiertola::map {

namespace {
constexpr int kStationDiscRadius = 4;  // pixels
}

void drawStationMarker(Tracker& tracker) {
    const data::Station& station = tracker.station;
    const MapProjection& projection = tracker.map.projection;
    // Both sides are sines, because computeProjection stores the sine of the limit; it must have
    // run before this.
    if (std::abs(station.sinLat) > projection.mapLatitudeLimit) {
        screen::writeTrackingText(tracker, screen::TrackingText::StationOffMap, "Ulkona kartalta"_cp);
        return;
    }
    StationMarker& marker = tracker.overlays.station;
    marker.stationOnMap = true;
    marker.stationDiscX = pixelOf(projection.horizontalScale * station.longitudeRad + projection.greenwichX);
    // Rows grow downwards at one pixel per degree: 60 degrees north lies at about 124 - 60 = row
    // 64.
    marker.stationDiscY = pixelOf(projection.equatorRow - projection.verticalScale * station.latitudeRad);
    fillStationDisc(tracker);
}

void fillStationDisc(Tracker& tracker) {
    const StationMarker& marker = tracker.overlays.station;
    if (!marker.stationOnMap) return;
    auto& video = tracker.pc.video;
    video.setColor(kStationColour);
    video.setFillColor(kStationColour);
    video.fillEllipse(marker.stationDiscX, marker.stationDiscY, kStationDiscRadius, kStationDiscRadius);
}

}  // namespace kiertola::map
