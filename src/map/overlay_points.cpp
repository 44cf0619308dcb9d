#include <algorithm>

#include "map/map_geometry.h"
#include "map/overlays.h"
#include "map/pixel_rules.h"
#include "tracker/tracker.h"

namespace kiertola::map {

namespace {

// The direction line is one pixel wide; every other point is two.
bool twoPixelsWide(int index) { return index < kDirectionLineStart || index > kGroundTrackStart; }

}  // namespace

void plotPoint(Tracker& tracker, int x, int y) {
    OverlayPoints& points = tracker.overlays.points;
    if (!tracker.overlays.marker.satelliteOnMap && points.pointCount >= kGroundTrackStart) return;
    const int index = points.pointCount + 1;
    // A count set out of range by a caller never writes outside the buffer.
    if (index < 0 || index >= kOverlayPointCapacity) return;
    points.pointCount = index;
    const bool trackPoint = index > kGroundTrackStart;
    const auto slot = static_cast<std::size_t>(index);
    points.x[slot] = clampToInt16(trackPoint ? bringIntoMap(x) : x);
    points.y[slot] = clampToInt16(y);
    plotRuleToggle(tracker, points.x[slot], points.y[slot]);
    if (twoPixelsWide(index)) plotRuleToggle(tracker, points.x[slot] + 1, points.y[slot]);
    if (trackPoint) points.trackEnd = index;
    if (index > kGroundTrackLast) {
        // A track longer than the buffer starts again from the present point on.
        togglePoints(tracker, kGroundTrackStart + 1, index);
        points.pointCount = kGroundTrackStart;
    }
}

void togglePoints(Tracker& tracker, int first, int last) {
    if (first > last) return;
    OverlayPoints& points = tracker.overlays.points;
    if (first > kDirectionLineStart && last < kGroundTrackStart) points.lineEnd = 0;
    if (first > kGroundTrackStart) points.trackEnd = 0;
    const int from = std::max(first, 0);
    const int to = std::min(last, kOverlayPointCapacity - 1);
    for (int index = from; index <= to; ++index) {
        const auto slot = static_cast<std::size_t>(index);
        eraseRuleToggle(tracker, points.x[slot], points.y[slot]);
        if (twoPixelsWide(index)) eraseRuleToggle(tracker, points.x[slot] + 1, points.y[slot]);
    }
}

}  // namespace kiertola::map
