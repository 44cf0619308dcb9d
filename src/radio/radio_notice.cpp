/*
 * Shows a two-line notice on message rows B and C and holds the program until its time is up.
 * Clearing a row also puts the cursor at its start, so each clear has to come just before its
 * write.
 */
#include "radio/radio_notice.h"

#include <string>

#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::radio {

namespace {

constexpr int kFirstLineColour = 12;   // light red
constexpr int kSecondLineColour = 14;  // yellow

std::string shown(std::string_view line) { return screen::shownText(screen::withinRow(1, line)); }

}  // namespace

void showRadioNotice(Tracker& tracker, std::string_view firstLine, std::string_view secondLine) {
    auto& video = tracker.pc.video;
    // Read before the first colour change, so that the caller's colour can be put back at the end.
    const int colour = video.textColor();
    video.write('\a');
    screen::clearRowB(tracker);
    video.setTextColor(kFirstLineColour);
    video.write(shown(firstLine));
    screen::clearRowC(tracker);
    video.setTextColor(kSecondLineColour);
    video.write(shown(secondLine));
    tracker.pc.clock.delay(kNoticeMilliseconds);
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
    video.setTextColor(colour);
}

}  // namespace kiertola::radio
