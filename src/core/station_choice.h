#pragma once
// The station choice of start-up, from the station file SIJAINTI.DTA.

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// First the transponder-mode file's flag (data::readModeFlag); then, unless
// that flag takes record 0 at once, the named records of SIJAINTI.DTA are
// listed and the operator types the number of one ("Valinta ? " is asked
// again until a listed count accepts it). Then the summary (only with no
// start mode), the element file's date and the notes on the companion
// programs, and, unless the start mode is k, s or e, "Jatkan k/e ?": E ends
// the program with exit code 0.
//
// Stops with the stop screen naming SIJAINTI.COM when the file is missing, or
// when it has no named record to offer and the choice is not automatic; a
// file shorter than the records read ends it with "Runtime error 100".
void chooseStation(Tracker& tracker);

}  // namespace kiertola::core
