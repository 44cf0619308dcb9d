#pragma once
// The operator's choice of satellites from the element file's list, on the
// text screen before the map is shown and on its message rows after.

#include <string_view>

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// Fills currentSatellite (and, with alternation, secondSatellite) from typed
// list numbers. Before the map it also asks whether two satellites alternate.
void keyboardChoice(Tracker& tracker);

// The next page of names on the message rows (or, before the map, all of them).
void listSatellites(Tracker& tracker);

// A name the element file does not hold, refused as a number beyond the list
// is: "AO-85 ratatiedot puuttuvat !" on row C, the bell, 2 s; the choice then
// starts again with the first satellite and without alternation.
void refuseMissingSatellite(Tracker& tracker, std::string_view name);

}  // namespace kiertola::core
