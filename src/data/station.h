#pragma once
// The station file SIJAINTI.DTA and the station chosen from it at start-up,
// in the units of the orbit computation. The choice itself is program
// control's dialogue (core/station_choice.h).

#include <cstddef>
#include <string>

#include "data/file_error.h"
#include "data/record_file.h"
#include "data/value_fault.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::platform {
class Files;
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

// One record of the file as it is stored.
struct StoredStation {
    std::string name;
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    double heightM = 0;
};

inline constexpr std::size_t kStationRecords = 6;

// The station file, read a record at a time as the choice needs them.
class StationFile {
public:
    static FileResult<StationFile> open(const platform::Files& files);
    // Record 0..5, or FileFault::TooShort.
    FileResult<StoredStation> station(std::size_t position) const;

private:
    explicit StationFile(RecordFile file) : file_(std::move(file)) {}
    RecordFile file_;
};

// A name of 0 or 1 characters marks an empty record.
inline bool recordInUse(const StoredStation& station) { return station.name.size() > 1; }

// A place no station can have: a latitude beyond +-90 degrees, a longitude
// beyond +-180 degrees, a height more than 10 km from sea level.
std::optional<ValueFault> stationFault(const StoredStation& stored);

// The stored station in working units: the name cut to 13 characters, the
// angles in radians with their sines and cosines, the height in km.
Station stationValues(const StoredStation& stored);

// The station the run computes for from now on.
void takeStation(Tracker& tracker, const StoredStation& stored);

}  // namespace kiertola::data
