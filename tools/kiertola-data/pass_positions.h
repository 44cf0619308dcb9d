#pragma once
// Where a satellite is seen from the station, at any instant: the one place
// where the orbit model that gives the positions is chosen. Both models are
// the tracker's orbit library itself (element file, set-up, the choice of
// model with RADAT.TLE, propagation, look angles, the point below the
// satellite), so a table and the tracking screen cannot disagree: under
// --orbit sgp4 a satellite whose RADAT.TLE lines agree with its slot is
// computed by SGP4/SDP4, any other by the station's own model, as the
// tracker does it.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/station.h"
#include "kiertola-data/pass_options.h"
#include "orbit/sgp4_error.h"
#include "platform/error_or.h"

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
    // The position, or SGP4's error where it has none (a satellite decayed
    // by then, or elements that have left their range); the station's own
    // model always has one.
    virtual platform::ErrorOr<SkyPosition, orbit::sgp4::Error> at(Instant instant) = 0;
    virtual ElementEpoch epoch() const = 0;
    // The model that computes the satellite: SGP4 only where it was chosen
    // and RADAT.TLE has the satellite's lines.
    virtual OrbitModel model() const = 0;
    // Under SGP4 for a satellite without usable lines: why the station's
    // model computes it ("RADAT.TLE line 5 is damaged").
    virtual std::optional<std::string> fallbackReason() const = 0;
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
// station's model refuses the element set (the tracker then follows it with
// neither model) or the element file cannot be read.
std::unique_ptr<PositionSource> positionSource(OrbitModel model, const PositionRequest& request);

// What SGP4's error means, for the operator: "decayed: below the Earth's
// surface (SGP4 error 6)".
std::string sgp4ErrorText(orbit::sgp4::Error error);

}  // namespace kiertola::datatool
