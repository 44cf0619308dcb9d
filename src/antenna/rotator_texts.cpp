/*
 * Puts text on the tracking screen by looking it up in the header's tables; writeRotatorText and
 * blankField both end in writeAt, which moves the cursor before it writes.
 */
#include "antenna/rotator_texts.h"

#include <algorithm>
#include <string>

#include "tracker/tracker.h"

namespace kiertola::antenna {

namespace {

// Needs a row in kRotatorFields for the field, as the search result is dereferenced directly.
const RotatorFieldPlace& placeOf(RotatorField field) {
    return *std::find_if(kRotatorFields.begin(), kRotatorFields.end(),
                         [field](const RotatorFieldPlace& place) { return place.field == field; });
}

}  // namespace

void writeAt(Tracker& tracker, RotatorField field, std::string_view cp437) {
    const RotatorFieldPlace& place = placeOf(field);
    tracker.pc.video.gotoXY(place.column, place.row);
    tracker.pc.video.write(cp437);
}

// Here too the text must have its row in kRotatorTexts.
void writeRotatorText(Tracker& tracker, RotatorText text) {
    const auto entry = std::find_if(kRotatorTexts.begin(), kRotatorTexts.end(),
                                    [text](const RotatorTextPlace& place) { return place.text == text; });
    writeAt(tracker, entry->field, entry->cp437);
}

void blankField(Tracker& tracker, RotatorField field) {
    writeAt(tracker, field, std::string(static_cast<std::size_t>(placeOf(field).width), ' '));
}

}  // namespace kiertola::antenna
