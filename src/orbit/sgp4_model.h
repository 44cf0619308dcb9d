#pragma once
// SGP4/SDP4, the analytic theory element sets are made for: Hoots and
// Roehrich, Spacetrack Report No. 3 (1980), as revised by Vallado, Crawford,
// Hujsak and Kelso, "Revisiting Spacetrack Report #3" (2006), in its
// improved mode (the sidereal time of the epoch by the IAU 1982 formula, the
// node of the nonsingular lunar-solar terms left where atan2 puts it), with
// the WGS-72 Earth. Orbits with a period below 225 minutes are SGP4's
// near-Earth theory (with the simpler drag terms for perigees below 220 km),
// the others SDP4's deep-space one (sgp4_deep_space.h).
//
// Pure numbers: a set in, a state or the reason there is none out.

#include "orbit/sgp4_deep_space.h"
#include "orbit/sgp4_elements.h"
#include "orbit/sgp4_error.h"
#include "orbit/teme.h"
#include "platform/error_or.h"

namespace kiertola::orbit::sgp4 {

// The constants of one set, computed once by initialise. Angles in radians,
// times in minutes, lengths in Earth radii.
struct Model {
    MeanElements elements;
    double epochJulianDate = 0;  // UT
    double epochGmst = 0;        // radians

    MeanState epoch;  // the elements at the epoch; the mean motion recovered from the set's (Brouwer's)
    double bstar = 0;
    double semiMajorAxis = 0;  // at the epoch

    // The secular rates of gravity, and drag's change of the node.
    double meanAnomalyRate = 0, argPerigeeRate = 0, nodeRate = 0;
    double nodeDrag = 0;  // times t^2

    // Drag.
    bool simplifiedDrag = false;  // perigee below 220 km, or deep space: the terms after c1 and c4 left out
    double c1 = 0, c4 = 0, c5 = 0;
    double d2 = 0, d3 = 0, d4 = 0;
    double t2cof = 0, t3cof = 0, t4cof = 0, t5cof = 0;
    double argPerigeeDrag = 0, meanAnomalyDrag = 0;  // omgcof, xmcof
    double eta = 0;
    double delmo = 0;           // (1 + eta cos M0)^3
    double sinMeanAnomaly = 0;  // of M0

    // The long-period terms of J3 (near Earth; deep space forms them from the
    // perturbed inclination at each time).
    double aycof = 0, xlcof = 0;

    // The short-period terms' functions of the inclination.
    double cosInclination = 0, sinInclination = 0;
    double con41 = 0, x1mth2 = 0, x7thm1 = 0;

    bool deepSpace = false;
    DeepSpace deep;
};

// The set's model, or why it cannot be propagated: mean elements out of
// range (an eccentricity outside 0 to 1, a value not finite), a mean motion
// not positive, or a set that fails at its own epoch (the errors of
// propagate at time 0).
platform::ErrorOr<Model, Error> initialise(const MeanElements& elements);

// Position (km) and velocity (km/s) in TEME at minutes from the epoch
// (negative before it), or the error the revision gives there. For a set
// that is in resonance the integration goes on from where the last call got
// to (sgp4_deep_space.h): calls with the same model are not to run at the
// same time from several threads.
platform::ErrorOr<TemeState, Error> propagate(const Model& model, double minutesSinceEpoch);

// The mean elements at minutes from the epoch, as propagate carries them
// before the periodic terms: after gravity's secular rates, drag and, in deep
// space, the Moon's and the Sun's secular terms and the resonances. Node,
// perigee and mean anomaly are reduced to within a revolution either side of
// 0 (as fmod leaves them); the mean motion is the one drag has changed. The
// errors are propagate's of the mean elements at that time.
platform::ErrorOr<MeanState, Error> meanElementsAt(const Model& model, double minutesSinceEpoch);

}  // namespace kiertola::orbit::sgp4
