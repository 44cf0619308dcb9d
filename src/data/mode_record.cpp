/*
 * Decodes the schedule records, finds the one for a satellite and tests whether its windows can be
 * followed. findModeRecord goes through the file and hands a matching record to decodeModeRecord,
 * which copies the stored values without judging them. The judging comes afterwards in two steps:
 * windowCountFault looks at the count of the part in use, then windowValueFault at the values
 * within that count. Both pick the part by scheduleKind alone: the phase windows for
 * kPhaseSchedule, the time windows for anything else.
 */
#include "data/mode_record.h"

#include <algorithm>

#include "data/numbers.h"
#include "data/record_file.h"
#include "data/record_layouts.h"

namespace kiertola::data {

namespace {

constexpr std::size_t kModeRecords = 7;

constexpr const FieldSpec& kSatelliteName = fieldOf(kModeLayout, "satelliteName");
constexpr const FieldSpec& kScheduleKind = fieldOf(kModeLayout, "scheduleKind");
constexpr const FieldSpec& kPhaseWindowCount = fieldOf(kModeLayout, "phaseWindowCount");
constexpr const FieldSpec& kPhaseModeNames = fieldOf(kModeLayout, "phaseModeNames");
constexpr const FieldSpec& kPhaseWindowStarts = fieldOf(kModeLayout, "phaseWindowStarts");
constexpr const FieldSpec& kPhaseWindowEnds = fieldOf(kModeLayout, "phaseWindowEnds");
constexpr const FieldSpec& kTimeWindowCount = fieldOf(kModeLayout, "timeWindowCount");
constexpr const FieldSpec& kTimeStartTexts = fieldOf(kModeLayout, "timeStartTexts");
constexpr const FieldSpec& kTimeEndTexts = fieldOf(kModeLayout, "timeEndTexts");
constexpr const FieldSpec& kTimeStarts = fieldOf(kModeLayout, "timeStarts");
constexpr const FieldSpec& kTimeEnds = fieldOf(kModeLayout, "timeEnds");
constexpr const FieldSpec& kTimeModeLetters = fieldOf(kModeLayout, "timeModeLetters");
// The loops in decodeModeRecord take kPhaseWindows and kTimeWindows as the number of stored
// elements, so the layout has to agree.
static_assert(kPhaseModeNames.count == kPhaseWindows && kTimeStarts.count == kTimeWindows);

}  // namespace

// The windows past the stored counts are decoded too, and the counts are taken as they stand.
// recordNumber stays 0 here, since it is not read from the bytes; findModeRecord sets it.
ModeRecord decodeModeRecord(std::span<const std::uint8_t> record) {
    ModeRecord mode;
    mode.satelliteName = stringField(record, kSatelliteName);
    mode.scheduleKind = stringField(record, kScheduleKind);
    mode.phaseWindowCount = int16Field(record, kPhaseWindowCount);
    for (std::size_t i = 0; i < kPhaseWindows; ++i)
        mode.phaseWindows[i] = {stringField(record, kPhaseModeNames, i), int16Field(record, kPhaseWindowStarts, i),
                                int16Field(record, kPhaseWindowEnds, i)};
    mode.timeWindowCount = int16Field(record, kTimeWindowCount);
    for (std::size_t i = 0; i < kTimeWindows; ++i)
        mode.timeWindows[i] = {stringField(record, kTimeStartTexts, i), stringField(record, kTimeEndTexts, i),
                               real6Field(record, kTimeStarts, i), real6Field(record, kTimeEnds, i),
                               stringField(record, kTimeModeLetters, i)};
    return mode;
}

FileResult<std::optional<ModeRecord>> findModeRecord(const platform::Files& files, std::string_view satellite) {
    const FileResult<RecordFile> file = RecordFile::open(files, kModeLayout.fileName, kModeLayout.recordSize);
    if (file.isError()) return file.error();
    std::optional<ModeRecord> found;
    // The loop does not stop at a match: with the name in records 1 and 4, record 4 wins, and a
    // file too short for seven records is an error even when an early one matched.
    for (std::size_t n = 0; n < kModeRecords; ++n) {
        const auto record = file->read(n);
        if (record.isError()) return record.error();
        if (stringField(*record, kSatelliteName) != satellite) continue;
        found = decodeModeRecord(*record);
        found->recordNumber = static_cast<int>(n);
    }
    return found;
}

namespace {

constexpr unsigned char kFirstPrintable = 32;
constexpr unsigned char kDelete = 127;
constexpr double kFirstDay = 1;

// The record is counted from 0 but the window from 1: record 2 and window index 2 give "tietue 2,
// ikkuna 3".
std::string windowText(const ModeRecord& record, std::size_t window, std::string_view field) {
    return "tietue " + formatInteger(record.recordNumber, 0) + ", ikkuna " +
           formatInteger(static_cast<long>(window + 1), 0) + ", " + std::string(field);
}

std::optional<std::string> phaseFault(const ModeRecord& record, std::size_t window, std::string_view field,
                                      int phase) {
    if (phase >= 0 && phase <= kHighestPhase) return std::nullopt;
    return windowText(record, window, field) + " = " + formatInteger(phase, 0) + ", sallittu 0 .. " +
           formatInteger(kHighestPhase, 0);
}

std::optional<std::string> dayFault(const ModeRecord& record, std::size_t window, std::string_view field, double day,
                                    int daysInYear) {
    // The last day runs until the next midnight: with 365 days the bound is 366, so 365.999 passes
    // and 366.0 is a fault.
    const double pastLastDay = kFirstDay + daysInYear;
    if (day >= kFirstDay && day < pastLastDay) return std::nullopt;
    return windowText(record, window, field) + " = " + formatReal(day, 0, 3) + ", sallittu 1 .. alle " +
           formatReal(pastLastDay, 0, 0);
}

std::optional<std::string> nameFault(const ModeRecord& record, std::size_t window, std::string_view field,
                                     std::string_view name) {
    for (const char character : name) {
        // The cast keeps CP437 letters above 127 from turning negative, which would make them look
        // like control characters.
        const auto byte = static_cast<unsigned char>(character);
        if (byte < kFirstPrintable || byte == kDelete)
            return windowText(record, window, field) + ": ohjausmerkki " + formatInteger(byte, 0);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> windowValueFault(const ModeRecord& record, int daysInYear) {
    if (record.scheduleKind == kPhaseSchedule) {
        // The clamp keeps the index inside the array whatever the count says: 9 gives 6 windows,
        // -1 gives none.
        const auto followed = static_cast<std::size_t>(std::clamp(record.phaseWindowCount, 0, kPhaseWindows));
        for (std::size_t i = 0; i < followed; ++i) {
            const PhaseWindow& window = record.phaseWindows[i];
            // The first fault found is the one reported, window by window. An end below its start
            // is no fault, since such a window runs through perigee.
            if (auto fault = phaseFault(record, i, kPhaseWindowStarts.name, window.start)) return fault;
            if (auto fault = phaseFault(record, i, kPhaseWindowEnds.name, window.end)) return fault;
            if (auto fault = nameFault(record, i, kPhaseModeNames.name, window.modeName)) return fault;
        }
        return std::nullopt;
    }
    const auto followed = static_cast<std::size_t>(std::clamp(record.timeWindowCount, 0, kTimeWindows));
    for (std::size_t i = 0; i < followed; ++i) {
        const TimeWindow& window = record.timeWindows[i];
        if (auto fault = dayFault(record, i, kTimeStarts.name, window.start, daysInYear)) return fault;
        if (auto fault = dayFault(record, i, kTimeEnds.name, window.end, daysInYear)) return fault;
        if (auto fault = nameFault(record, i, kTimeModeLetters.name, window.modeLetter)) return fault;
    }
    return std::nullopt;
}

std::optional<WindowCountFault> windowCountFault(const ModeRecord& record) {
    const bool phase = record.scheduleKind == kPhaseSchedule;
    const int count = phase ? record.phaseWindowCount : record.timeWindowCount;
    const int most = phase ? kPhaseWindows : kTimeWindows;
    // Zero is a fault too: a phase schedule with count 0 gives {true, 0, 6}, while one with count
    // 6 gives nothing.
    if (count >= 1 && count <= most) return std::nullopt;
    return WindowCountFault{phase, count, most};
}

}  // namespace kiertola::data
