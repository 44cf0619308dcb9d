/*
 * Turns the records of the map file into land runs moved sideways by the station's shift.
 * loadMapSpans takes that shift from the projection, which must therefore be computed first.
 * readMapSpans decodes each record and passes it through shiftRun, which wraps or splits it at the
 * map edges; the spans keep the order of the file.
 */
#include "map/map_file.h"

#include "data/record_file.h"
#include "data/record_layouts.h"
#include "map/map_geometry.h"
#include "platform/cp437.h"
#include "tracker/tracker.h"

namespace kiertola::map {

namespace {

using data::fieldOf;
using data::kMapSpanLayout;

// There is no bounds check here: shiftRun stays within the two slots because its wrapping branches
// need opposite signs of shift.
void append(ShiftedRun& run, int row, int xStart, int xEnd) {
    run.spans[static_cast<std::size_t>(run.count)] = MapSpan{row, xStart, xEnd};
    ++run.count;
}

// The operator has to install the map before anything can be tracked.
[[noreturn]] void stopMissingMapFile(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.clearScreen();
    video.setTextColor(platform::kLightRed);
    video.gotoXY(10, 12);
    video.write('\a');
    video.write("Karttatiedosto KARPISTE.DTA puuttuu"_cp);
    video.gotoXY(1, 24);
    video.setTextColor(platform::kYellow);
    platform::stopOnMessageScreen(std::string(data::kMapSpanLayout.fileName));
}

}  // namespace

MapSpanRecord decodeMapSpanRecord(std::span<const std::uint8_t> record) {
    return MapSpanRecord{
        data::int16Field(record, fieldOf(kMapSpanLayout, "reserved")),
        data::int16Field(record, fieldOf(kMapSpanLayout, "row")),
        data::int16Field(record, fieldOf(kMapSpanLayout, "xStart")),
        data::int16Field(record, fieldOf(kMapSpanLayout, "xEnd")),
    };
}

ShiftedRun shiftRun(const MapSpanRecord& record, int shift) {
    const int row = record.row;
    const int start = record.xStart + shift;
    const int end = record.xEnd + shift;
    ShiftedRun run;
    // Columns 32 and 608 are one map width apart, so they are the same meridian. With shift 100, a
    // run 500..520 becomes 600..620 and splits into 600..608 and 32..44, while 520..530 moves
    // whole to 44..54.
    if (shift > 0 && end >= kMapRight) {
        if (start >= kMapRight) {
            append(run, row, start - kMapWidth, end - kMapWidth);
        } else {
            append(run, row, start, kMapRight);
            append(run, row, kMapLeft, end - kMapWidth);
        }
    }
    if (shift < 0 && start <= kMapLeft) {
        if (end <= kMapLeft) {
            append(run, row, start + kMapWidth, end + kMapWidth);
        } else {
            append(run, row, kMapLeft, end);
            append(run, row, start + kMapWidth, kMapRight);
        }
    }
    if (start >= kMapLeft && end <= kMapRight) {
        // A run that only touches the edge is drawn where it lies.
        if (run.count > 0) {
            // With shift 10, a run 590..598 ends exactly on 608: the split gave 600..608 and
            // 32..32, and the full run replaces the second.
            run.spans[static_cast<std::size_t>(run.count - 1)] = MapSpan{row, start, end};
        } else {
            append(run, row, start, end);
        }
    }
    return run;
}

data::FileResult<std::vector<MapSpan>> readMapSpans(const platform::Files& files, int shift) {
    const auto file = data::RecordFile::open(files, kMapFileName, kMapSpanLayout.recordSize);
    if (file.isError()) return file.error();
    std::vector<MapSpan> spans;
    spans.reserve(kMaxMapSpans);
    for (std::size_t number = 0; number < file->recordCount(); ++number) {
        const ShiftedRun run = shiftRun(decodeMapSpanRecord(*file->read(number)), shift);
        // The limit is tested for each span, so a split run may keep only its first part.
        for (int i = 0; i < run.count && spans.size() < static_cast<std::size_t>(kMaxMapSpans); ++i)
            spans.push_back(run.spans[static_cast<std::size_t>(i)]);
    }
    return spans;
}

std::vector<MapSpan> loadMapSpans(Tracker& tracker) {
    auto spans = readMapSpans(tracker.pc.files, tracker.map.projection.mapShift);
    // This call does not return, so the value below is taken only from a successful read.
    if (spans.isError()) stopMissingMapFile(tracker);
    return std::move(spans).value();
}

}  // namespace kiertola::map
