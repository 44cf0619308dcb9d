#pragma once
// The seam between the two orbit models. For each satellite set up, orbit/
// decides which model gives its position at a time: SGP4/SDP4 when the
// operator chose it and RADAT.TLE holds lines whose name and epoch agree with
// the satellite's slot of RADAT.SAT, the station's own model otherwise.
// advanceOrbit (propagation.h) then fills the orbit state from that model,
// and everything after it (look angles, the pass search, the map, antenna,
// radio) reads the same records whichever it was.
//
// Under SGP4 the phase (256ths) and the orbit number are counted as the
// station's model counts them, from the epoch's revolution number and the
// mean anomaly, but with SGP4's mean anomaly at the time (its secular terms
// of gravity, drag, the Moon and Sun and the resonances), so a phase
// schedule follows the satellite SGP4 shows. Frames: TEME for the celestial
// position, Earth-fixed turned from it by the Greenwich mean sidereal time;
// UT is taken as UT1. Kilometres, radians, day numbers.

#include <optional>

#include "data/element_lines.h"
#include "orbit/element_state.h"
#include "orbit/orbit_model_state.h"
#include "orbit/orbit_state.h"
#include "platform/error_or.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::orbit {

// ---- pure: no Tracker ----

// The lines of a slot agree with its record when the name is the slot's
// (trailing blanks aside) and the epoch the same year and day, within half
// the last digit of the lines' epoch day.
inline constexpr double kSameEpochDays = 0.5e-8;

// The SGP4 orbit of the set in a slot of the element file, from the slot's
// entry of RADAT.TLE (as readElementLines gave it), or why the station's
// model computes the satellite: no file, no entry, damaged lines, another
// name or epoch, or values SGP4 refuses.
platform::ErrorOr<Sgp4Orbit, ModelFallback> sgp4OrbitFor(const ElementSet& slotSet, int slot,
                                                         const data::FileResult<data::ElementLines>& lines);

// Where SGP4 puts the satellite at a day number of its element set's year.
struct ModelPosition {
    Vector3 celestialKm;     // TEME
    Vector3 earthFixedKm;    // x towards longitude 0, y towards 90 E
    double siderealAngle = 0;  // Greenwich mean sidereal time, radians
    double revolutions = 0;    // the epoch's revolution number and SGP4's mean anomaly, in revolutions
    sgp4::MeanState mean;      // the mean elements at the time
};
platform::ErrorOr<ModelPosition, sgp4::Error> sgp4PositionAt(const Sgp4Orbit& orbit, double dayNumber);

// ---- on the tracker ----

// The operator's choice, once at start (app/).
void setOrbitModel(Tracker& tracker, OrbitModel model);

// After the satellite's element set is taken (core's loadElements): under
// SGP4, its lines from RADAT.TLE for the slot loaded, or the reason in
// OrbitModelState::fallback; under the station's model nothing is read.
void chooseSatelliteModel(Tracker& tracker);

// advanceOrbit's step while the satellite followed has SGP4 lines: the orbit
// state at computeTime, or, when SGP4 gives no position there (a satellite
// that has decayed, elements that have left their range), the state as it
// was and the error in OrbitModelState::failure.
void sgp4Step(Tracker& tracker);

// The error of the last step that had no position.
std::optional<sgp4::Error> sgp4Failure(const Tracker& tracker);

}  // namespace kiertola::orbit
