#pragma once
// Which orbit model gives the positions of the satellite followed: the
// station's own (a Kepler ellipse with the J2 drift of node and perigee) or
// SGP4/SDP4 from the satellite's element lines in RADAT.TLE.

#include <cstddef>
#include <optional>
#include <string>

#include "orbit/sgp4.h"

namespace kiertola::orbit {

// The model the operator chose (--orbit kepler | sgp4).
enum class OrbitModel { Station, Sgp4 };

// Why a satellite is computed with the station's model although SGP4 was
// chosen.
enum class FallbackReason {
    NoLinesFile,     // RADAT.TLE cannot be read
    NoLinesForSlot,  // the file has no entry for the satellite's slot
    DamagedLines,    // the slot's entry has damaged lines
    OtherName,       // the entry names another satellite than the slot
    OtherEpoch,      // the entry's epoch is not the slot's
    Refused,         // SGP4 refuses the values of the lines
};

struct ModelFallback {
    FallbackReason reason = FallbackReason::NoLinesFile;
    int slot = 0;                 // of the element file, from 0
    std::size_t line = 0;         // DamagedLines: the line of RADAT.TLE at fault
    std::string linesName;        // OtherName: the name of the entry (CP437)
    sgp4::Error refusal = sgp4::Error::MeanElementsOutOfRange;  // Refused
    double eccentricity = 0;      // Refused: the lines' values
    double meanMotion = 0;        // rev/day
};

// What SGP4 needs for one satellite's positions on the day-number scale of
// its element set.
struct Sgp4Orbit {
    sgp4::Model model;
    double epochDay = 0;  // the lines' epoch: day of the epoch year, 1.0 = 1 January 0h UT
    double epochRev = 0;  // the revolution number at the epoch
};

struct OrbitModelState {
    OrbitModel chosen = OrbitModel::Station;
    std::optional<Sgp4Orbit> sgp4;          // the satellite followed has matching lines
    std::optional<ModelFallback> fallback;  // under SGP4: why the satellite followed has none
    std::optional<sgp4::Error> failure;     // SGP4 gave no position at the last time asked
};

}  // namespace kiertola::orbit
