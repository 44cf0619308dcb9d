#pragma once
// What `passes` reads from the data directory besides the element sets'
// numbers: the station of SIJAINTI.DTA, the satellites of RADAT.SAT to make
// tables for, and the station's UTC (the PC clock less ASETUS.DTA's clock
// offset, as the tracker reads its clock). Input that cannot be used is a
// PassInputError naming the file, the record and the field.

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/station.h"
#include "kiertola-data/pass_positions.h"
#include "platform/files.h"
#include "platform/host.h"

namespace kiertola::datatool {

// The station the tracker takes without asking (the automatic station of
// JAKSOT.DTA takes record 0), and the first of its list.
inline constexpr int kDefaultStation = 1;

struct PassStation {
    int number = kDefaultStation;  // 1 to 6: record number + 1, as the tracker's list numbers it
    data::StoredStation stored;
};

// Station N of SIJAINTI.DTA, which must be a named record with a place a
// station can have.
PassStation readPassStation(const platform::Files& files, std::optional<int> number);

struct PassSatellite {
    int slot = 0;            // 0 to 48
    std::string storedName;  // CP437, as RADAT.SAT holds it
    std::string name;        // CP437, cut to 13 characters: as the tracker lists and follows it
};

// The satellites named (UTF-8: as the tracker lists them, or as stored), or
// every one of RADAT.SAT, in slot order. Of slots with one name the station
// follows the last only, and so do the tables. Notes on what was passed
// over go to `notes`.
std::vector<PassSatellite> readPassSatellites(const platform::Files& files, std::span<const std::string> wanted,
                                              std::vector<std::string>& notes);

// One reading of the machine's clock: UTC, and the local time the PC shows.
struct PcClock {
    Instant utc;
    platform::LocalTime local;
};
PcClock readPcClock();

// The station's UTC at the reading: the local time less ASETUS.DTA's clock
// offset, as the tracker reads its clock; without ASETUS.DTA the system's UTC.
Instant stationUtc(const platform::Files& files, const PcClock& clock);

}  // namespace kiertola::datatool
