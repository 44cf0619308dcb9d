// The prediction of the next pass, as the cycle's search steps make it (orbit,
// look angles, calendar, the search preamble and trials, and the ground track
// on the map), for every satellite of the demo element file from one fixed
// instant: 12 November 2026, 10:00 UTC, seen from Helsinki. JUGNU never rises
// there: its search runs its whole window of 4 days before it gives up.
// bench/compare_pass_prediction.sh runs the same prediction through skyfield's
// find_events (SGP4) in the same run. The same prediction with --orbit sgp4
// (the sets' lines in RADAT.TLE) is to take at most 3 times the station
// model's.

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "core/loaders.h"
#include "map/world_map.h"
#include "orbit/orbit_model.h"
#include "support/amateur_satellites.h"
#include "support/headless_station.h"
#include "support/next_pass.h"
#include "tracker/tracker.h"

namespace {

using namespace kiertola;

constexpr double kStart = 316 + 10.0 / 24;  // day number

// A tracker after start-up with the map built, the satellites' sets in
// RADAT.SAT and, for SGP4, their lines in RADAT.TLE.
class Station {
public:
    explicit Station(orbit::OrbitModel model = orbit::OrbitModel::Station) : station_(settingsFor(model)) {
        orbit::setOrbitModel(station_.tracker(), model);
        map::buildMap(station_.tracker());
    }
    Tracker& tracker() { return station_.tracker(); }

private:
    static testing::HeadlessStation::Settings settingsFor(orbit::OrbitModel model) {
        testing::HeadlessStation::Settings settings;
        if (model == orbit::OrbitModel::Sgp4)
            settings.moreData = [](const testing::TempDirectory& data) {
                testing::writeElementLines(data, testing::amateurLines2026());
            };
        return settings;
    }
    testing::HeadlessStation station_;
};

testing::NextPass nextPassOf(Tracker& tracker, const std::string& name) {
    tracker.choice.currentSatellite = tracker.choice.firstSatellite = name;
    if (!core::loadElements(tracker, name)) throw std::runtime_error("refused " + name);
    testing::startAt(tracker, kStart);
    return testing::searchNextPass(tracker);
}

// All ten next passes, one after another: the figure to compare. With SGP4
// chosen the same search steps get their positions from SGP4/SDP4.
void nextPasses(benchmark::State& state, orbit::OrbitModel model) {
    Station station(model);
    Tracker& tracker = station.tracker();
    int steps = 0;
    for (auto _ : state) {
        steps = 0;
        for (const testing::StoredElements& satellite : testing::amateurSatellites2026()) {
            const testing::NextPass pass = nextPassOf(tracker, satellite.name);
            if (pass.sgp4Error) throw std::runtime_error("SGP4 lost " + satellite.name);
            benchmark::DoNotOptimize(pass.aosTime);
            steps += pass.steps;
        }
    }
    state.counters["trial_steps"] = steps;
    state.counters["ns_per_step"] =
        benchmark::Counter(static_cast<double>(steps) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void nextPassesOfAllDemoSatellites(benchmark::State& state) { nextPasses(state, orbit::OrbitModel::Station); }
BENCHMARK(nextPassesOfAllDemoSatellites)->Unit(benchmark::kMillisecond);
void nextPassesOfAllDemoSatellitesWithSgp4(benchmark::State& state) { nextPasses(state, orbit::OrbitModel::Sgp4); }
BENCHMARK(nextPassesOfAllDemoSatellitesWithSgp4)->Unit(benchmark::kMillisecond);

// The nine that have a pass within the window, without JUGNU's 4 days.
void nextPassesOfTheNineThatRise(benchmark::State& state) {
    Station station;
    Tracker& tracker = station.tracker();
    for (auto _ : state) {
        for (const testing::StoredElements& satellite : testing::amateurSatellites2026()) {
            if (satellite.name == "JUGNU") continue;
            benchmark::DoNotOptimize(nextPassOf(tracker, satellite.name).aosTime);
        }
    }
}
BENCHMARK(nextPassesOfTheNineThatRise)->Unit(benchmark::kMillisecond);

}  // namespace
