/*
 * Reads station records and converts one into the values the orbit computation works with. The
 * path runs from open through station, for one position, to takeStation, which puts the converted
 * result into the tracker. Reading and converting do no range check; stationFault is a separate
 * test on the stored values.
 */
#include "data/station.h"

#include <cmath>

#include "data/counted_string.h"
#include "data/record_layouts.h"
#include "data/station_constants.h"
#include "tracker/tracker.h"

namespace kiertola::data {

namespace {

// Less than the 15 characters the field can hold; a longer name is cut, not refused.
constexpr std::size_t kKeptNameLength = 13;

// Looked up at compile time, so reading a record involves no search by name.
constexpr const FieldSpec& kName = fieldOf(kStationLayout, "name");
constexpr const FieldSpec& kLatitude = fieldOf(kStationLayout, "latitude");
constexpr const FieldSpec& kLongitude = fieldOf(kStationLayout, "longitude");
constexpr const FieldSpec& kHeight = fieldOf(kStationLayout, "height");

}  // namespace

FileResult<StationFile> StationFile::open(const platform::Files& files) {
    auto file = RecordFile::open(files, kStationLayout.fileName, kStationLayout.recordSize);
    if (file.isError()) return file.error();
    return StationFile(std::move(file).value());
}

FileResult<StoredStation> StationFile::station(std::size_t position) const {
    const auto record = file_.read(position);
    if (record.isError()) return record.error();
    return StoredStation{stringField(*record, kName), real6Field(*record, kLatitude), real6Field(*record, kLongitude),
                         real6Field(*record, kHeight)};
}

Station stationValues(const StoredStation& stored) {
    Station station;
    station.name = cutTo(stored.name, kKeptNameLength);
    station.heightM = stored.heightM;
    // 60 degrees becomes 60 / 57.295779 = 1.047198.
    station.latitudeRad = stored.latitudeDeg / kDegreesPerRadian;
    station.longitudeDeg = stored.longitudeDeg;
    station.longitudeRad = stored.longitudeDeg / kDegreesPerRadian;
    station.heightKm = stored.heightM / 1000;
    // The sines and cosines use the radians set above, so those assignments have to come first.
    station.sinLon = std::sin(station.longitudeRad);
    station.cosLon = std::cos(station.longitudeRad);
    station.sinLat = std::sin(station.latitudeRad);
    station.cosLat = std::cos(station.latitudeRad);
    return station;
}

std::optional<ValueFault> stationFault(const StoredStation& stored) {
    // The limits themselves pass: 90 is accepted, 90.5 is a fault. Only the first fault found is
    // returned.
    if (auto fault = outsideRange("latitude", stored.latitudeDeg, -90, 90, 4)) return fault;
    if (auto fault = outsideRange("longitude", stored.longitudeDeg, -180, 180, 4)) return fault;
    return outsideRange("height", stored.heightM, -10000, 10000, 0);
}

void takeStation(Tracker& tracker, const StoredStation& stored) { tracker.station = stationValues(stored); }

}  // namespace kiertola::data
