// The map point file KARPISTE.DTA: its runs of land, shifted for stations
// east and west, and the world map drawn from them for Helsinki.

#include "data/station.h"
#include "map/map_file.h"
#include "map/map_geometry.h"
#include "map/world_map.h"
#include "platform/files.h"
#include "support/fuzz_station.h"

using namespace kiertola;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::putFile(map::kMapFileName, fuzzing::bytesOf(data, size));
    const platform::Files files(fuzzing::dataDirectory());
    for (const int shift : {0, -40, 240, -287, 288}) {
        const auto spans = map::readMapSpans(files, shift);
        FUZZ_EXPECT(!spans.isError());
        FUZZ_EXPECT(spans->size() <= static_cast<std::size_t>(map::kMaxMapSpans));
    }
    fuzzing::FuzzStation station;
    const auto ended = station.run([](Tracker& t) {
        data::takeStation(t, {"Helsinki", 60.17, 24.94, 20});
        map::prepareMap(t);
        map::buildMap(t);
        map::restoreMap(t);
    });
    FUZZ_EXPECT(!ended);
    return 0;
}
