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
    double latitudeRad = 0;    // stored degrees / 57.295779, north positive
    double longitudeRad = 0;   // stored degrees / 57.295779, east positive
    double longitudeDeg = 0;   // degrees as stored; the world map is centred on it
    double heightKm = 0;
    double heightM = 0;        // as stored, kept
    double sinLon = 0, cosLon = 1, sinLat = 0, cosLat = 1;
};

}  // namespace kiertola::data
