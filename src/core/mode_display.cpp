#include "core/mode_display.h"

#include <string>

#include "data/mode_record.h"
#include "data/numbers.h"
#include "orbit/calendar.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr int kSummaryMilliseconds = 3000;
constexpr int kModeRow = 1;
constexpr int kPhaseLineColumn = 36;
constexpr int kTimeLineColumn = 19;
constexpr int kPhaseBlankColumn = 35;
constexpr int kPhaseBlanks = 18;
constexpr int kTimeBlanks = 32;
constexpr int kModeLabelColumn = 31;

enum class DateStyle { Summary, ModeLine };

// "12.11.  UTC 0000" in the summary, "12.11. UTC 0000" in the mode line.
std::string windowDate(double dayOfYear, DateStyle style) {
    const orbit::DayDate date = orbit::dayToDate(dayOfYear);
    return data::formatReal(date.dayOfMonth, 2, 0) + "." + data::formatInteger(date.month, 2) +
           (style == DateStyle::Summary ? ".  UTC " : ". UTC ") + date.hhmmText;
}

void writeAt(Tracker& tracker, int column, int row, const std::string& text) {
    tracker.pc.video.gotoXY(column, row);
    tracker.pc.video.write(text);
}

bool isPhase(const data::ModeSchedule& schedule) { return schedule.modeKind == data::kPhaseSchedule; }

}  // namespace

void showModeSchedule(Tracker& tracker) {
    const data::ModeSchedule& schedule = tracker.modeSchedule;
    const StartupState& startup = tracker.startup;
    screen::clearRowA(tracker);
    if (isPhase(schedule)) {
        writeAt(tracker, 1, startup.messageRowA, "Moderajat: ");
        writeAt(tracker, 1, startup.messageRowB, data::phaseSummary(schedule).windows);
        writeAt(tracker, 1, startup.messageRowC, "Modet vaihealueella: " + schedule.rangeText);
    } else {
        const auto count = static_cast<std::size_t>(schedule.timeWindowCount);
        tracker.pc.video.write(data::formatInteger(schedule.timeWindowCount, 2) + " toimintajaksoa aikarajoissa: " +
                               windowDate(schedule.timeWindows[0].start, DateStyle::Summary) + " - " +
                               windowDate(schedule.timeWindows[count - 1].end, DateStyle::Summary));
    }
    tracker.pc.clock.delay(kSummaryMilliseconds);
    if (tracker.map.mapShown) {
        screen::clearRowB(tracker);
        screen::clearRowC(tracker);
        screen::clearRowA(tracker);
    } else {
        tracker.pc.video.clearScreen();
    }
}

void showModeHeader(Tracker& tracker) {
    const data::ModeSchedule& schedule = tracker.modeSchedule;
    if (isPhase(schedule)) {
        writeAt(tracker, 1, kModeRow, "Modealue  " + schedule.rangeText);
        writeAt(tracker, kModeLabelColumn, kModeRow, "Mode ");
    } else if (schedule.modeKind == data::kTimeSchedule) {
        writeAt(tracker, 1, kModeRow, "Transp. aikarajat");
    }
}

void showModeLine(Tracker& tracker) {
    const auto found = data::updateModeWindow(tracker, tracker.orbit.phase256, tracker.time.computeTime,
                                              tracker.clock.yearOffsetDays);
    const data::ModeSchedule& schedule = tracker.modeSchedule;
    if (isPhase(schedule)) {
        if (found)
            writeAt(tracker, kPhaseLineColumn, kModeRow,
                    schedule.currentModeName + " " + data::formatInteger(schedule.currentWindowStart, 3) + "-" +
                        data::formatInteger(schedule.currentWindowEnd, 3));
        else
            writeAt(tracker, kPhaseBlankColumn, kModeRow, std::string(kPhaseBlanks, ' '));
    } else if (schedule.modeKind == data::kTimeSchedule) {
        if (found) {
            const data::TimeWindow& window = schedule.timeWindows[static_cast<std::size_t>(*found)];
            writeAt(tracker, kTimeLineColumn, kModeRow,
                    windowDate(window.start, DateStyle::ModeLine) + window.modeLetter +
                        windowDate(window.end, DateStyle::ModeLine));
        } else {
            writeAt(tracker, kTimeLineColumn, kModeRow, std::string(kTimeBlanks, ' '));
        }
    }
}

}  // namespace kiertola::core
