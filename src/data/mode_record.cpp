/*
 * Finds a satellite's mode schedule on disk, decodes it and checks its window count.
 * findModeRecord compares names first and decodes only a record that matches. Decoding takes the
 * counts as stored, so windowCountFault should be asked before a count is used to step through the
 * windows.
 */
#include "data/mode_record.h"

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
// The decoding loops index these fields by the window constants, so the layout's counts have to
// agree with them.
static_assert(kPhaseModeNames.count == kPhaseWindows && kTimeStarts.count == kTimeWindows);

}  // namespace

ModeRecord decodeModeRecord(std::span<const std::uint8_t> record) {
    ModeRecord mode;
    mode.satelliteName = stringField(record, kSatelliteName);
    mode.scheduleKind = stringField(record, kScheduleKind);
    mode.phaseWindowCount = int16Field(record, kPhaseWindowCount);
    // All window slots are decoded, whatever the stored count says, so a bad count cannot lead the
    // reading outside the record.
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

// There are three outcomes: an error when the file cannot be read, an empty optional when no
// record carries the name, and otherwise the record.
FileResult<std::optional<ModeRecord>> findModeRecord(const platform::Files& files, std::string_view satellite) {
    const FileResult<RecordFile> file = RecordFile::open(files, kModeLayout.fileName, kModeLayout.recordSize);
    if (file.isError()) return file.error();
    std::optional<ModeRecord> found;
    // The loop does not stop at a match. If two records carry the same name the later one wins,
    // and a file with fewer than seven records is an error even when the satellite was found in an
    // earlier one.
    for (std::size_t n = 0; n < kModeRecords; ++n) {
        const auto record = file->read(n);
        if (record.isError()) return record.error();
        if (stringField(*record, kSatelliteName) == satellite) found = decodeModeRecord(*record);
    }
    return found;
}

std::optional<WindowCountFault> windowCountFault(const ModeRecord& record) {
    // Any kind other than the phase schedule is judged as a time schedule, by the time window
    // count and its limit.
    const bool phase = record.scheduleKind == kPhaseSchedule;
    const int count = phase ? record.phaseWindowCount : record.timeWindowCount;
    const int most = phase ? kPhaseWindows : kTimeWindows;
    // A count of 0 is a fault too, since a schedule needs at least one window; the limit itself is
    // still accepted.
    if (count >= 1 && count <= most) return std::nullopt;
    // The fault carries the kind, the count found and the highest count allowed, so a message can
    // be made without the record.
    return WindowCountFault{phase, count, most};
}

}  // namespace kiertola::data
