// The prediction of the next pass, as the cycle's search steps make it (orbit,
// look angles, calendar, the search preamble and trials, and the ground track
// on the map), for every satellite of the demo element file from one fixed
// instant: 12 November 2026, 10:00 UTC, seen from Helsinki. JUGNU never rises
// there: its search runs its whole window of 4 days before it gives up.
// bench/compare_pass_prediction.sh runs the same prediction through skyfield's
// find_events (SGP4) in the same run.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "core/command_line.h"
#include "core/loaders.h"
#include "core/station_choice.h"
#include "data/config.h"
#include "frontends/headless/headless_host.h"
#include "map/world_map.h"
#include "orbit/clock_reading.h"
#include "orbit/propagation.h"
#include "platform/pc.h"
#include "support/config_fixture.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "support/next_pass.h"
#include "support/amateur_satellites.h"
#include "tracker/tracker.h"

namespace {

using namespace kiertola;

constexpr double kStart = 316 + 10.0 / 24;  // day number

// A tracker after start-up with the map built, the satellites' sets in RADAT.SAT.
class Station {
public:
    Station() {
        testing::writeConfig(data_);
        testing::writeElementFile(data_, testing::amateurSatellites2026());
        testing::writeStationFile(data_, {{"Helsinki", 60.17, 24.94, 20}});
        testing::writeModeFile(data_, true);
        data_.write("KARPISTE.DTA", testing::smallMap());
        frontends::headless::HeadlessOptions options;
        options.start = *frontends::headless::parseClock("2026-11-12T12:00:00");
        host_ = std::make_unique<frontends::headless::HeadlessHost>(options);
        pc_ = std::make_unique<platform::Pc>(*host_, data_.path());
        host_->attach(*pc_);
        tracker_ = std::make_unique<Tracker>(*pc_, std::vector<std::string>{"k"});
        Tracker& t = *tracker_;
        t.startup.startMode = core::startModeOf(t.parameters.front());
        data::loadConfig(t);
        orbit::readDate(t);
        orbit::siderealAtYearStart(t);
        core::checkElementFile(t);
        core::chooseStation(t);
        map::computeProjection(t);
        pc_->video.setDirectVideo(false);
        map::buildMap(t);
    }
    Tracker& tracker() { return *tracker_; }

private:
    testing::TempDirectory data_;
    std::unique_ptr<frontends::headless::HeadlessHost> host_;
    std::unique_ptr<platform::Pc> pc_;
    std::unique_ptr<Tracker> tracker_;
};

testing::NextPass nextPassOf(Tracker& tracker, const std::string& name) {
    tracker.choice.currentSatellite = tracker.choice.firstSatellite = name;
    if (!core::loadElements(tracker, name)) throw std::runtime_error("refused " + name);
    testing::startAt(tracker, kStart);
    return testing::searchNextPass(tracker);
}

// All ten next passes, one after another: the figure to compare.
void nextPassesOfAllDemoSatellites(benchmark::State& state) {
    Station station;
    Tracker& tracker = station.tracker();
    int steps = 0;
    for (auto _ : state) {
        steps = 0;
        for (const testing::StoredElements& satellite : testing::amateurSatellites2026()) {
            const testing::NextPass pass = nextPassOf(tracker, satellite.name);
            benchmark::DoNotOptimize(pass.aosTime);
            steps += pass.steps;
        }
    }
    state.counters["trial_steps"] = steps;
    state.counters["ns_per_step"] =
        benchmark::Counter(static_cast<double>(steps) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(nextPassesOfAllDemoSatellites)->Unit(benchmark::kMillisecond);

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
