#pragma once
// A satellite's frequencies set up as the satellite set-up sets them, then
// followed through two Doppler steps of a pass: what the frequency list and
// CAT file targets share.

#include <string_view>

namespace kiertola {
struct Tracker;
}

namespace kiertola::fuzzing {

// On a tracker whose message rows are blank: the set-up of the satellite
// (from its CAT file or the frequency list), then range samples 7.2 s apart
// of a satellite coming nearer, each more than 5.4 s after the last, with
// the pass under way. Checks that the set-up's lines stay on the message
// rows and that the receive frequency is a number.
void setUpAndFollow(Tracker& tracker, std::string_view satellite);

}  // namespace kiertola::fuzzing
