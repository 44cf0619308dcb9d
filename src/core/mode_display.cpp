/*
 * Checks the mode record of the current satellite, keeps it as the schedule in use, and writes
 * that schedule to the screen. Set-up starts at loadModeSchedule, which tests the record's window
 * count and values before it hands the record to takeModeSchedule and shows the summary. From then
 * on the header and the mode line work from tracker.modeSchedule alone and do no file work. The
 * mode line first has the window of the moment updated from the step's phase and time, so those
 * must be current when it is called. A refused record leaves the schedule forgotten and shows a
 * notice instead of the summary.
 */
#include "core/mode_display.h"

#include <string>

#include "data/counted_string.h"
#include "data/mode_record.h"
#include "data/numbers.h"
#include "data/record_layouts.h"
#include "orbit/calendar.h"
#include "platform/colours.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "screen/tracking_layout.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

constexpr int kSummaryMilliseconds = 3000;
constexpr int kNoticeMilliseconds = 3000;
constexpr std::size_t kRowLength = 80;
constexpr int kPhaseBlanks = 18;
// A mode line of two 15-character dates and a one-letter mode takes 31 columns, so 32 blanks wipe
// it out completely.
constexpr int kTimeBlanks = 32;
using screen::TrackingText;

enum class DateStyle { Summary, ModeLine };

// "12.11.  UTC 0000" in the summary, "12.11. UTC 0000" in the mode line.
std::string windowDate(double dayOfYear, DateStyle style) {
    const orbit::DayDate date = orbit::dayToDate(dayOfYear);
    // Width 2 keeps day and month in fixed columns, so a new mode line covers the old one without
    // blanking it first.
    return data::formatReal(date.dayOfMonth, 2, 0) + "." + data::formatInteger(date.month, 2) +
           (style == DateStyle::Summary ? ".  UTC " : ". UTC ") + date.hhmmText;
}

void writeAt(Tracker& tracker, int column, int row, const std::string& text) {
    tracker.pc.video.gotoXY(column, row);
    tracker.pc.video.write(text);
}

// The summary treats any kind that is not a phase schedule as time windows, while the header and
// the mode line also ask for kTimeSchedule and write nothing for other kinds.
bool isPhase(const data::ModeSchedule& schedule) { return schedule.modeKind == data::kPhaseSchedule; }

// The schedule's notice: the satellite's schedule cannot be followed, and why.
void showModeFault(Tracker& tracker, const std::string& satellite, const std::string& reason) {
    auto& video = tracker.pc.video;
    const screen::MessageRows& rows = tracker.messageRows;
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
    video.gotoXY(1, rows.rowB);
    video.setTextColor(platform::kLightRed);
    video.write('\a');
    // The name goes through shownText because it is data, while the literal is already CP437. The
    // cut at 80 keeps a long text from running past its row.
    video.write(data::cutTo(screen::shownText(satellite) + std::string("  moditiedot kelvottomat, modeja ei näytetä !"_cp),
                            kRowLength));
    video.gotoXY(1, rows.rowC);
    video.setTextColor(platform::kYellow);
    video.write(data::cutTo(reason, kRowLength));
    tracker.pc.clock.delay(kNoticeMilliseconds);
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
}

// Seven phase windows where 6 are allowed give "Vaihealueita 7, sallittu 1..6", followed by the
// program to use.
std::string countFaultText(const data::WindowCountFault& fault) {
    const std::string what = fault.phase ? "Vaihealueita " : "Aikajaksoja ";
    return what + data::formatInteger(fault.count, 1) + ", sallittu 1.." + data::formatInteger(fault.most, 1) +
           std::string(".  Käytä ohjelmaa JAKSOT.COM"_cp);
}

// The days of the clock's year, whose days of the year the time windows are.
int daysOfTheYear(const Tracker& tracker) {
    // The last entry of kDaysBeforeMonth counts as the length of a common year, and leapFlag adds
    // the leap day. The result depends on the clock, so year2 must be set before a schedule is
    // loaded.
    return orbit::kDaysBeforeMonth.back() + orbit::leapFlag(tracker.clock.year2);
}

}  // namespace

void loadModeSchedule(Tracker& tracker) {
    // Forgetting comes first, so that each early return below leaves no schedule and the windows
    // of the satellite before cannot be shown for this one.
    data::forgetModeSchedule(tracker);
    const std::string& satellite = tracker.choice.currentSatellite;
    const auto found = data::findModeRecord(tracker.pc.files, satellite);
    if (found.isError()) {
        // Only a file that is too short ends the program. Any other file fault counts as having no
        // schedule, and set-up goes on silently.
        if (found.error().fault == data::FileFault::TooShort)
            runtimeError(tracker, platform::kDiskReadError, found.error().fileName);
        return;
    }
    if (!*found) return;
    // The count is tested before anything uses it as an index: the summary of a time schedule
    // reads window count - 1, which for a count of 0 would wrap round to a huge index.
    if (const auto fault = data::windowCountFault(**found)) {
        showModeFault(tracker, satellite, countFaultText(*fault));
        return;
    }
    if (const auto fault = data::windowValueFault(**found, daysOfTheYear(tracker))) {
        showModeFault(tracker, satellite, std::string(data::kModeLayout.fileName) + " " + *fault);
        return;
    }
    // The record becomes the schedule in use only after both tests, and the summary reads it from
    // the tracker, so this order must stay.
    data::takeModeSchedule(tracker, **found);
    showModeSchedule(tracker);
}

// Expects a schedule that loadModeSchedule has accepted. The time branch has no gotoXY of its own
// and writes where clearRowA left the cursor, so nothing may move the cursor in between.
void showModeSchedule(Tracker& tracker) {
    const data::ModeSchedule& schedule = tracker.modeSchedule;
    const screen::MessageRows& rows = tracker.messageRows;
    screen::clearRowA(tracker);
    if (isPhase(schedule)) {
        writeAt(tracker, 1, rows.rowA, "Moderajat: ");
        writeAt(tracker, 1, rows.rowB, data::phaseSummary(schedule).windows);
        writeAt(tracker, 1, rows.rowC, "Modet vaihealueella: " + schedule.rangeText);
    } else {
        const auto count = static_cast<std::size_t>(schedule.timeWindowCount);
        // With 30 windows this shows the start of window 0 and the end of window 29. Gaps between
        // the windows are not mentioned.
        tracker.pc.video.write(data::formatInteger(schedule.timeWindowCount, 2) + " toimintajaksoa aikarajoissa: " +
                               windowDate(schedule.timeWindows[0].start, DateStyle::Summary) + " - " +
                               windowDate(schedule.timeWindows[count - 1].end, DateStyle::Summary));
    }
    tracker.pc.clock.delay(kSummaryMilliseconds);
    // With the map on the screen only the message rows may be blanked, since clearScreen would
    // wipe the map too.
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
        screen::writeTrackingText(tracker, TrackingText::ModeHeader, "Modealue  " + schedule.rangeText);
        screen::writeTrackingText(tracker, TrackingText::ModeLabel, "Mode ");
    } else if (schedule.modeKind == data::kTimeSchedule) {
        screen::writeTrackingText(tracker, TrackingText::ModeHeader, "Transp. aikarajat");
    }
}

void showModeLine(Tracker& tracker) {
    // The update must come before the reads below: the phase branch takes the name and limits of
    // the current window from the schedule, and the time branch uses the returned value as an
    // index from 0.
    const auto found = data::updateModeWindow(tracker, tracker.orbit.phase256, tracker.time.computeTime,
                                              tracker.clock.yearOffsetDays);
    const data::ModeSchedule& schedule = tracker.modeSchedule;
    if (isPhase(schedule)) {
        // Width 3 keeps the limits in their columns: a window 10-100 is written as " 10-100".
        // Outside the windows, blanks remove the last mode shown.
        if (found)
            screen::writeTrackingText(tracker, TrackingText::PhaseModeLine,
                                      schedule.currentModeName + " " +
                                          data::formatInteger(schedule.currentWindowStart, 3) + "-" +
                                          data::formatInteger(schedule.currentWindowEnd, 3));
        else
            screen::writeTrackingText(tracker, TrackingText::PhaseModeBlank, std::string(kPhaseBlanks, ' '));
    } else if (schedule.modeKind == data::kTimeSchedule) {
        if (found) {
            const data::TimeWindow& window = schedule.timeWindows[static_cast<std::size_t>(*found)];
            screen::writeTrackingText(tracker, TrackingText::TimeModeLine,
                                      windowDate(window.start, DateStyle::ModeLine) + window.modeLetter +
                                          windowDate(window.end, DateStyle::ModeLine));
        } else {
            screen::writeTrackingText(tracker, TrackingText::TimeModeLine, std::string(kTimeBlanks, ' '));
        }
    }
}

}  // namespace kiertola::core
