/*
 * Copies a screen rectangle into an image, turning a failed allocation into an empty image and a
 * false result.
 */
#include "map/saved_image.h"

#include <new>

namespace kiertola::map {

bool saveImage(const platform::Video& video, int x1, int y1, int x2, int y2, platform::Image& image) {
    image = {};
    try {
        image = video.getImage(x1, y1, x2, y2);
    } catch (const std::bad_alloc&) {
        image = {};
        return false;
    }
    return true;
}

}  // namespace kiertola::map
