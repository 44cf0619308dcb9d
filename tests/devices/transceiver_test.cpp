/*
 * Checks the simulated radio side: a receiver that tuning pulses move in steps, and a transceiver
 * on a serial line that records what it is sent and picks frequencies out of CI-V messages. Bytes
 * go in one at a time through send(); each is stamped with the test's clock, noted as text and
 * passed to the message reader, which calls the onFrequency callback once a complete message sets
 * the main band. The band chosen by one message holds for those after it.
 */
#include "devices/sim/transceiver.h"

#include <gtest/gtest.h>

#include "devices/sim/receiver.h"

namespace kiertola::devices::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Receiver, PulsesMoveItByTheTuningStepFromWhereItWasTuned) {
    Receiver receiver(0.001);
    EXPECT_DOUBLE_EQ(receiver.frequencyMHz(), 435.15);
    for (int i = 0; i < 3; ++i) receiver.tuningPulse(TuningDirection::Up);
    receiver.tuningPulse(TuningDirection::Down);
    // Three up and one down are two steps of 0.001 MHz: 435.150 + 0.002 = 435.152.
    EXPECT_NEAR(receiver.frequencyMHz(), 435.152, 1e-9);
    receiver.tuneTo(436.795);  // a CAT command: the pulses count from there
    receiver.tuningPulse(TuningDirection::Down);
    EXPECT_NEAR(receiver.frequencyMHz(), 436.794, 1e-9);
    std::vector<std::string> lines;
    receiver.appendState(lines, "rx");
    // The counts run on across tuneTo(): the second pulse down came after it.
    EXPECT_EQ(lines, (std::vector<std::string>{"rx_pulses_up 3", "rx_pulses_down 2", "rx_mhz 436.794000"}));
}

struct TransceiverTest : ::testing::Test {
    void send(const Bytes& bytes) {
        for (const std::uint8_t byte : bytes) transceiver.send(byte);
    }
    // The clock, notes and frequencies stand before the transceiver, whose callbacks use them, so
    // they are built before it and destroyed after it.
    std::int64_t now = 0;
    std::vector<std::string> notes;
    std::vector<double> frequencies;
    Transceiver transceiver{[this] { return now; }, [this](std::string_view e) { notes.emplace_back(e); }};
    void SetUp() override {
        transceiver.onFrequency([this](double mhz) { frequencies.push_back(mhz); });
    }
};

TEST_F(TransceiverTest, EverySettingAndByteIsKeptWithItsTime) {
    platform::SerialSettings settings;
    // The divisor divides 115200, so 12 gives the 9600 in the note.
    settings.divisor = 12;
    settings.dataBits = 8;
    now = 1000;
    transceiver.configure(settings);
    now = 1005;
    transceiver.send(0x41);
    now = 1010;
    transceiver.send(0x42);
    const SerialRecord& record = transceiver.record();
    ASSERT_EQ(record.bytes().size(), 2u);
    EXPECT_EQ(record.bytes()[1].milliseconds, 1010);
    EXPECT_EQ(record.settings().front().milliseconds, 1000);
    EXPECT_EQ(notes, (std::vector<std::string>{"settings 9600 8N1", "byte 0x41", "byte 0x42"}));
    std::vector<std::string> lines;
    transceiver.appendState(lines, "com1");
    EXPECT_EQ(lines, (std::vector<std::string>{"com1_settings 9600 8N1", "com1_bytes 41 42"}));
}

// A station sends its CAT commands at every pass for months: the record
// keeps the latest, the notes get every one.
TEST_F(TransceiverTest, TheRecordKeepsTheLatestSettingsAndBytes) {
    platform::SerialSettings settings;
    settings.dataBits = 8;
    // 70 settings against 64 kept: the first 6 drop out and divisor 7 becomes the oldest.
    for (int i = 1; i <= 70; ++i) {
        settings.divisor = static_cast<std::uint16_t>(i);
        transceiver.configure(settings);
    }
    // 5000 bytes against 4096 kept: the first 904 drop out. The time is the index, so the oldest
    // one left carries 904, and the last value is 4999 cut to eight bits, 135.
    for (int i = 0; i < 5000; ++i) {
        now = i;
        transceiver.send(static_cast<std::uint8_t>(i));
    }
    const SerialRecord& record = transceiver.record();
    ASSERT_EQ(record.settings().size(), SerialRecord::kKeptSettings);
    EXPECT_EQ(record.settings().front().settings.divisor, 70 - 64 + 1);
    EXPECT_EQ(record.settings().back().settings.divisor, 70);
    ASSERT_EQ(record.bytes().size(), SerialRecord::kKeptBytes);
    EXPECT_EQ(record.bytes().front().milliseconds, 5000 - 4096);
    EXPECT_EQ(record.bytes().back().value, static_cast<std::uint8_t>(4999));
    EXPECT_EQ(notes.size(), 70u + 5000u);
}

// A message is FE FE, two addresses, a command, its data and FD. The frequency is five bytes of
// two decimal digits each, lowest pair first: 00 50 79 36 04 reads backwards as 04 36 79 50 00,
// which is 436795000 Hz.
TEST_F(TransceiverTest, CiVFrequencyCommandsOfTheMainBandTuneTheReceiver) {
    send({0xFE, 0xFE, 0x60, 0xE0, 0x07, 0xD0, 0xFD});                    // main band
    send({0xFE, 0xFE, 0x60, 0xE0, 0x05, 0x00, 0x50, 0x79, 0x36, 0x04, 0xFD});  // 436.795 MHz
    send({0xFE, 0xFE, 0x60, 0xE0, 0x07, 0xD1, 0xFD});                    // sub band
    send({0xFE, 0xFE, 0x60, 0xE0, 0x05, 0x00, 0x00, 0x85, 0x45, 0x01, 0xFD});  // 145.850: not the receiver's
    // Back to the main band; otherwise the messages below would be passed over for their band and
    // show nothing about their form.
    send({0xFE, 0xFE, 0x60, 0xE0, 0x07, 0xD0, 0xFD});
    send({0x12, 0xFE, 0xFE, 0x60, 0xE0, 0x00, 0x00, 0x00, 0x90, 0x45, 0x01, 0xFD});  // noise first; command 00
    send({0xFE, 0xFE, 0x60, 0xE0, 0x05, 0x0A, 0x00, 0x90, 0x45, 0x01, 0xFD});  // a nibble no digit: ignored
    send({0xFE, 0xFE, 0x60, 0xE0, 0x05, 0x00, 0x90, 0x45, 0x01, 0xFD});        // four bytes: ignored
    // Two of the five frequency messages get through: the one for the sub band and the two
    // malformed ones leave no trace. The values are compared without a tolerance.
    EXPECT_EQ(frequencies, (std::vector<double>{436.795, 145.9}));
    EXPECT_EQ(civFrequencyHz({0x00, 0x50, 0x79, 0x36, 0x04}), 436795000);
    // Data that are not a five-byte frequency give -1, which no real frequency can be.
    EXPECT_EQ(civFrequencyHz({0x1A}), -1);
}

}  // namespace
}  // namespace kiertola::devices::sim
