/*
 * Tests a value against inclusive limits and words the fault for display.
 */
#include "data/value_fault.h"

#include "data/numbers.h"

namespace kiertola::data {

std::optional<ValueFault> outsideRange(std::string_view field, double value, double lowest, double highest,
                                       int decimals) {
    // Asks whether the value is inside, because NaN fails both comparisons and so ends up as a
    // fault.
    if (value >= lowest && value <= highest) return std::nullopt;
    return ValueFault{field, value, lowest, highest, decimals};
}

std::string faultText(int record, const ValueFault& fault) {
    // Only the value gets the fault's decimals; the limits are shown as whole numbers.
    return "tietue " + formatInteger(record, 0) + ", " + std::string(fault.field) + " = " +
           formatReal(fault.value, 0, fault.decimals) + ", sallittu " + formatReal(fault.lowest, 0, 0) + " .. " +
           formatReal(fault.highest, 0, 0);
}

}  // namespace kiertola::data
