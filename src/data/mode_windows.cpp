/*
 * Takes over a stored schedule and finds which of its windows holds the present moment. The kind
 * string decides which windows are copied and, at each tracking step, whether the phase or the day
 * number is searched. The results live in the tracker's ModeSchedule. The phase windows must be
 * cleared before a new phase schedule is taken, because its range is worked out from all six slots
 * and not only from those copied.
 */
#include <string>
#include <string_view>

#include "data/mode_record.h"
#include "data/mode_schedule.h"
#include "data/numbers.h"
#include "tracker/tracker.h"

namespace kiertola::data {

namespace {

// The loops index by the record's counts without a check, so the counts must already be within 6
// and 30. Slots past the count keep what they held.
void takeRecord(ModeSchedule& schedule, const ModeRecord& record) {
    schedule.modeKind = record.scheduleKind;
    if (record.scheduleKind == kPhaseSchedule) {
        schedule.phaseWindowCount = record.phaseWindowCount;
        for (int i = 0; i < record.phaseWindowCount; ++i)
            schedule.phaseWindows[static_cast<std::size_t>(i)] = record.phaseWindows[static_cast<std::size_t>(i)];
        schedule.rangeText = phaseSummary(schedule).range;
    } else {
        schedule.timeWindowCount = record.timeWindowCount;
        for (int i = 0; i < record.timeWindowCount; ++i)
            schedule.timeWindows[static_cast<std::size_t>(i)] = record.timeWindows[static_cast<std::size_t>(i)];
    }
}

}  // namespace

void clearModeWindows(Tracker& tracker) {
    for (PhaseWindow& window : tracker.modeSchedule.phaseWindows) window = {};
}

void forgetModeSchedule(Tracker& tracker) { tracker.modeSchedule.modeKind = kNoSchedule; }

void takeModeSchedule(Tracker& tracker, const ModeRecord& record) { takeRecord(tracker.modeSchedule, record); }

PhaseSummary phaseSummary(const ModeSchedule& schedule) {
    const PhaseWindow& first = schedule.phaseWindows[0];
    PhaseSummary summary;
    summary.windows = first.modeName + ":" + formatInteger(first.start, 3) + "-" + formatInteger(first.end, 2);
    // The range ends where the last listed window ends, not at the largest end: 10-100 and 200-5
    // give 5, which is below the first start 10, so the text is " 10-PERIGEE-  5".
    int last = first.end;
    bool pastPerigee = first.end < first.start;
    for (std::size_t i = 1; i < kPhaseWindows; ++i) {
        const PhaseWindow& window = schedule.phaseWindows[i];
        // A start of 0 marks an empty slot, which is what clearModeWindows leaves.
        if (window.start <= 0) continue;
        summary.windows += "  " + window.modeName + ":" + formatInteger(window.start, 3) + "-" +
                           formatInteger(window.end, 3);
        last = window.end;
        if (window.end < first.start) pastPerigee = true;
    }
    summary.range = formatInteger(first.start, 3) + (pastPerigee ? "-PERIGEE-" : "-") + formatInteger(last, 3);
    return summary;
}

std::optional<int> phaseWindowHolding(const ModeSchedule& schedule, double phase) {
    for (int i = 0; i < schedule.phaseWindowCount && i < kPhaseWindows; ++i) {
        const PhaseWindow& window = schedule.phaseWindows[static_cast<std::size_t>(i)];
        // Both ends belong to the window: 240-10 holds 250 and 5 but not 100. With 10-100 and
        // 100-190, phase 100 goes to the first.
        const bool holds = window.end >= window.start ? window.start <= phase && phase <= window.end
                                                      : phase >= window.start || phase <= window.end;
        if (holds) return i;
    }
    return std::nullopt;
}

std::optional<int> activeTimeWindow(const ModeSchedule& schedule, double dayNumber, double yearOffsetDays) {
    for (int i = 0; i < schedule.timeWindowCount && i < kTimeWindows; ++i) {
        const TimeWindow& window = schedule.timeWindows[static_cast<std::size_t>(i)];
        // With an offset of 1000, a window from 32.5 to 40 is active for day numbers 1032.5 to
        // 1040, both included.
        if (window.start + yearOffsetDays <= dayNumber && dayNumber <= window.end + yearOffsetDays) return i;
    }
    return std::nullopt;
}

std::optional<int> updateModeWindow(Tracker& tracker, double phase256, double dayNumber, double yearOffsetDays) {
    ModeSchedule& schedule = tracker.modeSchedule;
    if (schedule.modeKind == kPhaseSchedule) {
        const auto found = phaseWindowHolding(schedule, phase256);
        if (found) {
            const PhaseWindow& window = schedule.phaseWindows[static_cast<std::size_t>(*found)];
            schedule.currentWindowStart = window.start;
            schedule.currentWindowEnd = window.end;
            schedule.currentModeName = paddedModeName(window.modeName);
        }
        return found;
    }
    // takeRecord files every kind but phase under the time windows, yet only this exact kind is
    // followed; others leave the current window as it was.
    if (schedule.modeKind == kTimeSchedule) {
        const auto found = activeTimeWindow(schedule, dayNumber, yearOffsetDays);
        schedule.currentWindowStart = found ? 1 : 0;
        return found;
    }
    return std::nullopt;
}

std::string paddedModeName(const std::string& name) { return name.size() == 1 ? name + " " : name; }

}  // namespace kiertola::data
