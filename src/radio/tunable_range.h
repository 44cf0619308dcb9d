#pragma once
// What a receiver (or transmitter) can be tuned to. A frequency from a CAT
// file or the frequency list outside it is no frequency of any satellite
// service (a typing error, a damaged file) and is never taken: the pulses
// would walk the receiver off its band, or for hours.

#include <string>
#include <string_view>

namespace kiertola {
struct Tracker;
}

namespace kiertola::radio {

inline constexpr double kLowestTunableMHz = 1;         // 1 MHz
inline constexpr double kHighestTunableMHz = 300'000;  // 300 GHz

// Finite and within kLowestTunableMHz .. kHighestTunableMHz.
bool isTunable(double mhz);

// The notice of a refused frequency on message rows B and C: where it stands
// (a file and its line or record) and the line itself, the value kept as it was.
void showRefusedFrequency(Tracker& tracker, std::string_view where, std::string_view line);

}  // namespace kiertola::radio
