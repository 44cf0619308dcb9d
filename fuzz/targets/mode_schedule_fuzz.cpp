// The transponder-mode file JAKSOT.DTA: the automatic-station flag, the
// schedule of each satellite it names, as a set-up loads and summarises
// it (a schedule taken means what it says), and the mode line of every
// phase and of a month of days.

#include <string>
#include <vector>

#include "core/mode_display.h"
#include "data/mode_record.h"
#include "data/mode_schedule.h"
#include "data/record_layouts.h"
#include "orbit/clock_reading.h"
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

bool printable(const std::string& name) {
    for (const char character : name)
        if (static_cast<unsigned char>(character) < 32 || character == 127) return false;
    return true;
}

// A schedule that is taken means what it says: phases of 0..256, days of
// the clock's year (2026: 365 days), names of printable characters.
void checkTakenSchedule(const data::ModeSchedule& schedule) {
    constexpr double kPastTheYear = 366;
    if (schedule.modeKind == data::kPhaseSchedule) {
        FUZZ_EXPECT(schedule.phaseWindowCount >= 1 && schedule.phaseWindowCount <= data::kPhaseWindows);
        for (int i = 0; i < schedule.phaseWindowCount; ++i) {
            const data::PhaseWindow& window = schedule.phaseWindows[static_cast<std::size_t>(i)];
            FUZZ_EXPECT(window.start >= 0 && window.start <= data::kHighestPhase);
            FUZZ_EXPECT(window.end >= 0 && window.end <= data::kHighestPhase);
            FUZZ_EXPECT(printable(window.modeName));
        }
        return;
    }
    FUZZ_EXPECT(schedule.timeWindowCount >= 1 && schedule.timeWindowCount <= data::kTimeWindows);
    for (int i = 0; i < schedule.timeWindowCount; ++i) {
        const data::TimeWindow& window = schedule.timeWindows[static_cast<std::size_t>(i)];
        FUZZ_EXPECT(window.start >= 1 && window.start < kPastTheYear);
        FUZZ_EXPECT(window.end >= 1 && window.end < kPastTheYear);
        FUZZ_EXPECT(printable(window.modeLetter));
    }
}

void showWholeSchedule(Tracker& t) {
    if (t.modeSchedule.modeKind == data::kNoSchedule) return;
    checkTakenSchedule(t.modeSchedule);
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
            orbit::readDate(t);
            t.choice.currentSatellite = name;
            core::loadModeSchedule(t);
            showWholeSchedule(t);
        });
    }
    return 0;
}
