#pragma once
// The two ways an overlay pixel flips between sea and land colour, so that an
// overlay shows on both and toggling the same pixels again takes it away. They
// differ only on a pixel of a third colour (frame, labels, discs): plotting
// turns it to land colour, erasing to sea colour, and the map's own colour
// comes back only when the clean map is put back.

namespace kiertola {
struct Tracker;
}

namespace kiertola::map {

// A pixel in land colour becomes sea colour; any other becomes land colour.
void plotRuleToggle(Tracker& tracker, int x, int y);
// A pixel in sea colour becomes land colour; any other becomes sea colour.
void eraseRuleToggle(Tracker& tracker, int x, int y);

}  // namespace kiertola::map
