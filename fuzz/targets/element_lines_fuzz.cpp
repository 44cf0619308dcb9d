// The element lines file RADAT.TLE under --orbit sgp4. The element file
// beside it is made from the same input's sets as the import would make it
// (or holds the ISS alone where the import refuses them), so the slots' lines
// agree, differ in name or epoch, are damaged or missing. Each entry is one
// slot with a set or its problem; every listed satellite is taken with SGP4
// or with the station's model and a reason whose text fits its row; with
// SGP4 each step over a day has a position of numbers, a phase and an orbit
// number, or the error SGP4 gives there, whose text fits its row.

#include <cmath>
#include <string>
#include <vector>

#include "core/loaders.h"
#include "core/orbit_model_texts.h"
#include "data/element_lines.h"
#include "data/record_layouts.h"
#include "data/station.h"
#include "data/tle_reader.h"
#include "kiertola-data/element_import.h"
#include "orbit/clock_reading.h"
#include "orbit/orbit_model.h"
#include "orbit/propagation.h"
#include "support/fuzz_station.h"
#include "support/orbit_following.h"

using namespace kiertola;

namespace {

constexpr const char* kIss =
    "ISS\n"
    "1 25544U 98067A   26315.85209533  .00008096  00000+0  15318-3 0  9995\n"
    "2 25544  51.6324 289.3631 0007313  15.2015 344.9192 15.49321770594642\n";

std::vector<std::uint8_t> elementFileFor(const data::ElementLines& lines) {
    std::vector<data::TleElementSet> sets;
    for (const data::SlotLines& slot : lines.slots) {
        if (!slot.set || slot.set->meanMotion < data::kStationTleRules.slowestMeanMotion) continue;
        sets.push_back(*slot.set);
        sets.back().name = slot.name;
    }
    try {
        if (!sets.empty()) return datatool::importElements(sets, {}).bytes;
    } catch (const datatool::ImportError&) {
    }
    return datatool::importElements(data::readTle(kIss).sets, {}).bytes;
}

void checkEntries(const data::ElementLines& lines) {
    FUZZ_EXPECT(lines.slots.size() <= data::kElementLayout.recordsExpected);
    for (const data::SlotLines& slot : lines.slots) FUZZ_EXPECT(slot.set.has_value() != slot.problem.has_value());
}

// SGP4's phase and orbit number, and what a step without a position says.
void checkSgp4Step(const Tracker& t) {
    FUZZ_EXPECT(std::isfinite(t.orbit.earthFixed.x) && std::isfinite(t.orbit.earthFixed.y) &&
                std::isfinite(t.orbit.earthFixed.z));
    FUZZ_EXPECT(t.orbit.phase256 >= 0 && t.orbit.phase256 <= 256);
    FUZZ_EXPECT(std::isfinite(t.orbit.orbitNumber));
    FUZZ_EXPECT(std::isfinite(t.orbit.satHeightKm));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const data::ElementLines lines = data::elementLinesOf(fuzzing::textOf(data, size));
    checkEntries(lines);
    fuzzing::putFile("RADAT.TLE", fuzzing::bytesOf(data, size));
    fuzzing::putFile("RADAT.SAT", elementFileFor(lines));
    fuzzing::FuzzStation station;
    station.run([](Tracker& t) {
        orbit::readDate(t);
        orbit::siderealAtYearStart(t);
        orbit::setOrbitModel(t, orbit::OrbitModel::Sgp4);
        data::takeStation(t, {"Helsinki", 60.17, 24.94, 20});
        core::checkElementFile(t);
        for (int n = 1; n <= t.satellites.satCount; ++n) {
            t.choice.currentSatellite = t.satellites.satList[static_cast<std::size_t>(n)];
            if (!core::loadElements(t, t.choice.currentSatellite)) continue;
            FUZZ_EXPECT(t.orbitModel.sgp4.has_value() != t.orbitModel.fallback.has_value());
            if (t.orbitModel.fallback) {
                const std::string text = core::modelFallbackLines(t);
                const auto end = text.find('\n');
                FUZZ_EXPECT(end != std::string::npos && end <= 80 && text.size() - end - 1 <= 80);
                continue;
            }
            fuzzing::followForADay(t, checkSgp4Step);
            FUZZ_EXPECT(core::modelFailureLine(t).size() <= 80);
        }
    });
    return 0;
}
