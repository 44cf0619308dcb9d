// kiertola-data's element sets: the reader of the two-line form, the import
// into the element file's slots, and that file as the station reads it:
// every slot written is listed under its name, and every set it lists is
// either taken or refused with its reason.

#include <cmath>

#include "data/tle_reader.h"
#include "kiertola-data/element_import.h"
#include "orbit/element_file.h"
#include "platform/cp437.h"
#include "support/fuzz_station.h"

using namespace kiertola;

namespace {

void checkSet(const data::TleElementSet& set) {
    FUZZ_EXPECT(set.meanMotion >= 0.1 && std::isfinite(set.meanMotion));
    FUZZ_EXPECT(set.eccentricity >= 0 && set.eccentricity < 1);
    for (const double angle : {set.inclination, set.raan, set.argPerigee, set.meanAnomaly})
        FUZZ_EXPECT(angle >= 0 && angle <= 360);
    FUZZ_EXPECT(std::isfinite(set.epochDay) && std::isfinite(set.meanMotionHalfChange));
    FUZZ_EXPECT(std::isfinite(set.bstar) && std::isfinite(set.meanMotionSixthSecond));
}

void readAsTheStation(const datatool::ElementImport& import) {
    fuzzing::putFile("RADAT.SAT", import.bytes);
    fuzzing::FuzzStation station;
    station.run([&](Tracker& t) {
        FUZZ_EXPECT(!orbit::readElementList(t));
        FUZZ_EXPECT(t.satellites.satCount == static_cast<int>(import.slots.size()));
        for (std::size_t slot = 0; slot < import.slots.size(); ++slot) {
            const std::string& listed = t.satellites.satList[slot + 1];
            FUZZ_EXPECT(listed == platform::toCp437(import.slots[slot].name));
            const auto load = orbit::readElements(t, listed);
            FUZZ_EXPECT(!load.isError() && *load != orbit::ElementLoad::NotHeld);
        }
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const data::TleReading reading = data::readTle(fuzzing::textOf(data, size));
    for (const auto& set : reading.sets) checkSet(set);
    for (const auto& problem : reading.problems) FUZZ_EXPECT(problem.line >= 1 && !problem.message.empty());
    try {
        const datatool::ElementImport import = datatool::importElements(reading.sets, {});
        FUZZ_EXPECT(import.bytes.size() == 49u * 78u);
        FUZZ_EXPECT(import.slots.size() == reading.sets.size());
        readAsTheStation(import);
    } catch (const datatool::ImportError& refused) {
        // More sets than slots, or a name the station cannot list: told.
        FUZZ_EXPECT(*refused.what() != '\0');
    }
    return 0;
}
