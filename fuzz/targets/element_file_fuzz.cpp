// The element file RADAT.SAT: the census of start-up, its list on the
// screen and the file names made from its names, and the load of each
// listed satellite. A set that is taken describes an orbit the station can
// follow (a perigee above the ground, an apogee within reach), and the
// positions and look angles computed from it over the next day are numbers.

#include <cmath>

#include "core/keyboard_choice.h"
#include "data/file_names.h"
#include "data/next_satellite_file.h"
#include "data/numbers.h"
#include "data/station.h"
#include "data/station_constants.h"
#include "orbit/clock_reading.h"
#include "orbit/element_file.h"
#include "orbit/propagation.h"
#include "platform/files.h"
#include "support/fuzz_station.h"
#include "support/orbit_following.h"

using namespace kiertola;

namespace {

void checkTakenSet(const orbit::ElementSet& set) {
    FUZZ_EXPECT(set.eccentricity >= 0 && set.eccentricity < 1);
    FUZZ_EXPECT(set.semiMajorAxis * (1 - set.eccentricity) >= data::kEarthRadiusKm);
    FUZZ_EXPECT(set.semiMajorAxis * (1 + set.eccentricity) <= orbit::kFarthestApogeeKm);
    FUZZ_EXPECT(std::isfinite(set.meanMotion) && set.meanMotion > 0);
}

// Every listed satellite stands in its place of the list shown before the
// map, four to a row from row 5, each entry 19 columns: whatever a name
// holds, it moves no later entry. A file name made from it is one plain file.
void checkListedNames(Tracker& t) {
    constexpr int kFirstRow = 5;
    constexpr int kEntriesPerRow = 4;
    constexpr int kEntryColumns = 19;
    constexpr int kNameColumns = 14;
    t.pc.video.setTextMode();
    t.map.mapShown = false;
    t.messageRows = {kFirstRow, kFirstRow + 1, kFirstRow + 2};
    t.choice.listFirst = 1;
    core::listSatellites(t);
    for (int n = 1; n <= t.satellites.satCount; ++n) {
        const int row = kFirstRow + (n - 1) / kEntriesPerRow;
        const int column = kEntryColumns * ((n - 1) % kEntriesPerRow) + kNameColumns + 1;
        std::string marker;
        for (int k = 0; k < 5; ++k) marker += static_cast<char>(t.pc.video.cell(column + k, row).character);
        FUZZ_EXPECT(marker == " * " + data::formatInteger(n, 2));
        const std::string fileName = data::nextSatelliteFileName(t.satellites.satList[static_cast<std::size_t>(n)]);
        FUZZ_EXPECT(platform::Files::isPlainName(fileName));
        FUZZ_EXPECT(data::fileNameFor(fileName, "") == fileName);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::putFile("RADAT.SAT", fuzzing::bytesOf(data, size));
    fuzzing::FuzzStation station;
    station.run([](Tracker& t) {
        orbit::readDate(t);
        orbit::siderealAtYearStart(t);
        data::takeStation(t, {"Helsinki", 60.17, 24.94, 20});
        if (orbit::readElementList(t)) return;
        FUZZ_EXPECT(t.satellites.satCount >= 0 && t.satellites.satCount <= orbit::kElementSlots);
        checkListedNames(t);
        // A name no slot can hold (longer than any name stored) takes nothing.
        const auto unheld = orbit::readElements(t, "no such satellite name");
        FUZZ_EXPECT(!unheld.isError() && *unheld == orbit::ElementLoad::NotHeld);
        std::vector<std::string> names;
        for (int n = 1; n <= t.satellites.satCount; ++n)
            names.push_back(t.satellites.satList[static_cast<std::size_t>(n)]);
        for (const std::string& name : names) {
            const auto load = orbit::readElements(t, name);
            FUZZ_EXPECT(!load.isError());  // the census read the same file
            FUZZ_EXPECT(*load != orbit::ElementLoad::NotHeld);  // every listed name is held
            if (*load == orbit::ElementLoad::Refused) {
                FUZZ_EXPECT(t.satellites.lastRefusal.has_value());
                continue;
            }
            checkTakenSet(t.elements);
            fuzzing::followForADay(t);
        }
    });
    return 0;
}
