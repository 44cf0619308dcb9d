// The transponder-mode file JAKSOT.DTA: the automatic-station flag, the
// schedule of each satellite it names, as a set-up loads and summarises
// it, and the mode line of every phase and of a month of days.

#include <string>
#include <vector>

#include "core/mode_display.h"
#include "data/mode_record.h"
#include "data/mode_schedule.h"
#include "data/record_layouts.h"
#include "platform/files.h"
#include "support/fuzz_station.h"

using namespace kiertola;

namespace {

constexpr std::size_t kModeRecords = 7;

// The names the records hold, and one that none does.
std::vector<std::string> satelliteNames(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> names{"AO-7"};
    const std::size_t size = data::kModeLayout.recordSize;
    for (std::size_t at = 0; at + size <= bytes.size() && names.size() <= kModeRecords; at += size)
        names.push_back(data::decodeModeRecord(bytes.subspan(at, size)).satelliteName);
    return names;
}

void showWholeSchedule(Tracker& t) {
    if (t.modeSchedule.modeKind == data::kNoSchedule) return;
    core::showModeHeader(t);
    for (int phase = 0; phase < 256; phase += 7) {
        t.orbit.phase256 = phase;
        t.time.computeTime = 320 + phase / 8.0;
        core::showModeLine(t);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzzing::bytesOf(data, size);
    fuzzing::putFile(data::kModeLayout.fileName, bytes);
    (void)data::readAutomaticStation(platform::Files(fuzzing::dataDirectory()));
    for (const std::string& name : satelliteNames(bytes)) {
        fuzzing::FuzzStation station;
        station.run([&](Tracker& t) {
            t.choice.currentSatellite = name;
            core::loadModeSchedule(t);
            showWholeSchedule(t);
        });
    }
    return 0;
}
