#pragma once
// SDP4's terms for orbits of 225 minutes or more: the Sun's and the Moon's
// secular and long-period effects, and the resonances of the Earth's
// tesseral harmonics with orbits of about one day (geosynchronous) and half
// a day (Molniya-like, eccentricity 0.5 or more), integrated numerically in
// steps of 720 minutes. Named as in the revised report (Vallado, Crawford,
// Hujsak and Kelso, 2006), whose dscom, dsinit, dspace and dpper these are.

namespace kiertola::orbit::sgp4 {

// The elements as the propagation carries them: radians, radians per minute.
struct MeanState {
    double eccentricity = 0;
    double inclination = 0;
    double node = 0;
    double argPerigee = 0;
    double meanAnomaly = 0;
    double meanMotion = 0;
};

// What the deep-space initialisation starts from.
struct DeepSpaceEpoch {
    double daysSince1950 = 0;  // the epoch, days from Julian date 2433281.5
    double gmst = 0;           // radians, at the epoch
    MeanState elements;        // at the epoch; the mean motion recovered (Brouwer's)
    double meanAnomalyRate = 0, argPerigeeRate = 0, nodeRate = 0;  // the secular gravity rates, rad/min
};

// The long-period terms one body (Sun or Moon) raises.
struct ThirdBodyPeriodics {
    double e2 = 0, e3 = 0;             // eccentricity
    double i2 = 0, i3 = 0;             // inclination
    double l2 = 0, l3 = 0, l4 = 0;     // mean anomaly
    double gh2 = 0, gh3 = 0, gh4 = 0;  // argument of perigee and node together
    double h2 = 0, h3 = 0;             // node
    double meanAnomalyAtEpoch = 0;     // the body's, radians
    double meanMotion = 0;             // the body's, radians per minute
    double eccentricity = 0;           // the body's orbit
};

// The secular rates both bodies give, per minute.
struct LunarSolarRates {
    double eccentricity = 0, inclination = 0, meanAnomaly = 0, node = 0, argPerigee = 0;
};

enum class Resonance { None, Synchronous, HalfDay };

struct ResonanceTerms {
    Resonance kind = Resonance::None;
    double del1 = 0, del2 = 0, del3 = 0;  // synchronous
    double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0, d5220 = 0, d5232 = 0, d5421 = 0,
           d5433 = 0;  // half-day
    double xlamo = 0;  // the resonant angle at the epoch, radians
    double xfact = 0;  // its rate less the mean motion, rad/min
};

// Where the resonance integration last got to: its time (minutes from the
// epoch, a multiple of 720), the resonant angle and the mean motion there.
// A later time on the same side of the epoch goes on from it; the numbers are
// those of integrating from the epoch, which is only slower.
struct ResonanceIntegration {
    double atime = 0;
    double xli = 0;
    double xni = 0;
};

struct DeepSpace {
    ThirdBodyPeriodics sun;
    ThirdBodyPeriodics moon;
    LunarSolarRates rates;
    ResonanceTerms resonance;
    MeanState epoch;            // the mean elements at the epoch
    double argPerigeeRate = 0;  // the gravity rate, rad/min
    double gmst = 0;
    mutable ResonanceIntegration reached;
};

DeepSpace initialiseDeepSpace(const DeepSpaceEpoch& epoch);

// The secular lunar-solar terms and the resonances at minutes from the epoch,
// on the mean elements after the gravity and drag rates (the mean motion
// there still the epoch's).
void applyDeepSpaceSecular(const DeepSpace& deep, double minutes, MeanState& state);

// The lunar-solar long-period terms at minutes from the epoch, on the
// elements after the secular ones. Near zero inclination (below 0.2 radian)
// node and perigee are perturbed through Lyddane's nonsingular form.
void applyLunarSolarPeriodics(const DeepSpace& deep, double minutes, MeanState& state);

}  // namespace kiertola::orbit::sgp4
