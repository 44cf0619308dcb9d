#pragma once
// The station-wide settings of the configuration file ASETUS.DTA, as the
// program keeps them after loading (two of them converted to working units).

#include <cstdint>

#include "data/file_error.h"
#include "data/value_fault.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::platform {
class Files;
}

namespace kiertola::data {

struct Config {
    std::int16_t mapColour = 0;         // colour of land on the world map
    std::int16_t reserved = 0;          // kept, nothing reads it
    std::int16_t printerPort = 1;       // 1: the first parallel port, otherwise the second
    std::int16_t pulseLength = 0;       // ms a tuning pulse is held on
    std::int16_t pulsePause = 0;        // ms the output rests after a pulse
    std::int16_t clockOffsetHours = 0;  // subtracted from the PC clock's hour to give UTC
    double controlThreshold = 0;        // degrees of change that move the antennas
    double tuningStepMHz = 0;           // one tuning pulse (stored in kHz)
    bool pulseBeep = false;             // every tuning pulse beeps
    double azSupervisionHours = 0;      // a full azimuth turn (stored in seconds); 0 = off
    double elSupervisionHours = 0;      // 90 degrees of elevation (stored in seconds); 0 = off
    bool azLock = false;                // a supervision fault keeps azimuth stopped until F8
    bool elLock = false;
};

// A supervision time switches its supervision on exactly when it is above zero.
inline bool azSupervisionOn(const Config& config) { return config.azSupervisionHours > 0; }
inline bool elSupervisionOn(const Config& config) { return config.elSupervisionHours > 0; }

// The I/O address of the parallel port the configuration names: the first
// port for printerPort 1, the second for any other value.
std::uint16_t parallelPortBase(const Config& config);

// A value no station can have: a clock offset beyond 14 hours either way.
std::optional<ValueFault> configFault(const Config& config);

// ASETUS.DTA's first record, or why it cannot be read.
FileResult<Config> readConfig(const platform::Files& files);

// Reads ASETUS.DTA into the tracker's Config. Without the file the operator is
// told which tool makes it and the program ends with exit code 0; a file too
// short for one record ends it with "Runtime error 100"; a value no station
// can have (configFault) is shown on the file's stop screen.
void loadConfig(Tracker& tracker);

}  // namespace kiertola::data
