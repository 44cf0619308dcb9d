/*
 * Finds the cell of a text in kRadioScreen and writes the text there in the current colour, uncut.
 */
#include "radio/radio_screen.h"

#include <algorithm>

#include "tracker/tracker.h"

namespace kiertola::radio {

void writeRadioText(Tracker& tracker, RadioText text, std::string_view cp437) {
    const auto place = std::find_if(kRadioScreen.begin(), kRadioScreen.end(),
                                    [text](const RadioTextPlace& candidate) { return candidate.text == text; });
    // The search result is used without a test for end(), so a RadioText needs its entry in
    // kRadioScreen.
    tracker.pc.video.gotoXY(place->column, place->row);
    tracker.pc.video.write(cp437);
}

}  // namespace kiertola::radio
