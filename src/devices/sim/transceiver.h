#pragma once
// The simulated transceiver at the far end of a COM port: it keeps every
// setting the UART gave the line and every byte sent, and always takes the
// next byte at once. The transceiver's reaction to the CAT commands is built
// on this class.

#include <cstdint>
#include <vector>

#include "devices/serial_device.h"

namespace kiertola::devices::sim {

class Transceiver final : public SerialDevice {
public:
    void configure(const platform::SerialSettings& settings) override { settings_.push_back(settings); }
    void send(std::uint8_t byte) override { received_.push_back(byte); }
    bool transmitterReady() const override { return true; }

    // Every configuration in order; empty before the first.
    const std::vector<platform::SerialSettings>& settingsHistory() const { return settings_; }
    const std::vector<std::uint8_t>& received() const { return received_; }

    void appendState(std::vector<std::string>& lines, std::string_view name) const override;

private:
    std::vector<platform::SerialSettings> settings_;
    std::vector<std::uint8_t> received_;
};

}  // namespace kiertola::devices::sim
