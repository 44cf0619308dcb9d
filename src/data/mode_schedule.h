#pragma once
// The transponder-mode schedule of the satellite being followed (JAKSOT.DTA).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/file_error.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::platform {
class Files;
}

namespace kiertola::data {

inline constexpr int kPhaseWindows = 6;
inline constexpr int kTimeWindows = 30;
// The kind of schedule while none is known.
inline constexpr std::string_view kNoSchedule = "0";

// A window of the mean anomaly, in 256ths of a revolution; an end below its
// start runs through perigee.
struct PhaseWindow {
    std::string modeName;  // at most 2 characters, as stored
    int start = 0;
    int end = 0;
};

// A window of time: days of the year with fraction, UT (1.0 = 1 January 0h).
struct TimeWindow {
    std::string startText, endText;  // as stored; kept, never shown
    double start = 0;
    double end = 0;
    std::string modeLetter;  // at most 1 character
};

struct ModeSchedule {
    // From the file's first record: take station record 0 without asking.
    bool automaticStation = false;
    // "0" when no schedule is known, otherwise the record's kind: "phase",
    // "time" or whatever else the file says.
    std::string modeKind = std::string(kNoSchedule);
    int phaseWindowCount = 0;  // 1..6 while modeKind is "phase"
    std::array<PhaseWindow, kPhaseWindows> phaseWindows;
    int timeWindowCount = 0;   // 1..30 for the other kinds
    std::array<TimeWindow, kTimeWindows> timeWindows;
    std::string rangeText;     // " 10-250", " 10-PERIGEE-  5": the phases the windows cover
    // The window found last: for a phase schedule its padded name and
    // bounds; for a time schedule currentWindowStart is 1 while a window is
    // active, else 0.
    std::string currentModeName;
    int currentWindowStart = 0;
    int currentWindowEnd = 0;
};

// Every satellite set-up, as the overlays are reset: the six phase windows
// lose their names and bounds.
void clearModeWindows(Tracker& tracker);

struct ModeRecord;

// Every satellite set-up, before the schedule is looked up: none is known
// (modeKind "0").
void forgetModeSchedule(Tracker& tracker);
// The schedule of a record becomes the satellite's: its kind, and for a
// phase schedule its windows 1 to phaseWindowCount and their range, for any
// other kind its time windows 1 to timeWindowCount. The record's counts are
// within their limits (windowCountFault found nothing).
void takeModeSchedule(Tracker& tracker, const ModeRecord& record);

// The summary of a phase schedule: "B: 10-100  JL:100-190  B:190-250" from
// window 1 and every later window whose start is above 0 (whatever the count
// says), and the range they cover, " 10-250" or, when an end lies below the
// first start, " 10-PERIGEE-  5".
struct PhaseSummary {
    std::string windows;
    std::string range;
};
PhaseSummary phaseSummary(const ModeSchedule& schedule);

// The first of windows 1..phaseWindowCount holding the phase (256ths), by
// its index from 0: s <= p <= e, or, through perigee (e below s), p >= s or
// p <= e.
std::optional<int> phaseWindowHolding(const ModeSchedule& schedule, double phase);
// The first of windows 1..timeWindowCount active at the day number: its
// start and end, days of the year, are moved to the day-number scale by
// yearOffsetDays.
std::optional<int> activeTimeWindow(const ModeSchedule& schedule, double dayNumber, double yearOffsetDays);

// A tracking step of a pass: the window of this moment becomes the current
// one (the phase in 256ths for a phase schedule, the day number with the
// offset of the clock's year for a time schedule). Returns the index of the
// window found; for a phase schedule without one the current window stays as
// it was. Other kinds find nothing.
std::optional<int> updateModeWindow(Tracker& tracker, double phase256, double dayNumber, double yearOffsetDays);

// A one-letter name is shown with a blank after it, so names take two
// columns in the mode line.
std::string paddedModeName(const std::string& name);

// The automatic-station flag of the first record of JAKSOT.DTA, or why it
// cannot be read.
FileResult<bool> readAutomaticStation(const platform::Files& files);

// Start-up, the first step of the station choice: automaticStation from the
// first record of JAKSOT.DTA. Without the file a notice names the companion
// program, waits for any key and clears the screen; automaticStation stays
// false. A file without its first record ends with "Runtime error 100".
void readModeFlag(Tracker& tracker);

}  // namespace kiertola::data
