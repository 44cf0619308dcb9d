#pragma once
// Screen images taken from free memory: the clean map, the text strips and the
// background under the satellite disc. When memory cannot be had, the image is
// left empty and the caller goes on without it.

#include "platform/video.h"

namespace kiertola::map {

// The area (x1, y1)-(x2, y2) into `image`; false, with `image` emptied, when
// no memory could be had for it.
bool saveImage(const platform::Video& video, int x1, int y1, int x2, int y2, platform::Image& image);

inline bool holdsImage(const platform::Image& image) { return !image.pixels.empty(); }

}  // namespace kiertola::map
