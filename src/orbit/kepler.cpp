#include "orbit/kepler.h"

#include <cmath>

namespace kiertola::orbit {

namespace {

constexpr double kTolerance = 0.000001;  // radians of mean anomaly
constexpr int kHalvingLimit = 200;       // a double interval is down to one ulp long before this
// Up to e = 0.99 the last correction stays below 1e-4 radians.
constexpr double kLargestSafeCorrection = 1e-4;
double residual(double eccAnomaly, double meanAnomaly, double eccentricity) {
    return eccAnomaly - eccentricity * std::sin(eccAnomaly) - meanAnomaly;
}

// The residual grows with E (its slope 1 - e cos E is positive for e < 1)
// and changes sign between M - e and M + e.
double byHalving(double meanAnomaly, double eccentricity) {
    double low = meanAnomaly - eccentricity;
    double high = meanAnomaly + eccentricity;
    double middle = meanAnomaly;
    for (int halving = 0; halving < kHalvingLimit; ++halving) {
        middle = 0.5 * (low + high);
        const double f = residual(middle, meanAnomaly, eccentricity);
        if (std::fabs(f) < kTolerance * 1e-3 || middle == low || middle == high) break;
        if (f < 0)
            low = middle;
        else
            high = middle;
    }
    return middle;
}

}  // namespace

KeplerSolution solveKepler(double meanAnomaly, double eccentricity) {
    return solveKepler(meanAnomaly, eccentricity, sineCosineOf(meanAnomaly));
}

KeplerSolution solveKepler(double meanAnomaly, double eccentricity, const SineCosine& ofMean) {
    const double e = eccentricity;
    KeplerSolution solution;
    const double sinTwiceMean = 2 * ofMean.sine * ofMean.cosine;
    double eccAnomaly = e * ofMean.sine + meanAnomaly + (e * e * 0.5) * sinTwiceMean;
    SineCosine ofEcc = turnBy(ofMean, meanAnomaly, eccAnomaly - meanAnomaly);
    for (;;) {
        const double f = eccAnomaly - e * ofEcc.sine - meanAnomaly;
        const double slope = 1 - e * ofEcc.cosine;
        const double correction = f / slope;
        ofEcc = turnBy(ofEcc, eccAnomaly, -correction);
        eccAnomaly -= correction;
        ++solution.passes;
        if (std::fabs(f) < kTolerance) {
            // Near perigee of an almost parabolic orbit the slope nearly
            // vanishes and the last correction can throw E far off.
            if (std::fabs(correction) > kLargestSafeCorrection &&
                !(std::fabs(residual(eccAnomaly, meanAnomaly, e)) < kTolerance))
                break;
            solution.eccAnomaly = eccAnomaly;
            solution.sinE = ofEcc.sine;
            solution.cosE = ofEcc.cosine;
            return solution;
        }
        if (solution.passes >= kKeplerPassLimit) break;
    }
    solution.eccAnomaly = byHalving(meanAnomaly, e);
    solution.sinE = std::sin(solution.eccAnomaly);
    solution.cosE = std::cos(solution.eccAnomaly);
    solution.bisected = true;
    return solution;
}

}  // namespace kiertola::orbit
