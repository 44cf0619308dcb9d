#pragma once
// Transceiver CAT control: a satellite with a CAT file takes its frequencies
// from it, and the file's command lines go once, byte for byte, to an ICOM
// transceiver on the serial port its set-up line names. The UART is
// programmed at register level: divisor latch, line control, and the
// transmitter status read before every byte.

#include <cstdint>
#include <string_view>

#include "radio/followed_satellite.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::radio {

// Register offsets from the UART's base.
inline constexpr int kTransmitRegister = 0;
inline constexpr int kDivisorHighRegister = 1;
inline constexpr int kLineControlRegister = 3;
inline constexpr int kLineStatusRegister = 5;
inline constexpr std::uint8_t kDivisorLatchAccess = 0x80;
inline constexpr std::uint8_t kTransmitterEmpty = 0x40;  // line status bit 6
inline constexpr int kMostStatusReads = 10001;           // then the byte goes anyway
inline constexpr int kByteMilliseconds = 5;              // before each byte
inline constexpr int kLineMilliseconds = 500;            // after each line, an empty one too

// Reads the followed satellite's CAT file. Always: the pulse sum back to 0, the
// start frequency of the pair's entry in the frequency list (when it has
// one), the value lines, and in test mode the CAT notes on rows 20 and 22.
// With catStartPending also: the first valid set-up line programs the port
// and every later line that is no comment is sent; the three tones mark it
// in test mode. catStartPending is the callers' to clear.
//
// A value line whose rest is no number keeps the value it had and says so
// on the message rows. A file that cannot be read ends the program with
// "Runtime error 2". Returns whether a start frequency was given, by the
// frequency list or by the file.
bool sendCatSettings(Tracker& tracker, const FollowedSatellite& followed);

// The tracking step, after the range sample: a CAT satellite's pending
// command lines go once, when its elevation has reached the one at which the
// antennas start (controlStartEl), or already while it is below the horizon
// when the second satellite of the pair rises first, when it is the first
// satellite, or when the first satellite has no start frequency.
void sendPendingCatSettings(Tracker& tracker, const FollowedSatellite& followed);

}  // namespace kiertola::radio
