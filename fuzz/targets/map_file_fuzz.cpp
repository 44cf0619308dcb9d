// The map point file KARPISTE.DTA: its runs of land as the map takes them
// for stations all round the world, each run shifted onto the map (split at
// its edge when it crosses it) and at most as many as the map holds.
//
// Drawing them is left out: the world map's pixels cost a fuzzing run some
// hundred times what reading the file does, and the drawing clips whatever
// a run says.

#include "map/map_file.h"
#include "map/map_geometry.h"
#include "platform/files.h"
#include "support/fuzz_station.h"

using namespace kiertola;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::putFile(map::kMapFileName, fuzzing::bytesOf(data, size));
    const platform::Files files(fuzzing::dataDirectory());
    // The shifts of stations at 0, 25 E, 150 W, 180 W and 180 E.
    for (const int shift : {0, -40, 240, -287, 288}) {
        const auto spans = map::readMapSpans(files, shift);
        FUZZ_EXPECT(!spans.isError());
        FUZZ_EXPECT(spans->size() <= static_cast<std::size_t>(map::kMaxMapSpans));
    }
    return 0;
}
