// One tracking computation: the per-step orbit (revolutions, the refresh when
// a new revolution begins, Kepler's equation, the Earth-fixed position) and
// the look angles, at successive times one second apart, as the main cycle
// and the pass search run them. The node and perigee refresh comes once per
// revolution, about every 5600 steps here, so its cost is in the average.
// The same step through SGP4/SDP4 (propagate, TEME to the Earth-fixed frame,
// the look angles) on the ISS's element set and on a Molniya's.
// bench/compare_orbit_step.sh runs the same work through SGP4 (satellite.js).

#include <benchmark/benchmark.h>

#include <cmath>

#include "data/tle_reader.h"
#include "frontends/headless/headless_host.h"
#include "orbit/look_angles.h"
#include "orbit/propagation.h"
#include "orbit/sgp4.h"
#include "platform/pc.h"
#include "tracker/tracker.h"

namespace {

using namespace kiertola;

constexpr double kDegree = 1 / 57.295779;

struct Elements {
    double epochDay, inclination, raan, eccentricity, argPerigee, meanAnomaly, meanMotion, decay, epochRev;
};

// ISS (ZARYA) and a Molniya-like orbit (e = 0.7, where Kepler's equation
// takes more passes), as the element file would hold them.
constexpr Elements kIss = {315.85209533, 51.6324, 289.3631, 0.0007313, 15.2015, 344.9192, 15.49321770, 0.00016192, 59464};
constexpr Elements kMolniya = {315.5, 63.4, 120.0, 0.7, 270.0, 10.0, 2.00563, 0, 5000};

// The station in Finland, 60.2 N 24.9 E, 30 m.
data::Station helsinki() {
    data::Station station;
    station.latitudeRad = 60.2 * kDegree;
    station.longitudeRad = 24.9 * kDegree;
    station.heightKm = 0.03;
    station.sinLat = std::sin(station.latitudeRad);
    station.cosLat = std::cos(station.latitudeRad);
    station.sinLon = std::sin(station.longitudeRad);
    station.cosLon = std::cos(station.longitudeRad);
    return station;
}

void orbitStep(benchmark::State& state, const Elements& stored) {
    frontends::headless::HeadlessHost host({});
    platform::Pc pc(host);
    host.attach(pc);
    Tracker tracker(pc, {});
    tracker.station = helsinki();
    tracker.clock.fourDigitYear = 2026;
    orbit::siderealAtYearStart(tracker);
    orbit::ElementSet& e = tracker.elements;
    e.epochYear = 26;
    e.epochDay = stored.epochDay;
    e.inclination = stored.inclination * kDegree;
    e.raan = stored.raan * kDegree;
    e.eccentricity = stored.eccentricity;
    e.argPerigee = stored.argPerigee * kDegree;
    e.meanAnomaly = stored.meanAnomaly;
    e.meanMotion = stored.meanMotion;
    e.decay = stored.decay;
    e.epochRev = stored.epochRev;
    e.semiMajorAxis = std::cbrt(7.5369793e13 / (e.meanMotion * e.meanMotion));
    tracker.time.computeTime = e.epochDay;
    orbit::startPropagation(tracker);

    constexpr double kSecond = 1.0 / 86400;
    double dayNumber = e.epochDay;
    for (auto _ : state) {
        tracker.time.computeTime = dayNumber;
        orbit::advanceOrbit(tracker);
        orbit::lookAngles(tracker);
        benchmark::DoNotOptimize(tracker.look.azimuthRad);
        benchmark::DoNotOptimize(tracker.look.elevationDeg);
        dayNumber += kSecond;
        // Within the day after the epoch, as in a real run.
        if (dayNumber > e.epochDay + 1) dayNumber = e.epochDay;
    }
    state.SetItemsProcessed(state.iterations());
}

void orbitStepIss(benchmark::State& state) { orbitStep(state, kIss); }
void orbitStepMolniya(benchmark::State& state) { orbitStep(state, kMolniya); }
BENCHMARK(orbitStepIss);
BENCHMARK(orbitStepMolniya);

// The ISS's set of orbit_step_satellitejs.mjs, and MOLNIYA 2-14 (SDP4, in the
// half-day resonance).
constexpr const char* kIssLines =
    "1 25544U 98067A   26315.85209533  .00008096  00000+0  15318-3 0  9995\n"
    "2 25544  51.6324 289.3631 0007313  15.2015 344.9192 15.49321770594642\n";
constexpr const char* kMolniyaLines =
    "1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813\n"
    "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656\n";

void sgp4Step(benchmark::State& state, const char* lines) {
    const data::TleReading reading = data::readTle(lines);
    if (reading.sets.size() != 1) return state.SkipWithError("the set is not read");
    const auto model = orbit::sgp4::initialise(orbit::sgp4::meanElementsOf(reading.sets[0]));
    if (model.isError()) return state.SkipWithError("SGP4 refuses the set");
    const data::Station station = helsinki();
    const orbit::StationVector origin = orbit::stationVector(station);
    constexpr double kMinutesPerDay = 1440;
    double minutes = 0;
    for (auto _ : state) {
        const auto teme = orbit::sgp4::propagate(*model, minutes);
        if (teme.isError()) return state.SkipWithError("SGP4 gives an error");
        const orbit::sgp4::EarthFixedState fixed =
            orbit::sgp4::temeToEarthFixed(*teme, model->epochJulianDate + minutes / kMinutesPerDay);
        const orbit::LookAngles look = orbit::lookAngles(fixed.positionKm, origin, station);
        benchmark::DoNotOptimize(look.azimuthRad);
        benchmark::DoNotOptimize(look.elevationDeg);
        minutes += 1.0 / 60;
        // Within the day after the epoch, as in a real run.
        if (minutes > kMinutesPerDay) minutes = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void sgp4StepIss(benchmark::State& state) { sgp4Step(state, kIssLines); }
void sgp4StepMolniya(benchmark::State& state) { sgp4Step(state, kMolniyaLines); }
BENCHMARK(sgp4StepIss);
BENCHMARK(sgp4StepMolniya);

// The look angles alone, the pure computation under the tracker's step, from
// Helsinki to positions along a circle 1000 km up.
void lookAnglesOnly(benchmark::State& state) {
    const data::Station station = helsinki();
    const orbit::StationVector origin = orbit::stationVector(station);
    double angle = 0;
    for (auto _ : state) {
        const orbit::Vector3 position = {7378 * std::cos(angle), 7378 * std::sin(angle), 3000};
        const orbit::LookAngles look = orbit::lookAngles(position, origin, station);
        benchmark::DoNotOptimize(look.azimuthRad);
        benchmark::DoNotOptimize(look.elevationDeg);
        angle += 0.001;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(lookAnglesOnly);

}  // namespace
