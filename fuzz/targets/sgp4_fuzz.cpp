// SGP4/SDP4 on any set the element-line reader takes (under the rules that
// take every orbit SGP4 may propagate): the model is made or refused with one
// of the revision's errors, and at times from an hour before the epoch to two
// years after it each propagation gives an error or a state of numbers
// outside the Earth, whose Earth-fixed form is numbers too.

#include <cmath>

#include "data/tle_reader.h"
#include "orbit/sgp4.h"
#include "orbit/wgs72.h"
#include "support/fuzz_station.h"

using namespace kiertola;

namespace {

constexpr double kMinutesPerDay = 1440;
constexpr double kTimes[] = {
    0, 1, -60, 90, 720, 1440, 10 * kMinutesPerDay, 365.25 * kMinutesPerDay, 730.5 * kMinutesPerDay};

bool finite(const orbit::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool isRevisionError(orbit::sgp4::Error error) {
    using orbit::sgp4::Error;
    return error == Error::MeanElementsOutOfRange || error == Error::MeanMotionNotPositive ||
           error == Error::PerturbedEccentricityOutOfRange || error == Error::SemiLatusRectumNegative ||
           error == Error::Decayed;
}

void propagateSet(const data::TleElementSet& set) {
    const auto model = orbit::sgp4::initialise(orbit::sgp4::meanElementsOf(set));
    if (model.isError()) {
        FUZZ_EXPECT(isRevisionError(model.error()));
        return;
    }
    for (const double minutes : kTimes) {
        const auto state = orbit::sgp4::propagate(*model, minutes);
        if (state.isError()) {
            FUZZ_EXPECT(isRevisionError(state.error()));
            continue;
        }
        FUZZ_EXPECT(finite(state->positionKm) && finite(state->velocityKmPerS));
        const orbit::Vector3& r = state->positionKm;
        FUZZ_EXPECT(std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z) >= orbit::sgp4::kEarthRadiusKm * (1 - 1e-12));
        const auto fixed = orbit::sgp4::temeToEarthFixed(*state, model->epochJulianDate + minutes / kMinutesPerDay);
        FUZZ_EXPECT(finite(fixed.positionKm) && finite(fixed.velocityKmPerS));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const data::TleReading reading = data::readTle(fuzzing::textOf(data, size), data::kFieldTleRules);
    for (const auto& set : reading.sets) propagateSet(set);
    return 0;
}
