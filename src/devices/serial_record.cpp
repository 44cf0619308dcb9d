/*
 * Stamps each settings change and sent byte with the clock, appends it to a bounded queue and then
 * passes it as text to the note callback, if there is one. The panel lines are built from the
 * queues, so they show just what is still kept.
 */
#include "devices/serial_record.h"

#include "devices/state_lines.h"

namespace kiertola::devices {

SerialRecord::SerialRecord(MillisecondClock clock, DeviceNote note)
    : clock_(std::move(clock)), note_(std::move(note)) {}

void SerialRecord::note(const std::string& event) const {
    if (note_) note_(event);
}

void SerialRecord::configured(const platform::SerialSettings& settings) {
    settings_.push_back({now(), settings});
    // One entry comes in at a time, so dropping one holds the limit: the 65th setting pushes out
    // the first.
    if (settings_.size() > kKeptSettings) settings_.pop_front();
    note("settings " + settingsText(settings));
}

void SerialRecord::sent(std::uint8_t byte) {
    bytes_.push_back({now(), byte});
    if (bytes_.size() > kKeptBytes) bytes_.pop_front();
    note("byte " + hexValue(byte, 2));
}

std::vector<std::uint8_t> SerialRecord::byteValues() const {
    std::vector<std::uint8_t> values;
    values.reserve(bytes_.size());
    for (const Byte& byte : bytes_) values.push_back(byte.value);
    return values;
}

void SerialRecord::appendState(std::vector<std::string>& lines, std::string_view name) const {
    lines.push_back(stateLine(name, "settings", settings_.empty() ? "none" : settingsText(settings_.back().settings)));
    lines.push_back(stateLine(name, "bytes", bytes_.empty() ? "none" : hexBytes(byteValues())));
}

}  // namespace kiertola::devices
