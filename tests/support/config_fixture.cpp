/*
 * Turns a ConfigValues into the one-record configuration file. Offsets are looked up by field name
 * in the layout, and the default values make a complete configuration, so a test sets only what it
 * cares about.
 */
#include "support/config_fixture.h"

#include "data/record_layouts.h"

namespace kiertola::testing {

namespace {

std::size_t at(std::string_view field) { return data::fieldOf(data::kConfigLayout, field).offset; }

}  // namespace

// The record is returned by value, so a caller can overwrite single fields before writing it.
// Values go in without range checks here, and numbers must fit the field: 16 bits for int16.
RecordBuilder configRecord(const ConfigValues& values) {
    RecordBuilder record(data::kConfigLayout.recordSize);
    record.int16(at("mapColour"), values.mapColour)
        .int16(at("reserved"), values.reserved)
        .int16(at("printerPort"), values.printerPort)
        .int16(at("pulseLength"), values.pulseLength)
        .int16(at("pulsePause"), values.pulsePause)
        .int16(at("clockOffsetHours"), values.clockOffsetHours)
        .real(at("controlThreshold"), values.controlThreshold)
        .real(at("tuningStep"), values.tuningStepKHz)
        .boolean(at("pulseBeep"), values.pulseBeep)
        .real(at("azSupervision"), values.azSupervisionSeconds)
        .real(at("elSupervision"), values.elSupervisionSeconds)
        .boolean(at("azLock"), values.azLock)
        .boolean(at("elLock"), values.elLock);
    return record;
}

void writeConfig(const TempDirectory& directory, const ConfigValues& values) {
    directory.write(data::kConfigLayout.fileName, configRecord(values).bytes());
}

}  // namespace kiertola::testing
