/*
 * Turns one set of mean elements into a satellite's position and velocity at minutes from its
 * epoch. initialise works out once what depends on the epoch alone and fills a Model, and
 * propagate and meanElementsAt then read that Model for each time asked. Both start from
 * secularAt, which carries the mean elements forward; propagate goes on through the lunar-solar
 * periodics (deep space), the J3 long-period terms, Kepler's equation and the J2 short-period
 * terms to the state vector. Lengths inside are in Earth radii, angles in radians and time in
 * minutes, with km and km/s made at the very end.
 */
#include "orbit/sgp4_model.h"

#include <cmath>

#include "orbit/sine_cosine.h"
#include "orbit/wgs72.h"

namespace kiertola::orbit::sgp4 {

namespace {

constexpr double kDegree = kPi / 180.0;
// 15.5 rev/day, a low orbit, becomes about 0.0676 rad/min.
constexpr double kRevPerDayToRadPerMinute = kTwoPi / kMinutesPerDay;
// Orbits of this period (minutes) or longer are deep space.
constexpr double kDeepSpacePeriodMinutes = 225.0;
// The atmosphere's density parameters of the drag theory: s = 78 km and
// q0 = 120 km above the surface (in Earth radii).
constexpr double kDensityS = 78.0 / kEarthRadiusKm + 1.0;
constexpr double kDensityQ0MinusS = (120.0 - 78.0) / kEarthRadiusKm;
// Perigees below these heights (km) change the density parameter s, or
// leave out the higher drag terms.
constexpr double kLowPerigeeKm = 156.0;
constexpr double kVeryLowPerigeeKm = 98.0;
constexpr double kSimplifiedDragPerigeeKm = 220.0;
// Eccentricities below this leave out the drag terms divided by e.
constexpr double kSmallEccentricity = 1.0e-4;
// Near 180 degrees of inclination 1 + cos i stands in for this.
constexpr double kNearRetrograde = 1.5e-12;
// The speeds in propagate come out in units where the Earth's gravitational parameter is 1, so the
// unit is the circular speed at one Earth radius, about 7.9 km/s; kXke is that orbit's rate in
// radians per minute.
constexpr double kKmPerSecond = kEarthRadiusKm * kXke / 60.0;  // one Earth radius per minute, in km/s
constexpr double kInverseXke = 1.0 / kXke;

// The angle less whole turns, with its sign kept (as fmod does, within a
// rounding of the angle's size, at a fraction of fmod's cost).
double lessWholeTurns(double angle) { return angle - kTwoPi * std::trunc(angle / kTwoPi); }

// Covers the fields the model computes with. The two mean motion derivatives are left out because
// nothing here uses them, so a bad value there does not refuse the set.
bool allFinite(const MeanElements& e) {
    for (const double value : {e.epochDay, e.bstar, e.inclinationDeg, e.raanDeg, e.eccentricity, e.argPerigeeDeg,
                               e.meanAnomalyDeg, e.meanMotion})
        if (!std::isfinite(value)) return false;
    return true;
}

double fourth(double x) { return (x * x) * (x * x); }

// The long-period J3 coefficients of an inclination.
void setLongPeriodCoefficients(double sinI, double cosI, double& aycof, double& xlcof) {
    aycof = -0.5 * kJ3OverJ2 * sinI;
    // At exactly 180 degrees both sin i and 1 + cos i go to zero; the floor keeps the quotient
    // below finite.
    const double onePlusCos = std::fabs(cosI + 1.0) > kNearRetrograde ? 1.0 + cosI : kNearRetrograde;
    xlcof = -0.25 * kJ3OverJ2 * sinI * (3.0 + 5.0 * cosI) / onePlusCos;
}

// The set's Kozai mean motion to Brouwer's, and the semi-major axis.
void recoverMeanMotion(Model& m, double kozaiMeanMotion, double cosI2, double betaSquared) {
    // Works in two passes: Kepler's third law gives a first axis from the Kozai value, the J2
    // correction delta refines that axis, and delta taken again at the refined axis gives the
    // final mean motion. Both arguments must be positive, which initialise has checked. For 0.0676
    // rad/min the axis is about 1.065 Earth radii.
    const double beta = std::sqrt(betaSquared);
    const double ak = std::cbrt((kXke / kozaiMeanMotion) * (kXke / kozaiMeanMotion));
    const double d1 = 0.75 * kJ2 * (3.0 * cosI2 - 1.0) / (beta * betaSquared);
    double delta = d1 / (ak * ak);
    const double adel = ak * (1.0 - delta * delta - delta * (1.0 / 3.0 + 134.0 * delta * delta / 81.0));
    delta = d1 / (adel * adel);
    m.epoch.meanMotion = kozaiMeanMotion / (1.0 + delta);
    m.semiMajorAxis = std::cbrt((kXke / m.epoch.meanMotion) * (kXke / m.epoch.meanMotion));
}

void setSecularRates(Model& m, double cosI2, double betaSquared) {
    // Needs the recovered mean motion and axis, and c1 from setDragTerms for nodeDrag. temp1
    // scales the first-order J2 terms, temp2 those in J2 squared and temp3 those in J4.
    const double n = m.epoch.meanMotion;
    const double beta = std::sqrt(betaSquared);
    const double p = m.semiMajorAxis * betaSquared;
    const double pInvSquared = 1.0 / (p * p);
    const double cosI4 = cosI2 * cosI2;
    // Zero where the squared cosine is 0.2, at about 63.4 degrees, so the first-order drift of
    // perigee vanishes there and changes sign on either side.
    const double con42 = 1.0 - 5.0 * cosI2;
    const double temp1 = 1.5 * kJ2 * pInvSquared * n;
    const double temp2 = 0.5 * temp1 * kJ2 * pInvSquared;
    const double temp3 = -0.46875 * kJ4 * pInvSquared * pInvSquared * n;
    m.meanAnomalyRate =
        n + 0.5 * temp1 * beta * m.con41 + 0.0625 * temp2 * beta * (13.0 - 78.0 * cosI2 + 137.0 * cosI4);
    m.argPerigeeRate = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosI2 + 395.0 * cosI4) +
                       temp3 * (3.0 - 36.0 * cosI2 + 49.0 * cosI4);
    // Negative for inclinations below 90 degrees: the node of a prograde orbit drifts westward.
    const double nodeRateJ2 = -temp1 * m.cosInclination;
    m.nodeRate =
        nodeRateJ2 + (0.5 * temp2 * (4.0 - 19.0 * cosI2) + 2.0 * temp3 * (3.0 - 7.0 * cosI2)) * m.cosInclination;
    m.nodeDrag = 3.5 * betaSquared * nodeRateJ2 * m.c1;
}

// The drag terms, and the density parameter s they are computed with.
void setDragTerms(Model& m, double betaSquared) {
    // B* enters as a plain factor. With B* zero, c1 and what is built from it are zero, and
    // secularAt multiplies c4 and c5 by B* again, so the drag drops out altogether.
    const double a = m.semiMajorAxis;
    const double e = m.epoch.eccentricity;
    const double n = m.epoch.meanMotion;
    const double perigeeKm = (a * (1.0 - e) - 1.0) * kEarthRadiusKm;
    double s = kDensityS;
    double q0MinusS4 = fourth(kDensityQ0MinusS);
    if (perigeeKm < kLowPerigeeKm) {
        // The pieces join without a jump: a perigee of 156 km gives 156 - 78 = 78 km, the standard
        // s, and one of 98 km gives 20 km, the value held below that.
        const double sKm = perigeeKm < kVeryLowPerigeeKm ? 20.0 : perigeeKm - 78.0;
        q0MinusS4 = fourth((120.0 - sKm) / kEarthRadiusKm);
        s = sKm / kEarthRadiusKm + 1.0;
    }
    m.simplifiedDrag = perigeeKm < kSimplifiedDragPerigeeKm;

    const double tsi = 1.0 / (a - s);
    m.eta = a * e * tsi;
    const double etaSquared = m.eta * m.eta;
    const double eEta = e * m.eta;
    // eta passes 1 when the perigee lies below s, which takes a perigee under 20 km. The absolute
    // value keeps the power of 3.5 below from being taken of a negative number.
    const double psiSquared = std::fabs(1.0 - etaSquared);
    const double coef = q0MinusS4 * fourth(tsi);
    const double coef1 = coef / std::pow(psiSquared, 3.5);
    const double c2 = coef1 * n *
                      (a * (1.0 + 1.5 * etaSquared + eEta * (4.0 + etaSquared)) +
                       0.375 * kJ2 * tsi / psiSquared * m.con41 * (8.0 + 3.0 * etaSquared * (8.0 + etaSquared)));
    m.c1 = m.bstar * c2;
    const double c3 = e > kSmallEccentricity ? -2.0 * coef * tsi * kJ3OverJ2 * n * m.sinInclination / e : 0.0;
    m.c4 =
        2.0 * n * coef1 * a * betaSquared *
        (m.eta * (2.0 + 0.5 * etaSquared) + e * (0.5 + 2.0 * etaSquared) -
         kJ2 * tsi / (a * psiSquared) *
             (-3.0 * m.con41 * (1.0 - 2.0 * eEta + etaSquared * (1.5 - 0.5 * eEta)) +
              0.75 * m.x1mth2 * (2.0 * etaSquared - eEta * (1.0 + etaSquared)) * std::cos(2.0 * m.epoch.argPerigee)));
    m.c5 = 2.0 * coef1 * a * betaSquared * (1.0 + 2.75 * (etaSquared + eEta) + eEta * etaSquared);
    m.argPerigeeDrag = m.bstar * c3 * std::cos(m.epoch.argPerigee);
    // eEta goes to zero with the eccentricity, so a near-circular orbit drops this term, as it
    // does c3.
    m.meanAnomalyDrag = e > kSmallEccentricity ? -2.0 / 3.0 * coef * m.bstar / eEta : 0.0;
    m.t2cof = 1.5 * m.c1;
    const double delmo = 1.0 + m.eta * std::cos(m.epoch.meanAnomaly);
    // The value at the epoch, which secularAt subtracts along with sinMeanAnomaly so that the
    // periodic drag terms start from zero at t = 0.
    m.delmo = delmo * delmo * delmo;
    m.sinMeanAnomaly = std::sin(m.epoch.meanAnomaly);

    // The higher drag terms, for perigees of 220 km and above.
    const double c1Squared = m.c1 * m.c1;
    // d2 to d4 multiply the second to fourth powers of time in the axis factor, and t3cof to t5cof
    // the third to fifth in the mean longitude. They are computed for low perigees too, where
    // secularAt skips them.
    m.d2 = 4.0 * a * tsi * c1Squared;
    const double temp = m.d2 * tsi * m.c1 / 3.0;
    m.d3 = (17.0 * a + s) * temp;
    m.d4 = 0.5 * temp * a * tsi * (221.0 * a + 31.0 * s) * m.c1;
    m.t3cof = m.d2 + 2.0 * c1Squared;
    m.t4cof = 0.25 * (3.0 * m.d3 + m.c1 * (12.0 * m.d2 + 10.0 * c1Squared));
    m.t5cof = 0.2 * (3.0 * m.d4 + 12.0 * m.c1 * m.d3 + 6.0 * m.d2 * m.d2 + 15.0 * c1Squared * (2.0 * m.d2 + c1Squared));
}

// The mean elements at a time: gravity's secular rates, drag, and for deep
// space the lunar-solar secular terms and the resonances.
struct Secular {
    MeanState state;
    double semiMajorAxis = 0;
};

platform::ErrorOr<Secular, Error> secularAt(const Model& m, double t) {
    // The order matters: gravity's rates and the drag turns first, then the deep-space terms,
    // which may change the mean motion, and after them the axis, eccentricity and mean longitude
    // under drag.
    const double meanAnomalyGravity = m.epoch.meanAnomaly + m.meanAnomalyRate * t;
    const double t2 = t * t;
    MeanState state = m.epoch;
    state.argPerigee = m.epoch.argPerigee + m.argPerigeeRate * t;
    state.node = m.epoch.node + m.nodeRate * t + m.nodeDrag * t2;
    state.meanAnomaly = meanAnomalyGravity;
    // tempa scales the square root of the axis, tempe is subtracted from the eccentricity, and
    // templ, times the epoch's mean motion, is added to the mean anomaly.
    double tempa = 1.0 - m.c1 * t;
    double tempe = m.bstar * m.c4 * t;
    double templ = m.t2cof * t2;
    if (!m.simplifiedDrag) {
        const double delomg = m.argPerigeeDrag * t;
        const SineCosine ofGravity = sineCosineOf(meanAnomalyGravity);
        const double delmTemp = 1.0 + m.eta * ofGravity.cosine;
        const double delm = m.meanAnomalyDrag * (delmTemp * delmTemp * delmTemp - m.delmo);
        // Added to the mean anomaly and taken from the perigee, so their sum, the place along the
        // orbit, stays put.
        const double dragTurn = delomg + delm;
        state.meanAnomaly = meanAnomalyGravity + dragTurn;
        state.argPerigee -= dragTurn;
        const double t3 = t2 * t;
        const double t4 = t3 * t;
        tempa -= m.d2 * t2 + m.d3 * t3 + m.d4 * t4;
        const double sinMeanAnomaly = turnBy(ofGravity, meanAnomalyGravity, dragTurn).sine;
        tempe += m.bstar * m.c5 * (sinMeanAnomaly - m.sinMeanAnomaly);
        templ += m.t3cof * t3 + t4 * (m.t4cof + t * m.t5cof);
    }
    if (m.deepSpace) applyDeepSpaceSecular(m.deep, t, state);

    // Written as a negation so that NaN is refused too; the same form is used for the range checks
    // below.
    if (!(state.meanMotion > 0.0)) return Error::MeanMotionNotPositive;
    Secular secular;
    // Without the resonances the mean motion is the epoch's, and so is its axis.
    const double axis = state.meanMotion == m.epoch.meanMotion
                            ? m.semiMajorAxis
                            : std::cbrt((kXke / state.meanMotion) * (kXke / state.meanMotion));
    secular.semiMajorAxis = axis * tempa * tempa;
    // Keeps the mean motion in step with the shrunken axis. A tempa of 0.99 multiplies the axis by
    // 0.9801 and the mean motion by 1 / 0.99^3, about 1.031.
    state.meanMotion = kXke / (secular.semiMajorAxis * std::sqrt(secular.semiMajorAxis));
    state.eccentricity -= tempe;
    if (!(state.eccentricity < 1.0 && state.eccentricity >= -0.001)) return Error::MeanElementsOutOfRange;
    // Drag can carry a nearly circular orbit slightly past zero: -0.0005 is raised to this floor,
    // while -0.002 has been refused above.
    if (state.eccentricity < 1.0e-6) state.eccentricity = 1.0e-6;
    state.meanAnomaly += m.epoch.meanMotion * templ;
    // The sum is taken before its parts are reduced, and the mean anomaly is recovered from it. In
    // degrees, a longitude of 10 with perigee 200 and node 300 leaves -490, hence the second
    // reduction, to -130.
    const double meanLongitude = lessWholeTurns(state.meanAnomaly + state.argPerigee + state.node);
    state.node = lessWholeTurns(state.node);
    state.argPerigee = lessWholeTurns(state.argPerigee);
    state.meanAnomaly = lessWholeTurns(meanLongitude - state.argPerigee - state.node);
    secular.state = state;
    return secular;
}

}  // namespace

platform::ErrorOr<Model, Error> initialise(const MeanElements& elements) {
    if (!allFinite(elements) || !(elements.eccentricity >= 0.0 && elements.eccentricity < 1.0))
        return Error::MeanElementsOutOfRange;
    if (!(elements.meanMotion > 0.0)) return Error::MeanMotionNotPositive;

    Model m;
    m.elements = elements;
    m.epochJulianDate = epochJulianDate(elements);
    m.epochGmst = gmstRadians(m.epochJulianDate);
    m.bstar = elements.bstar;
    m.epoch.eccentricity = elements.eccentricity;
    m.epoch.inclination = elements.inclinationDeg * kDegree;
    m.epoch.node = elements.raanDeg * kDegree;
    m.epoch.argPerigee = elements.argPerigeeDeg * kDegree;
    m.epoch.meanAnomaly = elements.meanAnomalyDeg * kDegree;

    const double betaSquared = 1.0 - elements.eccentricity * elements.eccentricity;
    m.cosInclination = std::cos(m.epoch.inclination);
    m.sinInclination = std::sin(m.epoch.inclination);
    const double cosI2 = m.cosInclination * m.cosInclination;
    m.con41 = 3.0 * cosI2 - 1.0;
    m.x1mth2 = 1.0 - cosI2;
    m.x7thm1 = 7.0 * cosI2 - 1.0;
    // Comes before the three calls below: it sets the mean motion and the axis that the drag terms
    // and secular rates read.
    recoverMeanMotion(m, elements.meanMotion * kRevPerDayToRadPerMinute, cosI2, betaSquared);

    setDragTerms(m, betaSquared);
    setSecularRates(m, cosI2, betaSquared);
    setLongPeriodCoefficients(m.sinInclination, m.cosInclination, m.aycof, m.xlcof);

    // Tested on the recovered mean motion, not the set's own. 225 minutes is 6.4 revolutions a
    // day.
    if (kTwoPi / m.epoch.meanMotion >= kDeepSpacePeriodMinutes) {
        m.deepSpace = true;
        // Overrides the choice setDragTerms made from the perigee height, so it has to follow that
        // call.
        m.simplifiedDrag = true;
        DeepSpaceEpoch epoch;
        epoch.daysSince1950 = epochDaysSince1950(elements);
        epoch.gmst = m.epochGmst;
        epoch.elements = m.epoch;
        epoch.meanAnomalyRate = m.meanAnomalyRate;
        epoch.argPerigeeRate = m.argPerigeeRate;
        epoch.nodeRate = m.nodeRate;
        m.deep = initialiseDeepSpace(epoch);
    }

    // A trial run at the epoch, its state discarded: a set that gives no state even there is
    // refused here with the same error, instead of at its first use.
    const auto atEpoch = propagate(m, 0.0);
    if (atEpoch.isError()) return atEpoch.error();
    return m;
}

platform::ErrorOr<TemeState, Error> propagate(const Model& m, double t) {
    // Times before the epoch are accepted. NaN and the infinities fail this comparison.
    if (!(std::fabs(t) <= kLongestPropagationMinutes)) return Error::TimeOutOfRange;
    const auto secularOrError = secularAt(m, t);
    if (secularOrError.isError()) return secularOrError.error();
    const Secular& secular = secularOrError.value();
    const double a = secular.semiMajorAxis;
    const double n = secular.state.meanMotion;

    // The lunar-solar long-period terms (deep space).
    MeanState osculating = secular.state;
    // Without deep-space terms the inclination stays the epoch's, so its stored functions serve;
    // otherwise they are worked out again from the perturbed inclination.
    double sinI = m.sinInclination;
    double cosI = m.cosInclination;
    double aycof = m.aycof;
    double xlcof = m.xlcof;
    double con41 = m.con41, x1mth2 = m.x1mth2, x7thm1 = m.x7thm1;
    if (m.deepSpace) {
        applyLunarSolarPeriodics(m.deep, t, osculating);
        if (osculating.inclination < 0.0) {
            // A negative inclination describes the same plane with the opposite node. Moving the
            // node half a turn forward and the perigee half a turn back leaves their sum
            // unchanged.
            osculating.inclination = -osculating.inclination;
            osculating.node += kPi;
            osculating.argPerigee -= kPi;
        }
        if (!(osculating.eccentricity >= 0.0 && osculating.eccentricity <= 1.0))
            return Error::PerturbedEccentricityOutOfRange;
        sinI = std::sin(osculating.inclination);
        cosI = std::cos(osculating.inclination);
        setLongPeriodCoefficients(sinI, cosI, aycof, xlcof);
        const double cosI2 = cosI * cosI;
        con41 = 3.0 * cosI2 - 1.0;
        x1mth2 = 1.0 - cosI2;
        x7thm1 = 7.0 * cosI2 - 1.0;
    }

    // The long-period terms of J3, on the nonsingular elements.
    const double e = osculating.eccentricity;
    // axnl and aynl are the eccentricity as a vector, along the node and across it. They stay well
    // defined near e = 0, where the perigee itself has no clear direction.
    const double axnl = e * std::cos(osculating.argPerigee);
    const double temp = 1.0 / (a * (1.0 - e * e));
    const double aynl = e * std::sin(osculating.argPerigee) + temp * aycof;
    const double xl = osculating.meanAnomaly + osculating.argPerigee + osculating.node + temp * xlcof * axnl;

    // Kepler's equation for the eccentric longitude, each correction held
    // within 0.95 radian; at most 10 passes, until a correction is below
    // 1e-12. The sine and cosine of each new value are turned on from the
    // last by the correction; those of the value the last pass started from
    // are used.
    const double u = lessWholeTurns(xl - osculating.node);
    double eo1 = u;
    SineCosine ofEo1 = sineCosineOf(eo1);
    for (int pass = 1;; ++pass) {
        double correction =
            (u - aynl * ofEo1.cosine + axnl * ofEo1.sine - eo1) / (1.0 - ofEo1.cosine * axnl - ofEo1.sine * aynl);
        // The divisor gets small near perigee of a very eccentric orbit, and a full Newton step
        // could then overshoot widely.
        if (std::fabs(correction) >= 0.95) correction = correction > 0.0 ? 0.95 : -0.95;
        // The test comes before the step is applied, so at most nine corrections are made. NaN
        // ends the loop as well.
        if (!(std::fabs(correction) >= 1.0e-12) || pass == 10) break;
        // Has to precede the update of eo1, since the turn starts from the old angle.
        ofEo1 = turnBy(ofEo1, eo1, correction);
        eo1 += correction;
    }
    const double sinEo1 = ofEo1.sine, cosEo1 = ofEo1.cosine;

    // The short-period terms.
    const double ecosE = axnl * cosEo1 + aynl * sinEo1;
    const double esinE = axnl * sinEo1 - aynl * cosEo1;
    const double el2 = axnl * axnl + aynl * aynl;
    const double pl = a * (1.0 - el2);
    // Happens when the J3 term has lifted the squared eccentricity el2 above 1. Checked ahead of
    // the square roots of pl and 1 - el2.
    if (pl < 0.0) return Error::SemiLatusRectumNegative;
    const double rl = a * (1.0 - ecosE);
    const double inverseRl = 1.0 / rl;
    const double rdotl = std::sqrt(a) * esinE * inverseRl;
    const double rvdotl = std::sqrt(pl) * inverseRl;
    const double betal = std::sqrt(1.0 - el2);
    const double t1 = esinE / (1.0 + betal);
    const double sinu = a * inverseRl * (sinEo1 - aynl - axnl * t1);
    const double cosu = a * inverseRl * (cosEo1 - axnl + aynl * t1);
    // The double angle comes from identities, without finding the angle itself.
    const double sin2u = (cosu + cosu) * sinu;
    const double cos2u = 1.0 - 2.0 * sinu * sinu;
    const double inversePl = 1.0 / pl;
    const double temp1 = 0.5 * kJ2 * inversePl;
    const double temp2 = temp1 * inversePl;

    const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
    const double suTurn = -0.25 * temp2 * x7thm1 * sin2u;
    const double nodeTurn = 1.5 * temp2 * cosI * sin2u;
    const double inclinationTurn = 1.5 * temp2 * cosI * sinI * cos2u;
    // Dividing by kXke takes the mean motion from radians per minute to the units of rdotl and
    // rvdotl.
    const double nTemp1 = n * temp1 * kInverseXke;
    const double mvt = rdotl - nTemp1 * x1mth2 * sin2u;
    const double rvdot = rvdotl + nTemp1 * (x1mth2 * cos2u + 1.5 * con41);
    // The radius is in Earth radii from the centre, so the surface here is a sphere, the same at
    // every latitude.
    if (mrt < 1.0) return Error::Decayed;

    // The orientation: u along the radius, v across it in the orbit plane.
    // The argument of latitude, node and inclination are the long-period ones
    // turned by their small short-period terms.
    const double uLength = std::sqrt(sinu * sinu + cosu * cosu);
    const double inverseULength = 1.0 / uLength;
    // The angle itself is not known without an arctangent, so turnBy gets 0.0 for it and is used
    // just for turns up to kSmallTurn; larger ones go through atan2, which needs no normalised
    // input.
    const SineCosine ofSu = std::fabs(suTurn) <= kSmallTurn && uLength > 0.0
                                ? turnBy({sinu * inverseULength, cosu * inverseULength}, 0.0, suTurn)
                                : sineCosineOf(std::atan2(sinu, cosu) + suTurn);
    const SineCosine ofNode = turnBy(sineCosineOf(osculating.node), osculating.node, nodeTurn);
    const SineCosine ofInc = turnBy({sinI, cosI}, osculating.inclination, inclinationTurn);
    const double sinSu = ofSu.sine, cosSu = ofSu.cosine;
    const double sinNode = ofNode.sine, cosNode = ofNode.cosine;
    const double sinInc = ofInc.sine, cosInc = ofInc.cosine;
    // With sinInc as third component, this is the direction in the orbit plane a quarter turn
    // ahead of the node. With node and inclination zero, uVec is (cosSu, sinSu, 0) and vVec is
    // (-sinSu, cosSu, 0).
    const double xmx = -sinNode * cosInc;
    const double xmy = cosNode * cosInc;
    const Vector3 uVec{xmx * sinSu + cosNode * cosSu, xmy * sinSu + sinNode * cosSu, sinInc * sinSu};
    const Vector3 vVec{xmx * cosSu - cosNode * sinSu, xmy * cosSu - sinNode * sinSu, sinInc * cosSu};
    const double rKm = mrt * kEarthRadiusKm;
    TemeState state;
    state.positionKm = {rKm * uVec.x, rKm * uVec.y, rKm * uVec.z};
    state.velocityKmPerS = {(mvt * uVec.x + rvdot * vVec.x) * kKmPerSecond,
                            (mvt * uVec.y + rvdot * vVec.y) * kKmPerSecond,
                            (mvt * uVec.z + rvdot * vVec.z) * kKmPerSecond};
    return state;
}

// Stops after secularAt, so no periodic terms are included and the Decayed check is not made. The
// result is in radians and radians per minute with Brouwer's mean motion, so it cannot go back
// into initialise as it stands, which takes degrees and Kozai's.
platform::ErrorOr<MeanState, Error> meanElementsAt(const Model& m, double t) {
    if (!(std::fabs(t) <= kLongestPropagationMinutes)) return Error::TimeOutOfRange;
    const auto secular = secularAt(m, t);
    if (secular.isError()) return secular.error();
    return secular->state;
}

}  // namespace kiertola::orbit::sgp4
