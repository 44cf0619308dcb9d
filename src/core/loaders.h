#pragma once
// Program control's loaders of the element file and the clock: each asks the
// module's reader and decides what the operator sees when it fails, a stop
// screen or "Runtime error 100".

#include <string_view>

#include "data/file_error.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// The stop screen of a file that is missing ("Tiedosto X puuttuu tai on
// virheellinen", naming the program that makes it, exit code 0), or
// "Runtime error 100" for one too short.
[[noreturn]] void stopAtFileError(Tracker& tracker, const data::FileError& error, std::string_view toolName);

// Start-up: the element file's name list and date (orbit::readElementList),
// and the first page of the list for the satellite choice (entries 1 to at
// most 8). A missing file stops with the screen naming RATAPAIV.COM; a file
// of fewer than 49 records with "Runtime error 100".
void checkElementFile(Tracker& tracker);

// Whether the element file holds a set under the name
// (orbit::findElementSlot); a file gone or too short since start-up stops the
// program as at start-up.
bool elementFileHolds(Tracker& tracker, std::string_view name);

// Satellite set-up: the element set of the name (orbit::readElements) and
// the model that computes it (orbit::chooseSatelliteModel: under SGP4 its
// lines from RADAT.TLE). False when the set is refused or the file holds none
// under the name (the set loaded before stays, and its model); a file gone or
// too short since start-up stops the program as at start-up.
bool loadElements(Tracker& tracker, std::string_view name);

// The refusal of the last loadElements on the message rows, for the
// satellite choice to show before it asks again: a bell, row B in light red,
// row C in yellow, 3 s, then both rows cleared.
//   AO-99  ratatiedot kelvottomat, satelliittia ei voi seurata !
//   Keskiliike ja isoakselin puolikas puuttuvat.  Käytä ohjelmaa RATAPAIV.COM
// (or "Eksentrisyys 1.200000 ei ole välillä 0..1." for an eccentricity
// outside the ellipse). Does nothing when the last load was taken.
void showElementRefusal(Tracker& tracker);

// A set-up that reads the clock: computeTime from the clock
// (orbit::setUpComputeTime). A clock before the element epoch stops the
// program; its stop screen names the likely causes.
void setUpComputeTime(Tracker& tracker);

}  // namespace kiertola::core
