#pragma once
// Where a satellite is seen from the station, at any instant: the one place
// where the orbit model that gives the positions is chosen. The station's
// own model is the tracker's orbit library itself (element file, set-up,
// propagation, look angles, the point below the satellite), so a table and
// the tracking screen cannot disagree.

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/station.h"
#include "kiertola-data/pass_options.h"

namespace kiertola::datatool {

using Instant = std::chrono::sys_seconds;  // UTC

struct SkyPosition {
    double azimuthDeg = 0;    // from north through east, 0..360
    double elevationDeg = 0;  // -90..90
    double rangeKm = 0;       // from the station
    double latitudeDeg = 0;   // of the point below the satellite, geocentric, north positive
    double longitudeDeg = 0;  // -180..180, east positive
};

// The element set's epoch as the element file holds it: "26315.81862307".
struct ElementEpoch {
    int year2 = 0;
    double day = 0;
};

class PositionSource {
public:
    virtual ~PositionSource() = default;
    virtual SkyPosition at(Instant instant) = 0;
    virtual ElementEpoch epoch() const = 0;
};

// What a source needs: the data directory with RADAT.SAT, the station, the
// satellite by its name as stored, and the days the positions are asked for
// (instants outside them are computed as for the nearest of them).
struct PositionRequest {
    std::filesystem::path directory;
    data::StoredStation station;
    std::string storedName;  // CP437
    int slot = 0;            // the element file's record, for messages
    std::chrono::sys_days firstDay;
    int days = 1;
};

// Bad input that no table can be made from (exit code 2, nothing written):
// the message names the file, the record and the field.
class PassInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The model's positions of the satellite. Throws PassInputError when the
// element set is refused by the model or the model cannot be had.
std::unique_ptr<PositionSource> positionSource(OrbitModel model, const PositionRequest& request);

}  // namespace kiertola::datatool
