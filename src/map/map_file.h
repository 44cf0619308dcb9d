#pragma once
// The map point file KARPISTE.DTA: 8-byte records, each a horizontal run of
// land on a map centred on Greenwich, read from the first record to the end.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/file_error.h"
#include "map/map_state.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::platform {
class Files;
}

namespace kiertola::map {

inline constexpr std::string_view kMapFileName = "KARPISTE.DTA";

struct MapSpanRecord {
    std::int16_t reserved = 0;  // whatever the map tool wrote; never read
    std::int16_t row = 0;       // 100 - latitude in degrees
    std::int16_t xStart = 0;    // pixels on the map centred on Greenwich: 320 + 1.6 x east longitude
    std::int16_t xEnd = 0;
};

MapSpanRecord decodeMapSpanRecord(std::span<const std::uint8_t> record);

// The spans one run gives after the shift: none, one, or two when it is split
// at the map edge.
struct ShiftedRun {
    std::array<MapSpan, 2> spans{};
    int count = 0;
};

// Moves a run by `shift` pixels and brings it back onto the map: a run pushed
// wholly past an edge comes in from the other side, one that crosses the edge
// is split there.
ShiftedRun shiftRun(const MapSpanRecord& record, int shift);

// The land runs of the map file shifted by `shift` pixels (the projection's
// mapShift), at most kMaxMapSpans of them: runs beyond are left out, the map
// shows what fits. FileFault::Missing when there is no file.
data::FileResult<std::vector<MapSpan>> readMapSpans(const platform::Files& files, int shift);

// The same for the station's map; a missing file stops the program with its
// own screen.
std::vector<MapSpan> loadMapSpans(Tracker& tracker);

}  // namespace kiertola::map
