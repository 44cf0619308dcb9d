#pragma once
// Sines and cosines of angles that move by small steps. The orbit step needs
// those of the mean anomaly, of each new eccentric anomaly and of the
// sidereal angle; between steps they move by a small angle, and turning the
// known pair by it costs a few multiplications instead of a sine and a
// cosine. The result agrees with std::sin and std::cos to a few units in the
// last place: the series below are exact to double precision for turns of at
// most kSmallTurn, and a pair is only ever turned from an exact anchor, so
// rounding does not pile up over many steps.

#include <cmath>

namespace kiertola::orbit {

struct SineCosine {
    double sine = 0, cosine = 1;
};

inline constexpr double kSmallTurn = 0.05;  // radians

inline SineCosine sineCosineOf(double angle) { return {std::sin(angle), std::cos(angle)}; }

// The pair of angle + turn from the pair of angle; directly when the turn is
// not small. The series end where their next terms (turn^11 / 11!,
// turn^12 / 12!) fall below 1e-22.
inline SineCosine turnBy(const SineCosine& at, double angle, double turn) {
    if (!(std::fabs(turn) <= kSmallTurn)) return sineCosineOf(angle + turn);
    // Below 1e-8 the series round to turn and 1 (the last corrections of
    // Kepler's equation are mostly this small).
    if (std::fabs(turn) < 1e-8) return {at.sine + at.cosine * turn, at.cosine - at.sine * turn};
    constexpr double s3 = -1.0 / 6, s5 = 1.0 / 120, s7 = -1.0 / 5040, s9 = 1.0 / 362880;
    constexpr double c2 = -1.0 / 2, c4 = 1.0 / 24, c6 = -1.0 / 720, c8 = 1.0 / 40320, c10 = -1.0 / 3628800;
    const double t2 = turn * turn;
    const double sineOfTurn = turn + turn * t2 * (s3 + t2 * (s5 + t2 * (s7 + t2 * s9)));
    const double cosineOfTurn = 1 + t2 * (c2 + t2 * (c4 + t2 * (c6 + t2 * (c8 + t2 * c10))));
    return {at.sine * cosineOfTurn + at.cosine * sineOfTurn, at.cosine * cosineOfTurn - at.sine * sineOfTurn};
}

// An angle whose pair was computed exactly, to turn from.
struct AnchoredAngle {
    double angle = 0;  // radians
    SineCosine value;  // of angle: sin 0, cos 0
};

// The pair of an angle, turned from the anchor when it lies near, otherwise
// computed and made the new anchor.
inline SineCosine sineCosineNear(AnchoredAngle& anchor, double angle) {
    const double turn = angle - anchor.angle;
    if (std::fabs(turn) <= kSmallTurn) return turnBy(anchor.value, anchor.angle, turn);
    anchor.angle = angle;
    anchor.value = sineCosineOf(angle);
    return anchor.value;
}

}  // namespace kiertola::orbit
