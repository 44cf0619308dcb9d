#pragma once
// The configuration file's record as the companion program writes it, in the
// file's own units, and its conversion to the working units of the program.

#include <cstdint>
#include <span>

#include "data/config.h"

namespace kiertola::data {

// One 39-byte record of ASETUS.DTA (layout: kConfigLayout).
struct ConfigRecord {
    std::int16_t mapColour = 0;
    std::int16_t reserved = 0;
    std::int16_t printerPort = 0;
    std::int16_t pulseLength = 0;       // ms
    std::int16_t pulsePause = 0;        // ms
    std::int16_t clockOffsetHours = 0;  // h
    double controlThreshold = 0;        // degrees
    double tuningStepKHz = 0;
    bool pulseBeep = false;
    double azSupervisionSeconds = 0;    // a full azimuth turn
    double elSupervisionSeconds = 0;    // 90 degrees of elevation
    bool azLock = false;
    bool elLock = false;
};

// The fields of one record; the span holds at least one whole record.
ConfigRecord decodeConfigRecord(std::span<const std::uint8_t> record);

// The settings in working units: the tuning step in MHz, the supervision
// times in hours, because the tracking cycle's clock counts in hours. Values
// are taken as they are, without range checks: the station's own tool wrote them.
Config configFromRecord(const ConfigRecord& record);

}  // namespace kiertola::data
