#pragma once
// What went over a serial line, as a device at its far end keeps it for the
// device panel and the run's log: the settings the UART gave the line and
// the bytes sent, each with the time it came. The last kKeptSettings and
// kKeptBytes are kept (every one goes to the notes as it comes), so that a
// station sending its CAT commands for months does not grow by every byte.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/device_clock.h"
#include "platform/serial_line.h"

namespace kiertola::devices {

class SerialRecord {
public:
    static constexpr std::size_t kKeptSettings = 64;
    static constexpr std::size_t kKeptBytes = 4096;

    struct Setting {
        std::int64_t milliseconds;
        platform::SerialSettings settings;
    };
    struct Byte {
        std::int64_t milliseconds;
        std::uint8_t value;
    };

    // Either may be empty: no time (0) and no notes. The notes are
    // "settings 9600 8N1" and "byte 0x41"; the device set puts the port's
    // name before them.
    SerialRecord(MillisecondClock clock = {}, DeviceNote note = {});
    // The clock and the notes of a device opened before the run's clock was there.
    void follow(MillisecondClock clock, DeviceNote note) {
        clock_ = std::move(clock);
        note_ = std::move(note);
    }

    void configured(const platform::SerialSettings& settings);
    void sent(std::uint8_t byte);

    // The latest, oldest first.
    const std::deque<Setting>& settings() const { return settings_; }
    const std::deque<Byte>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> byteValues() const;

    // "<name>_settings 9600 8N1" (the last, or "none") and "<name>_bytes fe fe
    // 60" (the bytes kept, or "none").
    void appendState(std::vector<std::string>& lines, std::string_view name) const;

private:
    std::int64_t now() const { return clock_ ? clock_() : 0; }
    void note(const std::string& event) const;

    MillisecondClock clock_;
    DeviceNote note_;
    std::deque<Setting> settings_;
    std::deque<Byte> bytes_;
};

}  // namespace kiertola::devices
