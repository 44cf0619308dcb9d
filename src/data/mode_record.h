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
    int recordNumber = 0;  // which of records 0 to 6 it is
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

// The highest phase of a window: 256ths of a revolution, 0 and 256 both at
// perigee.
inline constexpr int kHighestPhase = 256;

// A value of the windows the schedule follows (those of its part, up to its
// count) that the schedule cannot mean, named as the record layout names
// the field, with the window's number from 1 (CP437):
//   a day outside the year's days: 1.0 (1 January 0h) .. below daysInYear + 1
//     "tietue 2, ikkuna 3, timeStarts = 366.000, sallittu 1 .. alle 366"
//   a phase outside 0 .. 256
//     "tietue 2, ikkuna 1, phaseWindowEnds = 257, sallittu 0 .. 256"
//   a mode name or letter with a control character (0 to 31, 127), which
//   the summary and the mode line would show
//     "tietue 2, ikkuna 2, phaseModeNames: ohjausmerkki 7"
// The window counts are within their limits (windowCountFault found nothing).
std::optional<std::string> windowValueFault(const ModeRecord& record, int daysInYear);

}  // namespace kiertola::data
