#pragma once
// Numbers as the station computes and shows them: the whole and fractional
// parts, rounding with halves away from zero, and the value:width:decimals
// columns of every screen, printout and log line.

#include <cmath>
#include <string>

namespace kiertola::data {

// The whole part, towards zero: integerPart(-2.7) is -2. Inline: the orbit
// computation takes several in every step.
inline double integerPart(double value) { return std::trunc(value); }
// What is left of the whole part, with the sign of the value: fractionPart(-2.75) is -0.75.
inline double fractionPart(double value) { return value - std::trunc(value); }
// The nearest whole number, halves away from zero: 2.5 gives 3, -2.5 gives -3.
double roundHalfAway(double value);
// roundHalfAway as a long. Throws std::out_of_range for NaN and for values
// whose rounding does not fit in a long.
long roundToLong(double value);

inline constexpr int kMostDecimals = 64;

// The value rounded to `decimals` decimals with halves away from zero, decided
// on the exact binary value (1.005 is a little below 1.005 and shows as 1.00
// with two decimals). Fixed notation with exactly `decimals` decimals and no
// decimal point for 0 decimals, right-aligned in `width` columns; wider when
// it does not fit, natural width when width is 0 or less. A negative value
// shows '-', except that a value which rounds to zero shows no sign. NaN and
// infinities show as "nan", "inf" and "-inf".
// Throws std::invalid_argument unless 0 <= decimals <= kMostDecimals.
std::string formatReal(double value, int width, int decimals);

// The value right-aligned in `width` columns, wider when it does not fit.
std::string formatInteger(long value, int width);

}  // namespace kiertola::data
