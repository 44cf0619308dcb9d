/*
 * Records each byte sent to the simulated transceiver and picks CI-V frames out of the stream.
 * send() collects a frame until its end byte, then frameEnded() decodes it and either switches the
 * band or reports a frequency to the listener. The chosen band persists between frames, so it
 * decides whether later frequency commands are reported.
 */
#include "devices/sim/transceiver.h"

namespace kiertola::devices::sim {

namespace {

constexpr std::uint8_t kPreamble = 0xFE;
constexpr std::uint8_t kEndOfMessage = 0xFD;
constexpr std::uint8_t kTransceiveFrequency = 0x00;
constexpr std::uint8_t kSetFrequency = 0x05;
constexpr std::uint8_t kSelectBand = 0x07;
constexpr std::uint8_t kMainBand = 0xD0;
constexpr std::uint8_t kSubBand = 0xD1;
constexpr std::size_t kHeader = 4;  // FE FE, to, from
constexpr std::size_t kFrequencyBytes = 5;
constexpr double kHertzPerMegahertz = 1e6;

}  // namespace

// Each byte holds two decimal digits and weighs 100 times the one before: 00 00 50 45 01 gives
// 500,000 + 45,000,000 + 100,000,000 = 145,500,000 Hz.
std::int64_t civFrequencyHz(const std::vector<std::uint8_t>& data) {
    std::int64_t hertz = 0;
    std::int64_t scale = 1;
    for (const std::uint8_t byte : data) {
        const int low = byte & 0x0F;
        const int high = byte >> 4;
        if (low > 9 || high > 9) return -1;
        hertz += (high * 10 + low) * scale;
        scale *= 100;
    }
    return hertz;
}

Transceiver::Transceiver(MillisecondClock clock, DeviceNote note) : record_(std::move(clock), std::move(note)) {}

std::vector<platform::SerialSettings> Transceiver::settingsHistory() const {
    std::vector<platform::SerialSettings> history;
    for (const SerialRecord::Setting& setting : record_.settings()) history.push_back(setting.settings);
    return history;
}

void Transceiver::send(std::uint8_t byte) {
    record_.sent(byte);
    // A frame begins with two preamble bytes; anything before them is noise.
    if (frame_.size() < 2 && byte != kPreamble) {
        // Also drops a lone preamble byte, so the two that open a frame must be adjacent.
        frame_.clear();
        return;
    }
    frame_.push_back(byte);
    if (byte == kEndOfMessage) {
        frameEnded();
        frame_.clear();
    }
}

void Transceiver::frameEnded() {
    // This check keeps the command index and the data range below inside the frame; a frame
    // without data still passes, with data empty.
    if (frame_.size() < kHeader + 2) return;  // header, command, end
    const std::uint8_t command = frame_[kHeader];
    const std::vector<std::uint8_t> data(frame_.begin() + kHeader + 1, frame_.end() - 1);
    if (command == kSelectBand && data.size() == 1) {
        if (data[0] == kMainBand) subBand_ = false;
        if (data[0] == kSubBand) subBand_ = true;
        return;
    }
    if ((command != kSetFrequency && command != kTransceiveFrequency) || data.size() != kFrequencyBytes) return;
    const std::int64_t hertz = civFrequencyHz(data);
    // A negative result marks invalid digits and is dropped, as is a frequency sent while the sub
    // band is chosen. Calling an empty std::function would throw, hence the last test.
    if (hertz >= 0 && !subBand_ && frequencyListener_)
        frequencyListener_(static_cast<double>(hertz) / kHertzPerMegahertz);
}

void Transceiver::appendState(std::vector<std::string>& lines, std::string_view name) const {
    record_.appendState(lines, name);
}

}  // namespace kiertola::devices::sim
