#pragma once
// Why SGP4/SDP4 gives no state for a set, or for a set at a time. The values
// are the error codes of the revised SGP4 (Vallado, Crawford, Hujsak and
// Kelso, 2006), so the numbers of other programs compare directly.

namespace kiertola::orbit::sgp4 {

enum class Error {
    // The mean elements, at the epoch or as drag and the lunar-solar secular
    // terms have changed them by the time asked for: an eccentricity outside
    // -0.001 to 1 (or any element not finite).
    MeanElementsOutOfRange = 1,
    // The mean motion is not positive (at the epoch, or as the resonance
    // integration has changed it).
    MeanMotionNotPositive = 2,
    // SDP4's lunar-solar periodic terms push the eccentricity outside 0 to 1.
    PerturbedEccentricityOutOfRange = 3,
    // The semi-latus rectum of the osculating orbit is negative.
    SemiLatusRectumNegative = 4,
    // The satellite is below the Earth's surface: it has decayed.
    Decayed = 6,
    // A time that is not finite or lies more than kLongestPropagationMinutes
    // from the epoch (not one of the revision's codes).
    TimeOutOfRange = -1,
};

// 200 years: farther than any two-digit epoch year reaches, and a bound on
// the work of the resonance integration (720 minutes a step).
inline constexpr double kLongestPropagationMinutes = 200 * 366 * 1440.0;

}  // namespace kiertola::orbit::sgp4
