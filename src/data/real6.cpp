/*
 * Converts between doubles and the packed six-byte form. Decoding joins the fraction bytes, puts
 * back the leading 1 that is not stored and scales by the exponent. Encoding settles tiny
 * magnitudes first, then rounds to 40 significant bits, checks the exponent and packs the bytes.
 */
#include "data/real6.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kiertola::data {

namespace {

constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
constexpr std::uint8_t kSignBit = 0x80;
constexpr int kLargestExponentByte = 255;

// Starts with the low 7 bits of byte 5, the most significant, and shifts in bytes 4 down to 1; the
// mask keeps the sign out.
std::uint64_t fractionOf(std::span<const std::uint8_t, kReal6Size> bytes) {
    std::uint64_t fraction = bytes[5] & 0x7Fu;
    for (std::size_t i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
    return fraction;
}

// The significand of a nonzero finite magnitude scaled to 40 bits, rounded to
// nearest with ties to even, with its binary exponent: magnitude is about
// significand * 2^(exponent - 40), significand in [2^39, 2^40].
struct Rounded {
    std::uint64_t significand;
    int exponent;
};

Rounded roundTo40Bits(double magnitude) {
    int exponent = 0;
    // frexp gives a value in [0.5, 1), so scaled lies in [2^39, 2^40). A double's 53 bits keep the
    // part after the point exact, so the tie test below compares without error.
    const double scaled = std::ldexp(std::frexp(magnitude, &exponent), kFractionBits + 1);
    const double whole = std::floor(scaled);
    const double rest = scaled - whole;
    auto significand = static_cast<std::uint64_t>(whole);
    if (rest > 0.5 || (rest == 0.5 && (significand & 1u) != 0)) ++significand;
    // Rounding up forty 1 bits carries to 2^40; half of that with the exponent one higher is the
    // same number and fits.
    if (significand == 2 * kHiddenBit) {
        significand = kHiddenBit;
        ++exponent;
    }
    return {significand, exponent};
}

// The fraction must be below 2^39, which leaves bit 7 of byte 5 free for the sign.
Real6Bytes packed(int exponentByte, std::uint64_t fraction, bool negative) {
    Real6Bytes bytes{};
    bytes[0] = static_cast<std::uint8_t>(exponentByte);
    for (std::size_t i = 1; i <= 5; ++i, fraction >>= 8) bytes[i] = static_cast<std::uint8_t>(fraction & 0xFFu);
    if (negative) bytes[5] = static_cast<std::uint8_t>(bytes[5] | kSignBit);
    return bytes;
}

// Shortest text that reads back as the same double, with the exponent written
// as a person would ("1e39", not "1e+39").
std::string shortestText(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    if (const auto plus = text.find("e+"); plus != std::string::npos) text.erase(plus + 1, 1);
    return text;
}

}  // namespace

double decodeReal6(std::span<const std::uint8_t, kReal6Size> bytes) {
    if (bytes[0] == 0) return 0.0;
    const double significand = static_cast<double>(kHiddenBit | fractionOf(bytes));
    const double magnitude = std::ldexp(significand, bytes[0] - kExponentBias - kFractionBits);
    return (bytes[5] & kSignBit) != 0 ? -magnitude : magnitude;
}

std::optional<Real6Bytes> encodeReal6(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double magnitude = std::fabs(value);
    if (magnitude < kSmallestReal6 / 2) return Real6Bytes{};
    if (magnitude < kSmallestReal6) return packed(1, 0, std::signbit(value));
    const Rounded rounded = roundTo40Bits(magnitude);
    // frexp's exponent is one above that of the stored form, whose significand runs from 1 to 2:
    // 360 is 0.703125 * 2^9, so 9 - 1 + 129 = 137, or 0x89.
    const int exponentByte = rounded.exponent - 1 + kExponentBias;
    // Tested after rounding, since the carry can lift 255 to 256.
    if (exponentByte > kLargestExponentByte) return std::nullopt;
    return packed(exponentByte, rounded.significand - kHiddenBit, std::signbit(value));
}

Real6Bytes encodeReal6OrThrow(double value) {
    if (const auto bytes = encodeReal6(value)) return *bytes;
    if (std::isnan(value)) throw std::range_error("value is not a number and cannot be stored as a 6-byte real");
    throw std::range_error("value " + shortestText(value) + " is outside the range of a 6-byte real");
}

}  // namespace kiertola::data
