/*
 * Scans a land mask into horizontal runs of land pixels, and packs such runs into fixed-size
 * records that make up the map point file.
 */
#include "kiertola-data/map_points.h"

#include <span>

#include "data/record_file.h"
#include "data/record_layouts.h"

namespace kiertola::datatool {

std::vector<MapSpan> landRuns(const LandMask& mask) {
    std::vector<MapSpan> runs;
    for (int row = kMapFirstRow; row <= kMapLastRow; ++row) {
        int x = kMapFirstColumn;
        while (x <= kMapLastColumn) {
            if (!mask.isLand(row, x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x <= kMapLastColumn && mask.isLand(row, x)) ++x;
            // The inner loop stops one past the run, so land at 40 to 42 leaves x at 43 and gives
            // {row, 40, 42}. Its bound is tested before isLand, so a run ending in column 608 asks
            // for no column 609.
            runs.push_back({row, start, x - 1});
        }
    }
    return runs;
}

std::vector<std::uint8_t> mapPointFile(const std::vector<MapSpan>& runs) {
    using data::fieldOf;
    using data::kMapSpanLayout;
    // Zero filling gives the unused first word its 0, since the loop writes only the other three.
    std::vector<std::uint8_t> bytes(runs.size() * kMapSpanLayout.recordSize, 0);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::span<std::uint8_t> record =
            std::span<std::uint8_t>(bytes).subspan(i * kMapSpanLayout.recordSize, kMapSpanLayout.recordSize);
        data::writeInt16(record, fieldOf(kMapSpanLayout, "row").offset, static_cast<std::int16_t>(runs[i].row));
        data::writeInt16(record, fieldOf(kMapSpanLayout, "xStart").offset, static_cast<std::int16_t>(runs[i].xStart));
        data::writeInt16(record, fieldOf(kMapSpanLayout, "xEnd").offset, static_cast<std::int16_t>(runs[i].xEnd));
    }
    return bytes;
}

}  // namespace kiertola::datatool
