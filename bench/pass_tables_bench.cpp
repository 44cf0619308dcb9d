// kiertola-data passes for a full element file: ten days of tables for all
// 49 slots at a 1-minute step, seen from Helsinki, written into a data
// directory (the command as a station runs it daily, in-process); and the
// list of the same ten days; each with the station's model and with
// --orbit sgp4. The slots hold the ten real sets of November 2026, HEO-DEMO
// (up most of the day: a long table) and 38 more made from the real ones by
// turning their planes and anomalies, and RADAT.TLE their lines, so that
// under SGP4 every one of them is computed by SGP4 (HEO-DEMO by SDP4).

#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/numbers.h"
#include "kiertola-data/commands.h"
#include "support/amateur_satellites.h"
#include "support/data_files.h"
#include "support/fixtures.h"

namespace {

using namespace kiertola;

constexpr int kSlots = 49;

// An angle as the element lines write it: 8 columns, 4 decimals.
std::string angleField(double degrees) { return data::formatReal(degrees, 8, 4); }

struct FullElementFile {
    std::vector<testing::StoredElements> sets;
    std::vector<testing::StoredLines> lines;
};

FullElementFile fullElementFile() {
    FullElementFile file{testing::demoSatellites(), testing::demoLines()};
    const std::size_t real = file.sets.size();
    for (int slot = static_cast<int>(real); slot < kSlots; ++slot) {
        testing::StoredElements set = file.sets[static_cast<std::size_t>(slot) % real];
        testing::StoredLines lines = file.lines[static_cast<std::size_t>(slot) % real];
        set.name = lines.name = "SAT-" + std::to_string(slot);
        set.raan = std::round(std::fmod(set.raan + 37.0 * slot, 360.0) * 1e4) / 1e4;
        set.meanAnomaly = std::round(std::fmod(set.meanAnomaly + 71.0 * slot, 360.0) * 1e4) / 1e4;
        lines.line2 = testing::withTleField(testing::withTleField(lines.line2, 18, angleField(set.raan)), 44,
                                            angleField(set.meanAnomaly));
        file.sets.push_back(set);
        file.lines.push_back(lines);
    }
    return file;
}

class FullStation {
public:
    FullStation() {
        const FullElementFile file = fullElementFile();
        testing::writeElementFile(dir_, file.sets);
        testing::writeElementLines(dir_, file.lines);
        testing::writeStationFile(dir_, {{"Helsinki", 60.17, 24.94, 20}});
    }
    std::string run(const std::vector<std::string>& options) const {
        std::vector<std::string> arguments = {
            "passes", "--dir", dir_.path().string(), "--from", "2026-11-12", "--days", "10", "--step", "1"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::ostringstream out, err;
        // A note would be a satellite without usable lines: not all by SGP4.
        if (datatool::runKiertolaData(arguments, out, err) != 0 || !err.str().empty())
            throw std::runtime_error(err.str());
        return out.str();
    }

private:
    testing::TempDirectory dir_;
};

void tables(benchmark::State& state, const std::string& model) {
    const FullStation station;
    std::size_t reported = 0;
    for (auto _ : state) reported = station.run({"--force", "--orbit", model}).size();
    benchmark::DoNotOptimize(reported);
    state.counters["tables"] = kSlots;
}

void listed(benchmark::State& state, const std::string& model) {
    const FullStation station;
    std::size_t size = 0;
    for (auto _ : state) size = station.run({"--list", "--orbit", model}).size();
    benchmark::DoNotOptimize(size);
}

void tenDaysOfTablesForAll49Slots(benchmark::State& state) { tables(state, "kepler"); }
BENCHMARK(tenDaysOfTablesForAll49Slots)->Unit(benchmark::kMillisecond);

void tenDaysOfTablesForAll49SlotsSgp4(benchmark::State& state) { tables(state, "sgp4"); }
BENCHMARK(tenDaysOfTablesForAll49SlotsSgp4)->Unit(benchmark::kMillisecond);

void tenDaysOfPassesListed(benchmark::State& state) { listed(state, "kepler"); }
BENCHMARK(tenDaysOfPassesListed)->Unit(benchmark::kMillisecond);

void tenDaysOfPassesListedSgp4(benchmark::State& state) { listed(state, "sgp4"); }
BENCHMARK(tenDaysOfPassesListedSgp4)->Unit(benchmark::kMillisecond);

}  // namespace
