#include "data/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace kiertola::data {

namespace {

// Digits before the point of the largest double, plus sign and point.
constexpr int kLongestFixedWithoutDecimals = std::numeric_limits<double>::max_exponent10 + 3;

// A finite double is exactly halfway between two multiples of 10^-decimals
// when it is an odd multiple of 2^-(decimals + 1): only then does its decimal
// expansion end at digit decimals + 1, and that digit is a 5.
bool isTie(double value, int decimals) {
    if (!std::isfinite(value)) return false;
    const double scaled = std::ldexp(value, decimals + 1);
    return scaled == std::trunc(scaled) && std::fmod(scaled, 2.0) != 0.0;
}

// Fixed notation correctly rounded from the exact binary value; exact ties go
// to even, as printf does.
std::string fixedText(double value, int decimals) {
    std::string text(static_cast<std::size_t>(kLongestFixedWithoutDecimals + decimals), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

// The neighbour of a tie on the far side from zero is no tie, and rounds the
// way the station rounds halves; every other value already rounds correctly.
double awayFromTie(double value, int decimals) {
    if (!isTie(value, decimals)) return value;
    return std::nextafter(value, std::copysign(std::numeric_limits<double>::infinity(), value));
}

void dropSignOfZero(std::string& text) {
    if (text.empty() || text.front() != '-') return;
    if (text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
}

std::string rightAligned(std::string text, int width) {
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

}  // namespace

double roundHalfAway(double value) { return std::round(value); }

long roundToLong(double value) {
    const double rounded = roundHalfAway(value);
    constexpr double kLongLimit = -static_cast<double>(std::numeric_limits<long>::min());
    if (!(rounded >= -kLongLimit && rounded < kLongLimit))
        throw std::out_of_range("the rounded value does not fit in a long");
    return static_cast<long>(rounded);
}

std::string formatReal(double value, int width, int decimals) {
    if (decimals < 0 || decimals > kMostDecimals)
        throw std::invalid_argument("decimals must be from 0 to 64");
    if (std::isnan(value)) return rightAligned("nan", width);
    // A whole number without decimals is its integer's text (a zero without
    // its sign): the calendar and the pass search write several every step.
    constexpr double kExactWholeNumbers = 9007199254740992.0;  // 2^53
    if (decimals == 0 && value == std::trunc(value) && std::abs(value) < kExactWholeNumbers)
        return formatInteger(static_cast<long>(value), width);
    std::string text = fixedText(awayFromTie(value, decimals), decimals);
    dropSignOfZero(text);
    return rightAligned(std::move(text), width);
}

std::string formatInteger(long value, int width) {
    std::array<char, std::numeric_limits<long>::digits10 + 3> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return rightAligned(std::string(buffer.data(), result.ptr), width);
}

}  // namespace kiertola::data
