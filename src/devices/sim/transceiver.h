#pragma once
// The simulated transceiver at the far end of a COM port: it keeps every
// setting the UART gave the line and every byte sent, with their times, and
// always takes the next byte at once.
//
// Of what it is sent it understands one thing, as an ICOM transceiver does:
// CI-V frames (FE FE, its address, the controller's, the command, data, FD)
// that set the frequency (commands 00 and 05, five BCD bytes, lowest digits
// first) of the main band (command 07 D0 chooses it, 07 D1 the sub band).
// A main-band frequency is told to its receiver, which the tuning pulses move
// from there.

#include <cstdint>
#include <functional>
#include <vector>

#include "devices/serial_device.h"
#include "devices/serial_record.h"

namespace kiertola::devices::sim {

class Transceiver final : public SerialDevice {
public:
    explicit Transceiver(MillisecondClock clock = {}, DeviceNote note = {});

    void configure(const platform::SerialSettings& settings) override { record_.configured(settings); }
    void send(std::uint8_t byte) override;
    bool transmitterReady() const override { return true; }

    // Told every main-band frequency set by a CI-V command, in MHz.
    void onFrequency(std::function<void(double)> listener) { frequencyListener_ = std::move(listener); }

    // Every configuration in order; empty before the first.
    std::vector<platform::SerialSettings> settingsHistory() const;
    std::vector<std::uint8_t> received() const { return record_.byteValues(); }
    const SerialRecord& record() const { return record_; }

    void appendState(std::vector<std::string>& lines, std::string_view name) const override;

private:
    void frameEnded();

    SerialRecord record_;
    std::vector<std::uint8_t> frame_;  // since the last FE FE
    bool subBand_ = false;
    std::function<void(double)> frequencyListener_;
};

// The frequency, in Hz, of CI-V frequency data (BCD, lowest digits first);
// -1 when a nibble is no decimal digit.
std::int64_t civFrequencyHz(const std::vector<std::uint8_t>& data);

}  // namespace kiertola::devices::sim
