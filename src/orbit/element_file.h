#pragma once
// The element file RADAT.SAT: 49 slots of 78-byte records, one Keplerian
// element set each, kept by the companion program RATAPAIV.COM. The census at
// start-up lists the names for the satellite choice; each set-up loads the
// chosen set and completes it.

#include <string_view>

namespace kiertola {
struct Tracker;
}

namespace kiertola::orbit {

// Start-up: the name list (non-empty slots in order, names cut to 13
// characters, numbered from 1), the file's date stamp, and the first page of
// the list (entries 1 to at most 8). A missing file stops the program with
// the stop screen naming RATAPAIV.COM; a file of fewer than 49 records with
// "Runtime error 100".
void checkElementFile(Tracker& tracker);

// Satellite set-up: the set of the last slot whose stored name equals `name`
// exactly; when none does, the slot of the previous load (slot 0 before any).
// The set is completed (semi-major axis from mean motion or the other way
// round, by Kepler's third law) and its angles turned into radians.
//
// Returns false, and leaves ElementSet and the remembered slot as they were,
// when the set has no usable orbit size or an eccentricity outside 0 <= e < 1;
// the reason is kept in SatelliteList::lastRefusal for showElementRefusal.
bool loadElements(Tracker& tracker, std::string_view name);

// The refusal of the last loadElements on the message rows, for the
// satellite choice to show before it asks again: a bell, row B in light red,
// row C in yellow, 3 s, then both rows cleared.
//   AO-99  ratatiedot kelvottomat, satelliittia ei voi seurata !
//   Keskiliike ja isoakselin puolikas puuttuvat.  Käytä ohjelmaa RATAPAIV.COM
// (or "Eksentrisyys 1.200000 ei ole välillä 0..1." for an eccentricity
// outside the ellipse). Does nothing when the last load was taken.
void showElementRefusal(Tracker& tracker);

}  // namespace kiertola::orbit
