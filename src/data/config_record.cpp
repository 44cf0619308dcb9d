/*
 * Turns the raw bytes of a configuration record into settings in two steps. decodeConfigRecord
 * picks the fields out by their layout names and keeps the file's units; configFromRecord copies
 * them and converts the three that are stored in smaller units. A new setting needs a line in both
 * functions, or it silently keeps its default.
 */
#include "data/config_record.h"

#include "data/record_layouts.h"

namespace kiertola::data {

namespace {

constexpr double kKiloHertzPerMegaHertz = 1000;
constexpr double kSecondsPerHour = 3600;

// Being consteval, the search by name is done while compiling and costs nothing at run time.
consteval const FieldSpec& field(std::string_view name) { return fieldOf(kConfigLayout, name); }

}  // namespace

ConfigRecord decodeConfigRecord(std::span<const std::uint8_t> record) {
    ConfigRecord decoded;
    decoded.mapColour = int16Field(record, field("mapColour"));
    decoded.reserved = int16Field(record, field("reserved"));
    decoded.printerPort = int16Field(record, field("printerPort"));
    decoded.pulseLength = int16Field(record, field("pulseLength"));
    decoded.pulsePause = int16Field(record, field("pulsePause"));
    decoded.clockOffsetHours = int16Field(record, field("clockOffsetHours"));
    decoded.controlThreshold = real6Field(record, field("controlThreshold"));
    decoded.tuningStepKHz = real6Field(record, field("tuningStep"));
    decoded.pulseBeep = booleanField(record, field("pulseBeep"));
    decoded.azSupervisionSeconds = real6Field(record, field("azSupervision"));
    decoded.elSupervisionSeconds = real6Field(record, field("elSupervision"));
    decoded.azLock = booleanField(record, field("azLock"));
    decoded.elLock = booleanField(record, field("elLock"));
    return decoded;
}

Config configFromRecord(const ConfigRecord& record) {
    Config config;
    config.mapColour = record.mapColour;
    config.reserved = record.reserved;
    config.printerPort = record.printerPort;
    config.pulseLength = record.pulseLength;
    config.pulsePause = record.pulsePause;
    config.clockOffsetHours = record.clockOffsetHours;
    config.controlThreshold = record.controlThreshold;
    // A stored step of 5 kHz becomes 0.005 MHz.
    config.tuningStepMHz = record.tuningStepKHz / kKiloHertzPerMegaHertz;
    config.pulseBeep = record.pulseBeep;
    // A stored 72 seconds becomes 0.02 hours. Zero stays zero, so a supervision switched off in
    // the file stays off.
    config.azSupervisionHours = record.azSupervisionSeconds / kSecondsPerHour;
    config.elSupervisionHours = record.elSupervisionSeconds / kSecondsPerHour;
    config.azLock = record.azLock;
    config.elLock = record.elLock;
    return config;
}

}  // namespace kiertola::data
