#pragma once
// The station chosen at start-up from the station file SIJAINTI.DTA, in the
// units of the orbit computation.

#include <string>

namespace kiertola {
struct Tracker;
}

namespace kiertola::data {

struct Station {
    std::string name;          // at most 13 characters
    double latitudeRad = 0;    // stored degrees / kDegreesPerRadian, north positive
    double longitudeRad = 0;   // stored degrees / kDegreesPerRadian, east positive
    double longitudeDeg = 0;   // degrees as stored; the world map is centred on it
    double heightKm = 0;
    double heightM = 0;        // as stored, kept
    double sinLon = 0, cosLon = 1, sinLat = 0, cosLat = 1;
};

// The station choice of start-up. First the transponder-mode file's flag
// (readModeFlag); then, unless that flag takes record 0 at once, the named
// records of SIJAINTI.DTA are listed and the operator types the number of one
// ("Valinta ? " is asked again until a listed count accepts it). Then the
// summary (only with no start mode), the element file's date and the notes
// on the companion programs, and, unless the start mode is k, s or e,
// "Jatkan k/e ?": E ends the program with exit code 0.
//
// Stops with the stop screen naming SIJAINTI.COM when the file is missing, or
// when it has no named record to offer and the choice is not automatic; a
// file shorter than the records read ends it with "Runtime error 100".
void loadStation(Tracker& tracker);

}  // namespace kiertola::data
