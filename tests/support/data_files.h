#pragma once
// Data files of the station built for tests, field by field through the
// record layouts: the element file RADAT.SAT, the station file SIJAINTI.DTA
// and the transponder-mode file JAKSOT.DTA.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "data/mode_schedule.h"
#include "support/fixtures.h"

namespace kiertola::testing {

// One element record as the companion program stores it (degrees, rev/day).
struct StoredElements {
    std::string name;  // UTF-8; empty for an empty slot
    int epochYear = 26;
    double epochDay = 315.85209533;
    double inclination = 51.6324;
    double raan = 289.3631;
    double eccentricity = 0.0007313;
    double argPerigee = 15.2015;
    double meanAnomaly = 344.9192;
    double meanMotion = 15.4932177;
    double decay = 0.00016192;
    double epochRev = 59464;
    double semiMajorAxis = 0;
};

RecordBuilder elementRecord(const StoredElements& elements);
// The sets in slots 0, 1, ...; the file padded with empty slots to `records`.
void writeElementFile(const TempDirectory& directory, const std::vector<StoredElements>& slots,
                      std::size_t records = 49);

struct StoredStation {
    std::string name;  // UTF-8; empty for an empty record
    double latitude = 0;   // degrees
    double longitude = 0;  // degrees
    double height = 0;     // metres
};

// The records 0, 1, ...; padded with empty records to `records`.
void writeStationFile(const TempDirectory& directory, const std::vector<StoredStation>& stations,
                      std::size_t records = 6);

struct StoredPairRecord {
    int number = 0;
    std::string firstName;  // UTF-8
    std::string secondName;
};

// PARIVAL.DTA: the pairs at their record numbers, the others empty.
void writePairFile(const TempDirectory& directory, const std::vector<std::pair<std::size_t, StoredPairRecord>>& pairs,
                   std::size_t records = 26);

// Seven empty mode records; the first says whether station record 0 is taken
// without asking.
void writeModeFile(const TempDirectory& directory, bool automaticStation, std::size_t records = 7);

// A transponder-mode schedule as the companion program stores it.
struct StoredSchedule {
    std::string satellite;  // UTF-8
    std::string kind;       // "phase", "time" or anything else
    int phaseWindowCount = 0;
    std::vector<data::PhaseWindow> phaseWindows;  // up to 6, from window 1
    int timeWindowCount = 0;
    std::vector<data::TimeWindow> timeWindows;    // up to 30
};

// JAKSOT.DTA with the flag in record 0 and the schedules at their record numbers.
void writeModeFile(const TempDirectory& directory, bool automaticStation,
                   const std::vector<std::pair<std::size_t, StoredSchedule>>& schedules, std::size_t records = 7);

// The least a run needs past the configuration: the ISS in the element file,
// one station (Helsinki) and a mode file that takes it without asking.
void writeStationBasics(const TempDirectory& directory);

}  // namespace kiertola::testing
