// The station file SIJAINTI.DTA: its six records, the places no station can
// have, and for every other record the station in working units, from
// which the look angles of a satellite are numbers.

#include <cmath>

#include "data/station.h"
#include "data/value_fault.h"
#include "orbit/look_angles.h"
#include "platform/files.h"
#include "support/fuzz_station.h"

using namespace kiertola;

namespace {

void checkStation(const data::StoredStation& stored) {
    const data::Station station = data::stationValues(stored);
    FUZZ_EXPECT(station.name.size() <= 13);
    FUZZ_EXPECT(std::isfinite(station.sinLat) && std::isfinite(station.cosLon));
    const orbit::StationVector origin = orbit::stationVector(station);
    FUZZ_EXPECT(std::isfinite(origin.stationX) && std::isfinite(origin.stationZ));
    // A satellite 7000 km from the Earth's centre above 0 N 0 E.
    const orbit::LookAngles look = orbit::lookAngles({7000, 0, 0}, origin, station);
    FUZZ_EXPECT(std::isfinite(look.rangeKm));
    FUZZ_EXPECT(look.elevationDeg >= -90 && look.elevationDeg <= 90);
    FUZZ_EXPECT(look.azimuthWhole >= 0 && look.azimuthWhole <= 360);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::putFile("SIJAINTI.DTA", fuzzing::bytesOf(data, size));
    const auto file = data::StationFile::open(platform::Files(fuzzing::dataDirectory()));
    if (file.isError()) return 0;
    for (std::size_t record = 0; record < data::kStationRecords; ++record) {
        const auto stored = file->station(record);
        if (stored.isError()) break;
        if (!data::recordInUse(*stored)) continue;
        if (const auto fault = data::stationFault(*stored)) {
            FUZZ_EXPECT(!data::faultText(static_cast<int>(record), *fault).empty());
            continue;
        }
        checkStation(*stored);
    }
    return 0;
}
