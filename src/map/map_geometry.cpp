/*
 * Converts computed map positions to 16-bit pixels and supplies the inverse sine and cosine built
 * on the arc tangent.
 */
#include "map/map_geometry.h"

#include <cmath>
#include <limits>

#include "data/numbers.h"
#include "data/station_constants.h"

namespace kiertola::map {

std::int16_t pixelOf(double value) {
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    // NaN is caught first because it would pass both range tests below as false and reach the
    // cast, which is undefined for it.
    if (std::isnan(value)) return std::numeric_limits<std::int16_t>::min();
    const double rounded = data::roundHalfAway(value);
    if (rounded <= lowest) return std::numeric_limits<std::int16_t>::min();
    if (rounded >= highest) return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(rounded);
}

double arcSine(double sine) { return std::atan(sine / std::sqrt(1 - sine * sine)); }

double arcCosine(double cosine) { return data::kHalfPi - std::atan(cosine / std::sqrt(1 - cosine * cosine)); }

}  // namespace kiertola::map
