#pragma once
// A graphics screen the frontend tests can recognise at any scale: the left
// half in one colour, the right half in another, console text drawn over it.
// Header-only, for the check programs that run apart from the test binary.

#include "platform/video.h"

namespace kiertola::testing {

inline void openTwoColourScreen(platform::Video& video, int leftColour, int rightColour) {
    video.openGraphics();
    video.setDirectVideo(false);
    video.setBackgroundColor(leftColour);
    video.clearDevice();
    video.setViewport(320, 0, 639, 479, true);
    video.setBackgroundColor(rightColour);
    video.clearViewport();
    video.setViewport(0, 0, 639, 479, true);
}

}  // namespace kiertola::testing
