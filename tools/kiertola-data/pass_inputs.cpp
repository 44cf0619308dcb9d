/*
 * Reads the station, the satellites and the present UTC that passes are computed from, and reports
 * unusable input as a PassInputError. readPassStation and readPassSatellites do not depend on each
 * other; the second takes the names of all slots from storedNames, drops empty and repeated ones
 * and then narrows the rest to those asked for. stationUtc works on a reading that readPcClock
 * took before, so it does not look at the clock itself. No state is kept between calls.
 */
#include "kiertola-data/pass_inputs.h"

#include <algorithm>
#include <ctime>

#include "data/config.h"
#include "data/counted_string.h"
#include "data/numbers.h"
#include "data/record_file.h"
#include "data/record_layouts.h"
#include "orbit/element_state.h"
#include "platform/cp437.h"

namespace kiertola::datatool {

namespace {

using data::FileFault;

// Records count from 0 and stations from 1: station 3 reads "record 2 (station 3)".
std::string stationRecordText(int number) {
    return "SIJAINTI.DTA: record " + std::to_string(number - 1) + " (station " + std::to_string(number) + ")";
}

// The value is shown with the decimals that the fault carries, the limits as whole numbers.
std::string faultText(const data::ValueFault& fault) {
    return std::string(fault.field) + " = " + data::formatReal(fault.value, 0, fault.decimals) + ", allowed " +
           data::formatReal(fault.lowest, 0, 0) + " .. " + data::formatReal(fault.highest, 0, 0);
}

// A name of 0 or 1 characters marks an empty slot.
bool slotInUse(const std::string& name) { return name.size() > 1; }

std::vector<std::string> storedNames(const platform::Files& files) {
    const auto& layout = data::kElementLayout;
    const auto file = data::RecordFile::open(files, layout.fileName, layout.recordSize);
    if (file.isError())
        throw PassInputError("RADAT.SAT: no element file in " + files.directory().string() +
                             " (kiertola-data tle makes it)");
    // With the count known to suffice, the loop below can dereference each read without testing
    // it.
    if (file->recordCount() < static_cast<std::size_t>(orbit::kElementSlots))
        throw PassInputError("RADAT.SAT: " + std::to_string(file->recordCount()) + " whole records of " +
                             std::to_string(layout.recordSize) + " bytes; the station reads " +
                             std::to_string(orbit::kElementSlots));
    // Empty names are kept as well, so that an index in this list is the slot number.
    std::vector<std::string> names;
    for (int slot = 0; slot < orbit::kElementSlots; ++slot)
        names.push_back(
            data::stringField(*file->read(static_cast<std::size_t>(slot)), data::fieldOf(layout, "satName")));
    return names;
}

// Either form matches, so a name longer than the cut can be given in full or as the tracker lists
// it.
bool isNamed(const PassSatellite& satellite, std::string_view wantedCp437) {
    return wantedCp437 == satellite.name || wantedCp437 == satellite.storedName;
}

}  // namespace

PassStation readPassStation(const platform::Files& files, std::optional<int> number) {
    PassStation station{number.value_or(kDefaultStation), {}};
    const auto file = data::StationFile::open(files);
    if (file.isError())
        throw PassInputError("SIJAINTI.DTA: no station file in " + files.directory().string() +
                             " (kiertola-data build makes it)");
    // The number must be at least 1 here, as record 0 belongs to station 1.
    const auto stored = file->station(static_cast<std::size_t>(station.number - 1));
    if (stored.isError())
        throw PassInputError(stationRecordText(station.number) + ": the file is too short to hold it");
    // Comes before the check of the values, so an empty record is reported as empty and not for
    // some number in it.
    if (!data::recordInUse(*stored))
        throw PassInputError(stationRecordText(station.number) + ", name: an empty record (a name of " +
                             std::to_string(stored->name.size()) + " characters), no station");
    if (const auto fault = data::stationFault(*stored))
        throw PassInputError(stationRecordText(station.number) + ", " + faultText(*fault));
    station.stored = *stored;
    return station;
}

std::vector<PassSatellite> readPassSatellites(const platform::Files& files, std::span<const std::string> wanted,
                                              std::vector<std::string>& notes) {
    const std::vector<std::string> names = storedNames(files);
    std::vector<PassSatellite> all;
    for (int slot = 0; slot < orbit::kElementSlots; ++slot) {
        const std::string& stored = names[static_cast<std::size_t>(slot)];
        if (!slotInUse(stored)) continue;
        // The station finds a name in the last slot that holds it.
        std::erase_if(all, [&](const PassSatellite& earlier) {
            // The full stored names are compared, so two that agree only in their first 13
            // characters both stay. At most one earlier slot can match, since each repeat removes
            // the one before: a name in slots 3, 7 and 9 gives a note for 3 and 7, another for 7
            // and 9, and leaves 9. Writing the note inside the predicate works because
            // std::erase_if applies it once to each element.
            if (earlier.storedName != stored) return false;
            notes.push_back("RADAT.SAT: records " + std::to_string(earlier.slot) + " and " + std::to_string(slot) +
                            " are both named " + platform::toUtf8(stored) + "; the station follows record " +
                            std::to_string(slot) + " only, and so does its table");
            return true;
        });
        // Slots are visited in rising order and added at the end, so `all` stays in slot order.
        all.push_back({slot, stored, data::cutTo(stored, orbit::kSatelliteNameLength)});
    }
    if (all.empty()) throw PassInputError("RADAT.SAT: every one of its 49 slots is empty");
    if (wanted.empty()) return all;

    std::vector<PassSatellite> chosen;
    for (const std::string& name : wanted) {
        // The stored names are CP437, so the wanted name is converted before it is compared.
        const std::string cp437 = platform::toCp437(name);
        const auto found =
            std::find_if(all.begin(), all.end(), [&](const PassSatellite& s) { return isNamed(s, cp437); });
        if (found == all.end()) {
            std::string listed;
            for (const PassSatellite& satellite : all)
                listed += (listed.empty() ? "" : ", ") + platform::toUtf8(satellite.name);
            throw PassInputError("RADAT.SAT, satName: no satellite \"" + name + "\"; it holds " + listed);
        }
        // One satellite can be asked for twice, for instance by its cut and its stored name.
        // Comparing slots keeps it to one table.
        const bool twice =
            std::any_of(chosen.begin(), chosen.end(), [&](const PassSatellite& s) { return s.slot == found->slot; });
        if (!twice) chosen.push_back(*found);
    }
    // The order in which the names were given does not count: slots 9 and 3 come back as 3 and 9.
    std::sort(chosen.begin(), chosen.end(),
              [](const PassSatellite& a, const PassSatellite& b) { return a.slot < b.slot; });
    return chosen;
}

PcClock readPcClock() {
    // Both times come from this one reading, so they cannot fall on different sides of a tick.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0: November 2026 arrives as 126 and 10 and leaves
    // as 2026 and 11.
    return {std::chrono::floor<std::chrono::seconds>(now),
            {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0}};
}

Instant stationUtc(const platform::Files& files, const PcClock& clock) {
    const auto config = data::readConfig(files);
    if (config.isError()) {
        // Only a missing file means that there is no offset to apply; any other fault is refused,
        // not passed over.
        if (config.error().fault == FileFault::Missing) return clock.utc;
        throw PassInputError("ASETUS.DTA: shorter than its one record of " +
                             std::to_string(data::kConfigLayout.recordSize) + " bytes");
    }
    if (const auto fault = data::configFault(*config))
        throw PassInputError("ASETUS.DTA: record 0, " + faultText(*fault));
    // The wall clock as the PC shows it, read as if it were UTC, less the offset.
    const platform::LocalTime& local = clock.local;
    const std::chrono::year_month_day date{std::chrono::year(local.year),
                                           std::chrono::month(static_cast<unsigned>(local.month)),
                                           std::chrono::day(static_cast<unsigned>(local.day))};
    // The hours may be negative or above 23, and the sum carries into the neighbouring day by
    // itself. At 00:30 with an offset of 2 the hours are -2, which gives 22:30 of the day before.
    return std::chrono::sys_days(date) + std::chrono::hours(local.hour - config->clockOffsetHours) +
           std::chrono::minutes(local.minute) + std::chrono::seconds(local.second);
}

}  // namespace kiertola::datatool
