/*
 * Adds to a satellite's mean elements what the Sun, the Moon and the resonance with the Earth's
 * rotation do to them. initialiseDeepSpace works once from the epoch: it reduces each body's
 * geometry to periodic coefficients and secular rates, then picks the resonance and its starting
 * angle. For a time t in minutes from the epoch, applyDeepSpaceSecular adds the steady drift and
 * integrates the resonance, and applyLunarSolarPeriodics adds the swings that repeat with each
 * body's own revolution. Both change the MeanState they are handed. The integration point is kept
 * in DeepSpace::reached between calls, even through a const DeepSpace.
 */
#include "orbit/sgp4_deep_space.h"

#include <cmath>

#include "orbit/wgs72.h"

namespace kiertola::orbit::sgp4 {

namespace {

// The Sun's and the Moon's orbits as the theory takes them: eccentricity,
// mean motion (rad/min), and the constant of their perturbing strength.
constexpr double kSunEccentricity = 0.01675;
constexpr double kMoonEccentricity = 0.05490;
constexpr double kSunMeanMotion = 1.19459e-5;
constexpr double kMoonMeanMotion = 1.5835218e-4;
constexpr double kSunStrength = 2.9864797e-6;
constexpr double kMoonStrength = 4.7968065e-7;
// The ecliptic's inclination to the equator, and the Sun's argument of
// perigee, by their sines and cosines.
constexpr double kSinEcliptic = 0.39785416;
constexpr double kCosEcliptic = 0.91744867;
constexpr double kCosSunPerigee = 0.1945905;
constexpr double kSinSunPerigee = -0.98088458;
// Days from 1950 January 0 0h to 1900 January 0 12h, the origin of the
// lunar and solar arguments.
constexpr double kDaysFrom1900 = 18261.5;

// The Earth's turn in radians per minute.
constexpr double kEarthTurnPerMinute = 4.37526908801129966e-3;
// Below 3 degrees of inclination (or above 177) the node terms are left out.
constexpr double kNodeTermsInclination = 5.2359877e-2;
// The Lyddane form is used below this inclination (radians).
constexpr double kLyddaneInclination = 0.2;

// The resonance bands, mean motions in rad/min.
constexpr double kSynchronousLowest = 0.0034906585;
constexpr double kSynchronousHighest = 0.0052359877;
constexpr double kHalfDayLowest = 8.26e-3;
constexpr double kHalfDayHighest = 9.24e-3;
constexpr double kHalfDayLeastEccentricity = 0.5;

// The geopotential resonance coefficients.
constexpr double kQ22 = 1.7891679e-6, kQ31 = 2.1460748e-6, kQ33 = 2.2123015e-7;
constexpr double kRoot22 = 1.7891679e-6, kRoot32 = 3.7393792e-7, kRoot44 = 7.3636953e-9, kRoot52 = 1.1428639e-7,
                 kRoot54 = 2.1765803e-9;
constexpr double kFasx2 = 0.13130908, kFasx4 = 2.8843198, kFasx6 = 0.37448087;
constexpr double kG22 = 5.7686396, kG32 = 0.95240898, kG44 = 1.8014998, kG52 = 1.0508330, kG54 = 4.4108898;
// The integration step (minutes) and half its square.
constexpr double kStep = 720.0;
// This is 720 * 720 / 2 and has to change together with kStep. Being a square, it serves steps in
// both directions.
constexpr double kHalfStepSquared = 259200.0;

// A body's orbit relative to the satellite's node, and its strength.
struct BodyGeometry {
    double cosG = 0, sinG = 0;  // argument of perigee
    double cosI = 0, sinI = 0;  // inclination
    // The angle is the satellite's node minus the body's. For the Sun, whose node is the origin of
    // the scale, it is simply the satellite's node; for the Moon initialiseDeepSpace forms it with
    // the addition formulas. Swapping the sign would mirror the geometry in thirdBodyTerms.
    double cosH = 0, sinH = 0;  // node, from the satellite's
    double strength = 0;
};

// The satellite's orbit at the epoch as the lunar-solar terms use it.
struct OrbitShape {
    double cosI = 0, sinI = 0;
    double cosOmega = 0, sinOmega = 0;  // argument of perigee
    double e = 0, eSquared = 0, betaSquared = 0, beta = 0;
    double inverseMeanMotion = 0;
};

// Intermediate sums shared by periodicsOf and ratesOf. s1 to s4 carry the body's strength divided
// by the satellite's mean motion; s5 to s7 and the z are pure geometry, made of directions and the
// satellite's eccentricity.
struct ThirdBodyTerms {
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0, s7 = 0;
    double z1 = 0, z2 = 0, z3 = 0;
    double z11 = 0, z12 = 0, z13 = 0, z21 = 0, z22 = 0, z23 = 0, z31 = 0, z32 = 0, z33 = 0;
};

// Expresses the body's orbit in the satellite's. a1, a7 and a8 are the direction of the body's
// perigee in axes along the satellite's node, and a3, a9 and a10 the direction 90 degrees ahead of
// it. Tilting by the satellite's inclination gives the in-plane parts a2 and a4 and the parts
// along the orbit normal, a5 and a6. x1 to x4 then turn the in-plane parts to the satellite's own
// perigee, and x5 to x8 combine the normal parts with the argument of perigee.
ThirdBodyTerms thirdBodyTerms(const BodyGeometry& b, const OrbitShape& o) {
    const double a1 = b.cosG * b.cosH + b.sinG * b.cosI * b.sinH;
    const double a3 = -b.sinG * b.cosH + b.cosG * b.cosI * b.sinH;
    const double a7 = -b.cosG * b.sinH + b.sinG * b.cosI * b.cosH;
    const double a8 = b.sinG * b.sinI;
    const double a9 = b.sinG * b.sinH + b.cosG * b.cosI * b.cosH;
    const double a10 = b.cosG * b.sinI;
    const double a2 = o.cosI * a7 + o.sinI * a8;
    const double a4 = o.cosI * a9 + o.sinI * a10;
    const double a5 = -o.sinI * a7 + o.cosI * a8;
    const double a6 = -o.sinI * a9 + o.cosI * a10;

    const double x1 = a1 * o.cosOmega + a2 * o.sinOmega;
    const double x2 = a3 * o.cosOmega + a4 * o.sinOmega;
    const double x3 = -a1 * o.sinOmega + a2 * o.cosOmega;
    const double x4 = -a3 * o.sinOmega + a4 * o.cosOmega;
    const double x5 = a5 * o.sinOmega;
    const double x6 = a6 * o.sinOmega;
    const double x7 = a5 * o.cosOmega;
    const double x8 = a6 * o.cosOmega;

    const double esq = o.eSquared;
    ThirdBodyTerms t;
    t.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    t.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    t.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    t.z1 = 3.0 * (a1 * a1 + a2 * a2) + t.z31 * esq;
    t.z2 = 6.0 * (a1 * a3 + a2 * a4) + t.z32 * esq;
    t.z3 = 3.0 * (a3 * a3 + a4 * a4) + t.z33 * esq;
    t.z11 = -6.0 * a1 * a5 + esq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    t.z12 = -6.0 * (a1 * a6 + a3 * a5) + esq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    t.z13 = -6.0 * a3 * a6 + esq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    t.z21 = 6.0 * a2 * a5 + esq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    t.z22 = 6.0 * (a4 * a5 + a2 * a6) + esq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    t.z23 = 6.0 * a4 * a6 + esq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    // z1 to z3 are completed in a second pass: the values stored above are doubled and get a share
    // of z31 to z33. Each line reads its own earlier value, so it must run once and after the z3x
    // lines.
    t.z1 = t.z1 + t.z1 + o.betaSquared * t.z31;
    t.z2 = t.z2 + t.z2 + o.betaSquared * t.z32;
    t.z3 = t.z3 + t.z3 + o.betaSquared * t.z33;
    t.s3 = b.strength * o.inverseMeanMotion;
    // Divides by beta, the square root of 1 - e squared, so the satellite's eccentricity must be
    // below 1.
    t.s2 = -0.5 * t.s3 / o.beta;
    t.s4 = t.s3 * o.beta;
    t.s1 = -15.0 * o.e * t.s4;
    t.s5 = x1 * x3 + x2 * x4;
    t.s6 = x2 * x3 + x1 * x4;
    t.s7 = x2 * x4 - x1 * x3;
    return t;
}

// Makes the factors that perturbationOf multiplies by its functions of the body's position: those
// ending in 2 and 3 go with the terms of twice the body's anomaly, those ending in 4 with its
// sine. The body's mean anomaly and mean motion are left for the caller to fill in.
ThirdBodyPeriodics periodicsOf(const ThirdBodyTerms& t, double bodyEccentricity, double eSquared) {
    ThirdBodyPeriodics p;
    p.e2 = 2.0 * t.s1 * t.s6;
    p.e3 = 2.0 * t.s1 * t.s7;
    p.i2 = 2.0 * t.s2 * t.z12;
    p.i3 = 2.0 * t.s2 * (t.z13 - t.z11);
    p.l2 = -2.0 * t.s3 * t.z2;
    p.l3 = -2.0 * t.s3 * (t.z3 - t.z1);
    p.l4 = -2.0 * t.s3 * (-21.0 - 9.0 * eSquared) * bodyEccentricity;
    p.gh2 = 2.0 * t.s4 * t.z32;
    p.gh3 = 2.0 * t.s4 * (t.z33 - t.z31);
    p.gh4 = -18.0 * t.s4 * bodyEccentricity;
    p.h2 = -2.0 * t.s2 * t.z22;
    p.h3 = -2.0 * t.s2 * (t.z23 - t.z21);
    p.eccentricity = bodyEccentricity;
    return p;
}

// One body's secular rates: eccentricity, inclination, mean anomaly,
// perigee and node together, node (before the division by sin i).
struct BodyRates {
    double e = 0, i = 0, m = 0, gh = 0, h = 0;
};

// The same sums as in periodicsOf, but the parts that do not average out over the body's
// revolution. Multiplied by the body's mean motion in radians per minute, they become changes per
// minute, which applyDeepSpaceSecular multiplies by t.
BodyRates ratesOf(const ThirdBodyTerms& t, double bodyMeanMotion, double eSquared) {
    BodyRates r;
    r.e = t.s1 * bodyMeanMotion * t.s5;
    r.i = t.s2 * bodyMeanMotion * (t.z11 + t.z13);
    r.m = -bodyMeanMotion * t.s3 * (t.z1 + t.z3 - 14.0 - 6.0 * eSquared);
    r.gh = t.s4 * bodyMeanMotion * (t.z31 + t.z33 - 6.0);
    r.h = -bodyMeanMotion * t.s2 * (t.z21 + t.z23);
    return r;
}

LunarSolarRates combinedRates(BodyRates sun, BodyRates moon, double inclination, double sinI, double cosI) {
    // sun and moon are copies, so clearing their node terms here leaves the caller's values alone.
    // With both at zero the node rate is 0 and the perigee keeps just the gh parts.
    if (inclination < kNodeTermsInclination || inclination > kPi - kNodeTermsInclination) {
        sun.h = 0.0;
        moon.h = 0.0;
    }
    LunarSolarRates rates;
    double sunNode = sun.h;
    if (sinI != 0.0) sunNode /= sinI;
    rates.eccentricity = sun.e + moon.e;
    rates.inclination = sun.i + moon.i;
    rates.meanAnomaly = sun.m + moon.m;
    // Both bodies are treated alike although they are written differently: gh holds perigee and
    // node together, so cos i times the node rate is taken off to leave the perigee's own rate.
    // The Sun's node rate is already divided by sin i at this point, the Moon's is divided below.
    rates.argPerigee = sun.gh - cosI * sunNode + moon.gh;
    rates.node = sunNode;
    if (sinI != 0.0) {
        rates.argPerigee -= cosI / sinI * moon.h;
        rates.node += moon.h / sinI;
    }
    return rates;
}

// The half-day resonance's eccentricity functions and its coefficients.
void setHalfDayTerms(ResonanceTerms& r, double e, double cosI, double sinI, double meanMotion, double aonv) {
    const double eSquared = e * e;
    const double eCubed = e * eSquared;
    const double g201 = -0.306 - (e - 0.64) * 0.440;
    double g211, g310, g322, g410, g422, g520;
    // The fits in e are split at different places. With e = 0.68 this test takes the upper set,
    // g520 the quadratic because e is not above 0.715, and g533, g521 and g532 below still the
    // lower set because e is under 0.7. resonanceOf calls this with e of 0.5 or more.
    if (e <= 0.65) {
        g211 = 3.616 - 13.2470 * e + 16.2900 * eSquared;
        g310 = -19.302 + 117.3900 * e - 228.4190 * eSquared + 156.5910 * eCubed;
        g322 = -18.9068 + 109.7927 * e - 214.6334 * eSquared + 146.5816 * eCubed;
        g410 = -41.122 + 242.6940 * e - 471.0940 * eSquared + 313.9530 * eCubed;
        g422 = -146.407 + 841.8800 * e - 1629.014 * eSquared + 1083.4350 * eCubed;
        g520 = -532.114 + 3017.977 * e - 5740.032 * eSquared + 3708.2760 * eCubed;
    } else {
        g211 = -72.099 + 331.819 * e - 508.738 * eSquared + 266.724 * eCubed;
        g310 = -346.844 + 1582.851 * e - 2415.925 * eSquared + 1246.113 * eCubed;
        g322 = -342.585 + 1554.908 * e - 2366.899 * eSquared + 1215.972 * eCubed;
        g410 = -1052.797 + 4758.686 * e - 7193.992 * eSquared + 3651.957 * eCubed;
        g422 = -3581.690 + 16178.110 * e - 24462.770 * eSquared + 12422.520 * eCubed;
        g520 = e > 0.715 ? -5149.66 + 29936.92 * e - 54087.36 * eSquared + 31324.56 * eCubed
                         : 1464.74 - 4664.75 * e + 3763.64 * eSquared;
    }
    double g533, g521, g532;
    if (e < 0.7) {
        g533 = -919.22770 + 4988.6100 * e - 9064.7700 * eSquared + 5542.21 * eCubed;
        g521 = -822.71072 + 4568.6173 * e - 8491.4146 * eSquared + 5337.524 * eCubed;
        g532 = -853.66600 + 4690.2500 * e - 8624.7700 * eSquared + 5341.4 * eCubed;
    } else {
        g533 = -37995.780 + 161616.52 * e - 229838.20 * eSquared + 109377.94 * eCubed;
        g521 = -51752.104 + 218913.95 * e - 309468.16 * eSquared + 146349.42 * eCubed;
        g532 = -40023.880 + 170470.89 * e - 242699.48 * eSquared + 115605.82 * eCubed;
    }

    const double cosI2 = cosI * cosI;
    const double sinI2 = sinI * sinI;
    const double f220 = 0.75 * (1.0 + 2.0 * cosI + cosI2);
    const double f221 = 1.5 * sinI2;
    const double f321 = 1.875 * sinI * (1.0 - 2.0 * cosI - 3.0 * cosI2);
    const double f322 = -1.875 * sinI * (1.0 + 2.0 * cosI - 3.0 * cosI2);
    const double f441 = 35.0 * sinI2 * f220;
    const double f442 = 39.3750 * sinI2 * sinI2;
    const double f522 =
        9.84375 * sinI * (sinI2 * (1.0 - 2.0 * cosI - 5.0 * cosI2) + 0.33333333 * (-2.0 + 4.0 * cosI + 6.0 * cosI2));
    const double f523 = sinI * (4.92187512 * sinI2 * (-2.0 - 4.0 * cosI + 10.0 * cosI2) +
                                6.56250012 * (1.0 + 2.0 * cosI - 3.0 * cosI2));
    const double f542 = 29.53125 * sinI * (2.0 - 8.0 * cosI + cosI2 * (-12.0 + 8.0 * cosI + 10.0 * cosI2));
    const double f543 = 29.53125 * sinI * (-2.0 - 8.0 * cosI + cosI2 * (12.0 + 8.0 * cosI - 10.0 * cosI2));

    double temp1 = 3.0 * meanMotion * meanMotion * aonv * aonv;
    double temp = temp1 * kRoot22;
    r.d2201 = temp * f220 * g201;
    r.d2211 = temp * f221 * g211;
    // aonv is the inverse semi-major axis in Earth radii, and each further multiplication raises
    // its power to match the first digit of the next coefficients: squared for d22, cubed for d32,
    // to the fourth for d44 and to the fifth for d52 and d54. The order of these blocks therefore
    // matters.
    temp1 *= aonv;
    temp = temp1 * kRoot32;
    r.d3210 = temp * f321 * g310;
    r.d3222 = temp * f322 * g322;
    temp1 *= aonv;
    // The extra 2 belongs to the terms whose argument holds twice the resonant angle, the x2li
    // terms in resonanceRates; d5421 and d5433 get it too.
    temp = 2.0 * temp1 * kRoot44;
    r.d4410 = temp * f441 * g410;
    r.d4422 = temp * f442 * g422;
    temp1 *= aonv;
    temp = temp1 * kRoot52;
    r.d5220 = temp * f522 * g520;
    r.d5232 = temp * f523 * g532;
    temp = 2.0 * temp1 * kRoot54;
    r.d5421 = temp * f542 * g521;
    r.d5433 = temp * f543 * g533;
}

void setSynchronousTerms(ResonanceTerms& r, double eSquared, double cosI, double sinI, double meanMotion, double aonv) {
    const double g200 = 1.0 + eSquared * (-2.5 + 0.8125 * eSquared);
    const double g310 = 1.0 + 2.0 * eSquared;
    const double g300 = 1.0 + eSquared * (-6.0 + 6.60937 * eSquared);
    const double f220 = 0.75 * (1.0 + cosI) * (1.0 + cosI);
    const double f311 = 0.9375 * sinI * sinI * (1.0 + 3.0 * cosI) - 0.75 * (1.0 + cosI);
    const double f330 = 1.875 * (1.0 + cosI) * (1.0 + cosI) * (1.0 + cosI);
    // A local common factor, not the field of the same name. The field r.del1 is set from it last;
    // the 2 and 3 in del2 and del3 go with the double and triple angle in resonanceRates.
    const double del1 = 3.0 * meanMotion * meanMotion * aonv * aonv;
    r.del2 = 2.0 * del1 * f220 * g200 * kQ22;
    r.del3 = 3.0 * del1 * f330 * g300 * kQ33 * aonv;
    r.del1 = del1 * f311 * g310 * kQ31 * aonv;
}

ResonanceTerms resonanceOf(const DeepSpaceEpoch& epoch, const LunarSolarRates& rates, double cosI, double sinI) {
    const MeanState& e = epoch.elements;
    const double n = e.meanMotion;
    ResonanceTerms r;
    // As periods, the first band is 1200 to 1800 minutes, around one revolution a day, and the
    // second about 680 to 761 minutes, around two. The second also needs an eccentricity of 0.5 or
    // more, so a nearly circular 12-hour orbit has no resonance terms and returns with kind None.
    if (n > kSynchronousLowest && n < kSynchronousHighest)
        r.kind = Resonance::Synchronous;
    else if (n >= kHalfDayLowest && n <= kHalfDayHighest && e.eccentricity >= kHalfDayLeastEccentricity)
        r.kind = Resonance::HalfDay;
    if (r.kind == Resonance::None) return r;

    // The power 2/3 of n / kXke, which by Kepler's third law is 1 / a with a in Earth radii.
    const double aonv = std::cbrt((n / kXke) * (n / kXke));
    const double theta = std::fmod(epoch.gmst, kTwoPi);
    if (r.kind == Resonance::HalfDay) {
        setHalfDayTerms(r, e.eccentricity, cosI, sinI, n, aonv);
        // With two revolutions per turn of the Earth, the mean anomaly gains about 2 theta, so
        // this combination moves slowly and can be integrated in long steps. applyDeepSpaceSecular
        // solves the same relation for the mean anomaly, so the two must be changed together.
        r.xlamo = std::fmod(e.meanAnomaly + e.node + e.node - theta - theta, kTwoPi);
        // The drift of the angle apart from the mean motion itself. n is taken off because
        // resonanceRates adds the integrated mean motion xni, which starts at n and then varies.
        r.xfact =
            epoch.meanAnomalyRate + rates.meanAnomaly + 2.0 * (epoch.nodeRate + rates.node - kEarthTurnPerMinute) - n;
    } else {
        setSynchronousTerms(r, e.eccentricity * e.eccentricity, cosI, sinI, n, aonv);
        r.xlamo = std::fmod(e.meanAnomaly + e.node + e.argPerigee - theta, kTwoPi);
        r.xfact = epoch.meanAnomalyRate + epoch.argPerigeeRate + epoch.nodeRate - kEarthTurnPerMinute +
                  rates.meanAnomaly + rates.argPerigee + rates.node - n;
    }
    return r;
}

// The rates of the resonant angle's integration at a point of it: the mean
// motion's rate (xndt), the angle's (xldot) and the mean motion's second
// derivative (xnddt).
struct ResonanceRates {
    double xndt = 0, xldot = 0, xnddt = 0;
};

// Evaluates the rates at the time, angle and mean motion held in at, without changing it. The
// synchronous case depends on the angle alone; the half-day case also needs the perigee at that
// time, so at.atime must already agree with at.xli.
ResonanceRates resonanceRates(const DeepSpace& deep, const ResonanceIntegration& at) {
    const ResonanceTerms& r = deep.resonance;
    const double xli = at.xli;
    ResonanceRates rates;
    rates.xldot = at.xni + r.xfact;
    if (r.kind == Resonance::Synchronous) {
        rates.xndt = r.del1 * std::sin(xli - kFasx2) + r.del2 * std::sin(2.0 * (xli - kFasx4)) +
                     r.del3 * std::sin(3.0 * (xli - kFasx6));
        rates.xnddt = r.del1 * std::cos(xli - kFasx2) + 2.0 * r.del2 * std::cos(2.0 * (xli - kFasx4)) +
                      3.0 * r.del3 * std::cos(3.0 * (xli - kFasx6));
    } else {
        const double xomi = deep.epoch.argPerigee + deep.argPerigeeRate * at.atime;
        const double x2omi = xomi + xomi;
        const double x2li = xli + xli;
        rates.xndt = r.d2201 * std::sin(x2omi + xli - kG22) + r.d2211 * std::sin(xli - kG22) +
                     r.d3210 * std::sin(xomi + xli - kG32) + r.d3222 * std::sin(-xomi + xli - kG32) +
                     r.d4410 * std::sin(x2omi + x2li - kG44) + r.d4422 * std::sin(x2li - kG44) +
                     r.d5220 * std::sin(xomi + xli - kG52) + r.d5232 * std::sin(-xomi + xli - kG52) +
                     r.d5421 * std::sin(xomi + x2li - kG54) + r.d5433 * std::sin(-xomi + x2li - kG54);
        rates.xnddt = r.d2201 * std::cos(x2omi + xli - kG22) + r.d2211 * std::cos(xli - kG22) +
                      r.d3210 * std::cos(xomi + xli - kG32) + r.d3222 * std::cos(-xomi + xli - kG32) +
                      r.d5220 * std::cos(xomi + xli - kG52) + r.d5232 * std::cos(-xomi + xli - kG52) +
                      2.0 * (r.d4410 * std::cos(x2omi + x2li - kG44) + r.d4422 * std::cos(x2li - kG44) +
                             r.d5421 * std::cos(xomi + x2li - kG54) + r.d5433 * std::cos(-xomi + x2li - kG54));
    }
    // Up to here xnddt is the derivative by the angle; the chain rule turns it into one by time.
    // The slow motion of the perigee is not counted in it.
    rates.xnddt *= rates.xldot;
    return rates;
}

// Where a body's long-period terms stand at minutes from the epoch.
struct BodyPerturbation {
    double e = 0, i = 0, l = 0, gh = 0, h = 0;
};

BodyPerturbation perturbationOf(const ThirdBodyPeriodics& p, double minutes) {
    // zm is the body's mean anomaly and zf its true anomaly to first order in the eccentricity.
    // For the Moon at zm = 90 degrees the correction is 2 * 0.0549 = 0.1098 radians, about 6.3
    // degrees.
    const double zm = p.meanAnomalyAtEpoch + p.meanMotion * minutes;
    const double zf = zm + 2.0 * p.eccentricity * std::sin(zm);
    const double sinZf = std::sin(zf);
    // f2 equals -cos(2 zf) / 4 and f3 equals -sin(2 zf) / 4, so these terms swing twice in each
    // revolution of the body and average to zero over zf. The sinZf terms swing once.
    const double f2 = 0.5 * sinZf * sinZf - 0.25;
    const double f3 = -0.5 * sinZf * std::cos(zf);
    BodyPerturbation b;
    b.e = p.e2 * f2 + p.e3 * f3;
    b.i = p.i2 * f2 + p.i3 * f3;
    b.l = p.l2 * f2 + p.l3 * f3 + p.l4 * sinZf;
    b.gh = p.gh2 * f2 + p.gh3 * f3 + p.gh4 * sinZf;
    b.h = p.h2 * f2 + p.h3 * f3;
    return b;
}

}  // namespace

DeepSpace initialiseDeepSpace(const DeepSpaceEpoch& epoch) {
    const MeanState& e = epoch.elements;
    OrbitShape orbit;
    orbit.cosI = std::cos(e.inclination);
    orbit.sinI = std::sin(e.inclination);
    orbit.cosOmega = std::cos(e.argPerigee);
    orbit.sinOmega = std::sin(e.argPerigee);
    orbit.e = e.eccentricity;
    orbit.eSquared = e.eccentricity * e.eccentricity;
    orbit.betaSquared = 1.0 - orbit.eSquared;
    orbit.beta = std::sqrt(orbit.betaSquared);
    // The epoch's mean motion must not be zero; the strength of both bodies' terms is scaled by
    // this.
    orbit.inverseMeanMotion = 1.0 / e.meanMotion;
    const double sinNode = std::sin(e.node);
    const double cosNode = std::cos(e.node);

    // The Moon's orbit at the epoch: its node on the ecliptic regresses, which
    // turns its inclination to the equator and its perigee.
    const double day = epoch.daysSince1950 + kDaysFrom1900;
    // The node goes once round in 2 pi / 9.2422029e-4, about 6798 days or 18.6 years.
    const double moonNode = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
    const double sinMoonNode = std::sin(moonNode);
    const double cosMoonNode = std::cos(moonNode);
    // Between the two extremes of the node this cosine runs from 0.878 to 0.949, an inclination of
    // about 28.6 to 18.3 degrees. The sine is therefore at least 0.31, and the divisions by
    // sinMoonI that follow cannot meet a zero.
    const double cosMoonI = 0.91375164 - 0.03568096 * cosMoonNode;
    const double sinMoonI = std::sqrt(1.0 - cosMoonI * cosMoonI);
    const double sinMoonH = 0.089683511 * sinMoonNode / sinMoonI;
    // The positive root is right because sinMoonH stays below 0.29 in size: the Moon's node on the
    // equator remains near the Sun's.
    const double cosMoonH = std::sqrt(1.0 - sinMoonH * sinMoonH);
    const double gam = 5.8351514 + 0.0019443680 * day;
    const double moonPerigee =
        gam +
        std::atan2(0.39785416 * sinMoonNode / sinMoonI, cosMoonH * cosMoonNode + 0.91744867 * sinMoonH * sinMoonNode) -
        moonNode;

    const BodyGeometry sunGeometry{kCosSunPerigee, kSinSunPerigee, kCosEcliptic, kSinEcliptic,
                                   cosNode,        sinNode,        kSunStrength};
    const BodyGeometry moonGeometry{std::cos(moonPerigee),
                                    std::sin(moonPerigee),
                                    cosMoonI,
                                    sinMoonI,
                                    cosMoonH * cosNode + sinMoonH * sinNode,
                                    sinNode * cosMoonH - cosNode * sinMoonH,
                                    kMoonStrength};
    const ThirdBodyTerms sunTerms = thirdBodyTerms(sunGeometry, orbit);
    const ThirdBodyTerms moonTerms = thirdBodyTerms(moonGeometry, orbit);

    DeepSpace deep;
    deep.epoch = e;
    deep.argPerigeeRate = epoch.argPerigeeRate;
    deep.gmst = epoch.gmst;
    deep.sun = periodicsOf(sunTerms, kSunEccentricity, orbit.eSquared);
    deep.sun.meanAnomalyAtEpoch = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);
    deep.sun.meanMotion = kSunMeanMotion;
    deep.moon = periodicsOf(moonTerms, kMoonEccentricity, orbit.eSquared);
    deep.moon.meanAnomalyAtEpoch = std::fmod(4.7199672 + 0.22997150 * day - gam, kTwoPi);
    deep.moon.meanMotion = kMoonMeanMotion;
    deep.rates =
        combinedRates(ratesOf(sunTerms, kSunMeanMotion, orbit.eSquared),
                      ratesOf(moonTerms, kMoonMeanMotion, orbit.eSquared), e.inclination, orbit.sinI, orbit.cosI);
    // Comes after the rates because the drift xfact includes them.
    deep.resonance = resonanceOf(epoch, deep.rates, orbit.cosI, orbit.sinI);
    // The integration starts at the epoch itself: minute 0, the starting angle and the unperturbed
    // mean motion. Without resonance the point is set but not used.
    deep.reached = {0.0, deep.resonance.xlamo, e.meanMotion};
    return deep;
}

void applyDeepSpaceSecular(const DeepSpace& deep, double t, MeanState& state) {
    const LunarSolarRates& rates = deep.rates;
    // The state must already hold the node and perigee that the other secular effects give for t:
    // with resonance, the mean anomaly is worked out from them at the end. In that case the sum
    // made here for the mean anomaly is replaced.
    state.eccentricity += rates.eccentricity * t;
    state.inclination += rates.inclination * t;
    state.argPerigee += rates.argPerigee * t;
    state.node += rates.node * t;
    state.meanAnomaly += rates.meanAnomaly * t;
    const ResonanceTerms& resonance = deep.resonance;
    if (resonance.kind == Resonance::None) return;

    // The resonant angle and the mean motion, integrated from the epoch in
    // steps of 720 minutes towards t (Euler-Maclaurin), then the rest of the
    // way by a Taylor step. The integration starts again at the epoch when t
    // lies on the other side of it or nearer to it than the last point.
    ResonanceIntegration& at = deep.reached;
    // The points lie on multiples of 720 minutes from the epoch, so the order in which times are
    // asked does not change the result. After t = 2000 the point is at 1440; t = 2100 continues
    // from there with a rest of 660, while t = 1000 starts again at 0, takes one step to 720 and
    // has a rest of 280.
    if (at.atime == 0.0 || t * at.atime <= 0.0 || std::fabs(t) < std::fabs(at.atime))
        at = {0.0, resonance.xlamo, deep.epoch.meanMotion};
    const double step = t > 0.0 ? kStep : -kStep;
    // Worked out again even when the point is kept, since reached stores the point but not its
    // rates.
    ResonanceRates r = resonanceRates(deep, at);
    while (std::fabs(t - at.atime) >= kStep) {
        // Angle and mean motion both advance with the rates of the old point, so r may be renewed
        // only after atime has moved as well.
        at.xli += r.xldot * step + r.xndt * kHalfStepSquared;
        at.xni += r.xndt * step + r.xnddt * kHalfStepSquared;
        at.atime += step;
        r = resonanceRates(deep, at);
    }
    // Less than one step in size, and negative before the epoch. At t = 0 no step is taken and the
    // rest is 0, which gives back the epoch's mean motion.
    const double ft = t - at.atime;
    const double meanMotion = at.xni + r.xndt * ft + r.xnddt * ft * ft * 0.5;
    const double xl = at.xli + r.xldot * ft + r.xndt * ft * ft * 0.5;
    const double theta = std::fmod(deep.gmst + t * kEarthTurnPerMinute, kTwoPi);
    // The inverse of the definition of xlamo in resonanceOf, with node, perigee and sidereal angle
    // at t instead of at the epoch.
    if (resonance.kind == Resonance::HalfDay)
        state.meanAnomaly = xl - 2.0 * state.node + 2.0 * theta;
    else
        state.meanAnomaly = xl - state.node - state.argPerigee + theta;
    state.meanMotion = meanMotion;
}

// Adds to the state without remembering anything, so it must be applied once to a state fresh from
// the secular terms; a second call on the same state would add the swings twice.
void applyLunarSolarPeriodics(const DeepSpace& deep, double t, MeanState& state) {
    const BodyPerturbation sun = perturbationOf(deep.sun, t);
    const BodyPerturbation moon = perturbationOf(deep.moon, t);
    const double pe = sun.e + moon.e;
    const double pinc = sun.i + moon.i;
    const double pl = sun.l + moon.l;
    double pgh = sun.gh + moon.gh;
    double ph = sun.h + moon.h;

    state.inclination += pinc;
    state.eccentricity += pe;
    // Taken from the inclination after its correction; the choice of form below also goes by the
    // corrected value.
    const double sinI = std::sin(state.inclination);
    const double cosI = std::cos(state.inclination);
    if (state.inclination >= kLyddaneInclination) {
        // The order counts: ph becomes the change of the node here, and the next line takes cos i
        // times that change off the perigee.
        ph /= sinI;
        pgh -= cosI * ph;
        state.argPerigee += pgh;
        state.node += ph;
        state.meanAnomaly += pl;
        return;
    }

    // Lyddane's form: the node through sin i sin(node) and sin i cos(node),
    // the perigee through the longitude, which stay finite as i goes to 0.
    const double sinNode = std::sin(state.node);
    const double cosNode = std::cos(state.node);
    // ph is used undivided in this form, so no sin i stands in a denominator and an inclination of
    // 0 gives finite values.
    const double alpha = sinI * sinNode + (ph * cosNode + pinc * cosI * sinNode);
    const double beta = sinI * cosNode + (-ph * sinNode + pinc * cosI * cosNode);
    const double node = std::fmod(state.node, kTwoPi);
    // Must be formed before the mean anomaly and the node are overwritten: it is built from their
    // old values plus the corrections, and the new perigee is derived from it.
    const double longitude = state.meanAnomaly + state.argPerigee + cosI * node + (pl + pgh - pinc * node * sinI);
    // atan2 answers between -pi and pi, while node may lie anywhere within a turn either way. With
    // node = 6.2 and an answer of -0.05 the gap is 6.25, so a turn is added and the new node is
    // 6.233.
    double newNode = std::atan2(alpha, beta);
    // The same turn of the node as before, not one a revolution away.
    if (std::fabs(node - newNode) > kPi) newNode += newNode < node ? kTwoPi : -kTwoPi;
    state.meanAnomaly += pl;
    state.node = newNode;
    // The perigee takes what remains of the longitude once the new mean anomaly and node are
    // removed, so a large jump of the node near the equator is balanced here and the satellite's
    // place along the orbit stays smooth.
    state.argPerigee = longitude - state.meanAnomaly - cosI * newNode;
}

}  // namespace kiertola::orbit::sgp4
