#pragma once
// A stored value that no station can have: a clock offset of days, a latitude
// beyond the pole. The readers take the values as stored; the loaders ask
// for the fault and show it instead of computing with it.

#include <optional>
#include <string>
#include <string_view>

namespace kiertola::data {

struct ValueFault {
    std::string_view field;  // as the record layout (and kiertola-data's TOML) names it
    double value = 0;
    double lowest = 0;
    double highest = 0;
    int decimals = 0;  // as the value is shown
};

// The value when it lies outside lowest..highest (or is no number at all).
std::optional<ValueFault> outsideRange(std::string_view field, double value, double lowest, double highest,
                                       int decimals);

// "tietue 0, clockOffsetHours = -16640, sallittu -14 .. 14" (CP437).
std::string faultText(int record, const ValueFault& fault);

}  // namespace kiertola::data
