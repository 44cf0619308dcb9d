#pragma once
// The next-satellite file of the tracking step (data/next_satellite_file.h
// does the file work), and what the operator is told of it.

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

// The file of currentSatellite replaces every older *.NXT file. A stale
// entry that cannot be deleted, or a new file that could not be made, is
// said on message row B with the bell for 2 s, and tracking goes on:
//   Vanhaa tiedostoa X.NXT ei voi poistaa (ja 2 muuta)
//   Tiedostoa ISS.NXT ei voi kirjoittaa
// In test mode the new file's name is written at (1,24) over 17 blanks.
void writeNextSatelliteFile(Tracker& tracker);

}  // namespace kiertola::core
