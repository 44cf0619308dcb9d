/*
 * Flips single pixels by reading their present colour from the screen, so mapColour must stay the
 * same between drawing an overlay and erasing it.
 */
#include "map/pixel_rules.h"

#include "map/map_geometry.h"
#include "tracker/tracker.h"

namespace kiertola::map {

void plotRuleToggle(Tracker& tracker, int x, int y) {
    auto& video = tracker.pc.video;
    const int land = tracker.config.mapColour;
    video.putPixel(x, y, video.getPixel(x, y) == land ? kSeaColour : land);
}

void eraseRuleToggle(Tracker& tracker, int x, int y) {
    auto& video = tracker.pc.video;
    const int land = tracker.config.mapColour;
    video.putPixel(x, y, video.getPixel(x, y) == kSeaColour ? land : kSeaColour);
}

}  // namespace kiertola::map
