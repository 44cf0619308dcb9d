/*
 * Drives the loaded satellite through eight orbit steps and aborts, through FUZZ_EXPECT, at the
 * first result that breaks its bounds.
 */
#include "support/orbit_following.h"

#include <cmath>

#include "orbit/clock_reading.h"
#include "orbit/look_angles.h"
#include "orbit/orbit_model.h"
#include "orbit/propagation.h"
#include "support/fuzz_station.h"

namespace kiertola::fuzzing {

namespace {
constexpr int kSteps = 8;
// 3.12 hours; the first step is at offset 0, so the last one computed lies 7 * 0.13 = 0.91 day on.
constexpr double kStepDays = 0.13;
}  // namespace

void followForADay(Tracker& t, const std::function<void(const Tracker&)>& alsoCheck) {
    if (!orbit::setUpComputeTime(t)) return;  // a clock before the epoch stops the program
    orbit::startPropagation(t);
    for (int step = 0; step < kSteps; ++step) {
        orbit::advanceOrbit(t);
        orbit::lookAngles(t);
        orbit::subSatellitePoint(t);
        // A failure skips only this step's checks: the time still moves on and later steps are
        // tried.
        if (!orbit::sgp4Failure(t)) {
            FUZZ_EXPECT(std::isfinite(t.look.rangeKm));
            // NaN fails both comparisons, so no isfinite is needed here.
            FUZZ_EXPECT(t.look.elevationDeg >= -90 && t.look.elevationDeg <= 90);
            FUZZ_EXPECT(t.look.azimuthWhole >= 0 && t.look.azimuthWhole <= 360);
            FUZZ_EXPECT(std::isfinite(t.subSatellite.subSatLat) && std::isfinite(t.subSatellite.subSatLon));
            if (alsoCheck) alsoCheck(t);
        }
        t.time.computeTime += kStepDays;
    }
}

}  // namespace kiertola::fuzzing
