#pragma once
// The six-byte real in which every record file of the station stores its
// numbers. In file order: byte 0 is the exponent biased by 129 (0 means the
// value 0, whatever the other bytes hold); bytes 1 to 4 and bits 0 to 6 of
// byte 5 are a 39-bit fraction, least significant byte first; bit 7 of byte 5
// is the sign. The value is (-1)^sign * 2^(exponent - 129) * (1 + fraction / 2^39).
//
//     1.0    81 00 00 00 00 00
//    -1.0    81 00 00 00 00 80
//   360.0    89 00 00 00 00 34

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kiertola::data {

inline constexpr std::size_t kReal6Size = 6;
using Real6Bytes = std::array<std::uint8_t, kReal6Size>;

// The largest magnitude a six-byte real holds, (2 - 2^-39) * 2^126, about 1.7e38.
inline constexpr double kLargestReal6 = 0x1.fffffffffep+126;
// The smallest nonzero magnitude, 2^-128, about 2.9e-39. There are no
// smaller, gradually underflowing values.
inline constexpr double kSmallestReal6 = 0x1p-128;

// Exact: every six-byte real is a double.
double decodeReal6(std::span<const std::uint8_t, kReal6Size> bytes);

// Exact when the value has at most 39 fraction bits; otherwise rounded to the
// nearest six-byte real, ties to the even fraction. A magnitude below half of
// kSmallestReal6 is stored as 0; from that half up to kSmallestReal6 it becomes
// kSmallestReal6. Zero of either sign is six zero bytes. Empty for NaN, for
// infinities and for magnitudes that round above kLargestReal6: such a value
// has no six-byte form, and writing anything else would corrupt the file.
std::optional<Real6Bytes> encodeReal6(double value);

// encodeReal6 for tools that write files: a value without a six-byte form
// throws std::range_error whose message names it, for example
// "value 1e39 is outside the range of a 6-byte real".
Real6Bytes encodeReal6OrThrow(double value);

}  // namespace kiertola::data
