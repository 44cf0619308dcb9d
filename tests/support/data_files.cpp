/*
 * Writes the station's data files as runs of fixed-size records, where a record's position in the
 * file is its number. Each writer fills the records it was given, leaves the rest as fresh
 * RecordBuilders, joins them and replaces the whole file. A test can therefore call
 * writeStationBasics first and then rewrite just the file it wants to differ.
 */
#include "support/data_files.h"

#include "data/record_layouts.h"

namespace kiertola::testing {

namespace {

std::size_t at(const data::RecordLayout& layout, std::string_view field) { return data::fieldOf(layout, field).offset; }

}  // namespace

RecordBuilder elementRecord(const StoredElements& e) {
    const data::RecordLayout& layout = data::kElementLayout;
    RecordBuilder record(layout.recordSize);
    // The 15 is the longest name in characters; the field takes 16 bytes, one of them for the
    // count.
    record.text(at(layout, "satName"), e.name, 15)
        .int16(at(layout, "epochYear"), e.epochYear)
        .real(at(layout, "epochDay"), e.epochDay)
        .real(at(layout, "inclination"), e.inclination)
        .real(at(layout, "raan"), e.raan)
        .real(at(layout, "eccentricity"), e.eccentricity)
        .real(at(layout, "argPerigee"), e.argPerigee)
        .real(at(layout, "meanAnomaly"), e.meanAnomaly)
        .real(at(layout, "meanMotion"), e.meanMotion)
        .real(at(layout, "decay"), e.decay)
        .real(at(layout, "epochRev"), e.epochRev)
        .real(at(layout, "semiMajorAxis"), e.semiMajorAxis);
    return record;
}

void writeElementFile(const TempDirectory& directory, const std::vector<StoredElements>& slots, std::size_t records) {
    std::vector<RecordBuilder> file;
    // The record count decides the file's length, not the list: with 49 records and 2 sets, slots
    // 2 to 48 are empty, while sets beyond the count are left out.
    for (std::size_t i = 0; i < records; ++i)
        file.push_back(i < slots.size() ? elementRecord(slots[i]) : RecordBuilder(data::kElementLayout.recordSize));
    directory.write("RADAT.SAT", concatenate(file));
}

void writeStationFile(const TempDirectory& directory, const std::vector<StoredStation>& stations, std::size_t records) {
    const data::RecordLayout& layout = data::kStationLayout;
    std::vector<RecordBuilder> file;
    for (std::size_t i = 0; i < records; ++i) {
        RecordBuilder record(layout.recordSize);
        // As in the element file, stations beyond the record count are dropped silently.
        if (i < stations.size()) {
            const StoredStation& s = stations[i];
            record.text(at(layout, "name"), s.name, 15)
                .real(at(layout, "latitude"), s.latitude)
                .real(at(layout, "longitude"), s.longitude)
                .real(at(layout, "height"), s.height);
        }
        file.push_back(record);
    }
    directory.write("SIJAINTI.DTA", concatenate(file));
}

void writePairFile(const TempDirectory& directory, const std::vector<std::pair<std::size_t, StoredPairRecord>>& pairs,
                   std::size_t records) {
    const data::RecordLayout& layout = data::kPairLayout;
    std::vector<RecordBuilder> file(records, RecordBuilder(layout.recordSize));
    // The numbers are record positions from 0, so with 26 records the last is 25, and at() throws
    // for 26. The number stored inside the record is separate and need not match the position.
    for (const auto& [n, pair] : pairs)
        file.at(n)
            .int16(at(layout, "number"), pair.number)
            .text(at(layout, "firstName"), pair.firstName, 13)
            .text(at(layout, "secondName"), pair.secondName, 13);
    directory.write("PARIVAL.DTA", concatenate(file));
}

void writeModeFile(const TempDirectory& directory, bool automaticStation, std::size_t records) {
    std::vector<RecordBuilder> file(records, RecordBuilder(data::kModeLayout.recordSize));
    // The flag belongs to record 0 alone. With a count of 0 there is no such record, and the file
    // comes out empty.
    if (!file.empty()) file[0].boolean(at(data::kModeLayout, "automaticStation"), automaticStation);
    directory.write("JAKSOT.DTA", concatenate(file));
}

void writeModeFile(const TempDirectory& directory, bool automaticStation,
                   const std::vector<std::pair<std::size_t, StoredSchedule>>& schedules, std::size_t records) {
    const data::RecordLayout& layout = data::kModeLayout;
    // Window fields are arrays inside the record, so their offset depends on the index as well.
    // Index 0 is window 1.
    const auto element = [&](std::string_view field, std::size_t i) { return data::fieldOf(layout, field).offsetOf(i); };
    std::vector<RecordBuilder> file(records, RecordBuilder(layout.recordSize));
    if (!file.empty()) file[0].boolean(at(layout, "automaticStation"), automaticStation);
    for (const auto& [n, schedule] : schedules) {
        // A schedule for record 0 goes into the same record as the flag set above, which stays
        // because no schedule field writes to it.
        RecordBuilder& record = file.at(n);
        // The counts are stored as given, not taken from the lists, so a test can make them
        // disagree. A schedule with two phase windows but phaseWindowCount left at 0 stores both
        // windows and the count 0.
        record.text(at(layout, "satelliteName"), schedule.satellite, 13)
            .text(at(layout, "scheduleKind"), schedule.kind, 5)
            .int16(at(layout, "phaseWindowCount"), schedule.phaseWindowCount)
            .int16(at(layout, "timeWindowCount"), schedule.timeWindowCount);
        for (std::size_t i = 0; i < schedule.phaseWindows.size(); ++i) {
            const data::PhaseWindow& window = schedule.phaseWindows[i];
            record.text(element("phaseModeNames", i), window.modeName, 2)
                .int16(element("phaseWindowStarts", i), window.start)
                .int16(element("phaseWindowEnds", i), window.end);
        }
        for (std::size_t i = 0; i < schedule.timeWindows.size(); ++i) {
            const data::TimeWindow& window = schedule.timeWindows[i];
            record.text(element("timeStartTexts", i), window.startText, 4)
                .text(element("timeEndTexts", i), window.endText, 4)
                .real(element("timeStarts", i), window.start)
                .real(element("timeEnds", i), window.end)
                .text(element("timeModeLetters", i), window.modeLetter, 1);
        }
    }
    directory.write("JAKSOT.DTA", concatenate(file));
}

void writeStationBasics(const TempDirectory& directory) {
    // Only the name is set; the orbit comes from the StoredElements defaults. The configuration
    // file is not written here, so a full run needs writeConfig too.
    StoredElements iss;
    iss.name = "ISS";
    writeElementFile(directory, {iss});
    writeStationFile(directory, {{"Helsinki", 60.17, 24.94, 20}});
    writeModeFile(directory, true);
}

}  // namespace kiertola::testing
