// kiertola-data passes for a full element file: ten days of tables for all
// 49 slots at a 1-minute step, seen from Helsinki, written into a data
// directory (the command as a station runs it daily, in-process); and the
// list of the same ten days. The slots hold the ten real sets of November
// 2026, HEO-DEMO (up most of the day: a long table) and 38 more made from
// the real ones by turning their planes and anomalies.

#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kiertola-data/commands.h"
#include "support/amateur_satellites.h"
#include "support/data_files.h"
#include "support/fixtures.h"

namespace {

using namespace kiertola;

constexpr int kSlots = 49;

std::vector<testing::StoredElements> fullElementFile() {
    std::vector<testing::StoredElements> sets = testing::amateurSatellites2026();
    sets.push_back(testing::heoDemo());
    const std::size_t real = sets.size();
    for (int slot = static_cast<int>(real); slot < kSlots; ++slot) {
        testing::StoredElements set = sets[static_cast<std::size_t>(slot) % real];
        set.name = "SAT-" + std::to_string(slot);
        set.raan = std::fmod(set.raan + 37.0 * slot, 360.0);
        set.meanAnomaly = std::fmod(set.meanAnomaly + 71.0 * slot, 360.0);
        sets.push_back(set);
    }
    return sets;
}

class FullStation {
public:
    FullStation() {
        testing::writeElementFile(dir_, fullElementFile());
        testing::writeStationFile(dir_, {{"Helsinki", 60.17, 24.94, 20}});
    }
    std::string run(const std::vector<std::string>& options) const {
        std::vector<std::string> arguments = {
            "passes", "--dir", dir_.path().string(), "--from", "2026-11-12", "--days", "10", "--step", "1"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::ostringstream out, err;
        if (datatool::runKiertolaData(arguments, out, err) != 0) throw std::runtime_error(err.str());
        return out.str();
    }

private:
    testing::TempDirectory dir_;
};

void tenDaysOfTablesForAll49Slots(benchmark::State& state) {
    const FullStation station;
    std::size_t reported = 0;
    for (auto _ : state) reported = station.run({"--force"}).size();
    benchmark::DoNotOptimize(reported);
    state.counters["tables"] = kSlots;
}
BENCHMARK(tenDaysOfTablesForAll49Slots)->Unit(benchmark::kMillisecond);

void tenDaysOfPassesListed(benchmark::State& state) {
    const FullStation station;
    std::size_t listed = 0;
    for (auto _ : state) listed = station.run({"--list"}).size();
    benchmark::DoNotOptimize(listed);
}
BENCHMARK(tenDaysOfPassesListed)->Unit(benchmark::kMillisecond);

}  // namespace
