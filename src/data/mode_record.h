#pragma once
// The schedules of JAKSOT.DTA as the companion program stores them: one per
// record, up to seven satellites, each by the phase in the orbit or by time.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/file_error.h"
#include "data/mode_schedule.h"

namespace kiertola::platform {
class Files;
}

namespace kiertola::data {

inline constexpr std::string_view kPhaseSchedule = "phase";
inline constexpr std::string_view kTimeSchedule = "time";

// One record's schedule, every window as stored.
struct ModeRecord {
    std::string satelliteName;
    std::string scheduleKind;
    int phaseWindowCount = 0;
    std::array<PhaseWindow, kPhaseWindows> phaseWindows;
    int timeWindowCount = 0;
    std::array<TimeWindow, kTimeWindows> timeWindows;
};

ModeRecord decodeModeRecord(std::span<const std::uint8_t> record);

// The schedule of the satellite: the last of records 0 to 6 that names it,
// nothing when none does; or why the file cannot be read (a file of fewer than
// seven records is TooShort).
FileResult<std::optional<ModeRecord>> findModeRecord(const platform::Files& files, std::string_view satellite);

// A window count the schedule cannot be followed with: a phase schedule needs
// 1 to 6 windows, any other kind 1 to 30 (the time part is what it uses).
struct WindowCountFault {
    bool phase = true;  // which part: the phase windows, else the time windows
    int count = 0;
    int most = 0;       // 6 or 30
};
std::optional<WindowCountFault> windowCountFault(const ModeRecord& record);

}  // namespace kiertola::data
