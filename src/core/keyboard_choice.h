#pragma once
// The operator's choice of satellites from the element file's list, on the
// text screen before the map is shown and on its message rows after.

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// Fills currentSatellite (and, with alternation, secondSatellite) from typed
// list numbers. Before the map it also asks whether two satellites alternate.
void keyboardChoice(Tracker& tracker);

// The next page of names on the message rows (or, before the map, all of them).
void listSatellites(Tracker& tracker);

}  // namespace kiertola::core
