/*
 * Lists the satellites held in the element file and loads one satellite's orbital elements into
 * the tracker. Each public call opens the file anew and reads the names of all slots; the list
 * keeps the used ones, while a search by name leads to a slot number. Loading then decodes that
 * slot's record, checks it, completes the orbit size, checks the resulting orbit and converts
 * angles to radians. The tracker's current elements are replaced only after all of this has
 * succeeded.
 */
#include "orbit/element_file.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/counted_string.h"
#include "data/numbers.h"
#include "data/record_file.h"
#include "data/record_layouts.h"
#include "data/station_constants.h"
#include "tracker/tracker.h"

namespace kiertola::orbit {

using data::fieldOf;
using data::fractionPart;
using data::kDegreesPerRadian;
using data::kElementLayout;

namespace {

// km^3 per day^2 per revolution^2: semiMajorAxis^3 * meanMotion^2 = K.
constexpr double kKeplerConstant = 7.5369793e13;
// A stored value below its limit here counts as left out, and is computed from the other one.
constexpr double kSmallestMeanMotion = 0.1;        // rev/day
constexpr double kSmallestSemiMajorAxis = 1000;    // km

// The fields are looked up at compile time, so decoding a record does no search by name.
constexpr const data::FieldSpec& kSatName = fieldOf(kElementLayout, "satName");
constexpr const data::FieldSpec& kEpochYear = fieldOf(kElementLayout, "epochYear");
constexpr const data::FieldSpec& kEpochDay = fieldOf(kElementLayout, "epochDay");
constexpr const data::FieldSpec& kInclination = fieldOf(kElementLayout, "inclination");
constexpr const data::FieldSpec& kRaan = fieldOf(kElementLayout, "raan");
constexpr const data::FieldSpec& kEccentricity = fieldOf(kElementLayout, "eccentricity");
constexpr const data::FieldSpec& kArgPerigee = fieldOf(kElementLayout, "argPerigee");
constexpr const data::FieldSpec& kMeanAnomaly = fieldOf(kElementLayout, "meanAnomaly");
constexpr const data::FieldSpec& kMeanMotion = fieldOf(kElementLayout, "meanMotion");
constexpr const data::FieldSpec& kDecay = fieldOf(kElementLayout, "decay");
constexpr const data::FieldSpec& kEpochRev = fieldOf(kElementLayout, "epochRev");
constexpr const data::FieldSpec& kSemiMajorAxis = fieldOf(kElementLayout, "semiMajorAxis");

data::FileResult<data::RecordFile> openElementFile(const Tracker& tracker) {
    return data::RecordFile::open(tracker.pc.files, kElementLayout.fileName, kElementLayout.recordSize);
}

// The stored names of the 49 slots.
data::FileResult<std::vector<std::string>> slotNames(const data::RecordFile& file) {
    // Empty slots keep their place in the result, so that an index into it is also the record
    // number in the file. The first record that fails to read ends the whole scan with its error.
    std::vector<std::string> names;
    for (std::size_t slot = 0; slot < kElementSlots; ++slot) {
        const auto record = file.read(slot);
        if (record.isError()) return record.error();
        names.push_back(data::stringField(*record, kSatName));
    }
    return names;
}

// A name of 0 or 1 characters marks an empty slot.
bool slotInUse(const std::string& name) { return name.size() > 1; }

// Values come out as stored: the angles are not yet in radians, the orbit size may be incomplete,
// and daysInEpochYear is left for readElements to fill.
ElementSet elementsOf(std::span<const std::uint8_t> record) {
    ElementSet set;
    set.satName = data::stringField(record, kSatName);
    set.epochYear = data::int16Field(record, kEpochYear);
    set.epochDay = data::real6Field(record, kEpochDay);
    set.inclination = data::real6Field(record, kInclination);
    set.raan = data::real6Field(record, kRaan);
    set.eccentricity = data::real6Field(record, kEccentricity);
    set.argPerigee = data::real6Field(record, kArgPerigee);
    set.meanAnomaly = data::real6Field(record, kMeanAnomaly);
    set.meanMotion = data::real6Field(record, kMeanMotion);
    set.decay = data::real6Field(record, kDecay);
    set.epochRev = data::real6Field(record, kEpochRev);
    set.semiMajorAxis = data::real6Field(record, kSemiMajorAxis);
    return set;
}

// Must pass before completeOrbitSize, which needs at least one of the two sizes to work from. An
// eccentricity of exactly 1 is refused, as the orbit would not be closed.
std::optional<ElementFault> faultOf(const ElementSet& set) {
    if (set.meanMotion < kSmallestMeanMotion && set.semiMajorAxis < kSmallestSemiMajorAxis)
        return ElementFault::NoOrbitSize;
    if (!(set.eccentricity >= 0 && set.eccentricity < 1)) return ElementFault::EccentricityOutOfRange;
    return std::nullopt;
}

// With its size known: the perigee above the ground and the apogee within reach.
std::optional<ElementRefusal> refusalOfOrbit(const ElementSet& set) {
    // The last value of a refusal depends on the fault: a height above the surface here, a
    // distance from the Earth's centre for the apogee below. With 7000 km and 0.1 the perigee lies
    // 6300 km from the centre, inside the Earth, so the height is negative.
    const double perigeeHeightKm = set.semiMajorAxis * (1 - set.eccentricity) - data::kEarthRadiusKm;
    if (!(perigeeHeightKm >= 0))
        return ElementRefusal{set.satName, ElementFault::PerigeeBelowSurface, set.eccentricity, perigeeHeightKm};
    const double apogeeKm = set.semiMajorAxis * (1 + set.eccentricity);
    if (!(apogeeKm <= kFarthestApogeeKm))
        return ElementRefusal{set.satName, ElementFault::ApogeeTooFar, set.eccentricity, apogeeKm};
    return std::nullopt;
}

// Kepler's third law fills in whichever of the two the companion program left out.
void completeOrbitSize(ElementSet& set) {
    // The cube root is taken through the logarithm. A mean motion of 2 with no stored axis gives
    // 7.5369793e13 / 4 = 1.884e13, whose cube root is about 26610 km.
    if (set.semiMajorAxis < kSmallestSemiMajorAxis)
        set.semiMajorAxis = std::exp(std::log(kKeplerConstant / (set.meanMotion * set.meanMotion)) / 3);
    if (set.meanMotion < kSmallestMeanMotion)
        set.meanMotion = std::sqrt(kKeplerConstant / (set.semiMajorAxis * set.semiMajorAxis * set.semiMajorAxis));
}

// To be applied once to a freshly decoded set; a second call would divide the angles again. The
// mean anomaly is left as stored.
void toRadians(ElementSet& set) {
    set.inclination /= kDegreesPerRadian;
    set.argPerigee /= kDegreesPerRadian;
    set.raan /= kDegreesPerRadian;
}

}  // namespace

std::optional<data::FileError> readElementList(Tracker& tracker) {
    const auto file = openElementFile(tracker);
    if (file.isError()) return file.error();
    const auto names = slotNames(*file);
    if (names.isError()) return names.error();
    SatelliteList& list = tracker.satellites;
    // Reset only now that all names are read, so a file error leaves the previous list whole.
    // Entries start at index 1: if slots 0 and 1 are empty, the name in slot 2 becomes entry 1.
    list.satCount = 0;
    for (const std::string& name : *names) {
        if (!slotInUse(name)) continue;
        ++list.satCount;
        list.satList[static_cast<std::size_t>(list.satCount)] = data::cutTo(name, kSatelliteNameLength);
        list.satNumber[static_cast<std::size_t>(list.satCount)] = list.satCount;
    }
    // Without a date stamp the earlier file date stays.
    if (const auto stamp = tracker.pc.files.dateStamp(kElementLayout.fileName)) {
        list.fileYear = stamp->year;
        list.fileMonth = stamp->month;
        list.fileDay = stamp->day;
    }
    return std::nullopt;
}

namespace {

// The last slot stored under the name; without one, the last whose longer
// name the list shows as this one (cut to 13 characters).
std::optional<int> slotOf(const std::vector<std::string>& names, std::string_view name) {
    std::optional<int> exact, listed;
    for (int slot = 0; slot < kElementSlots; ++slot) {
        const std::string& stored = names[static_cast<std::size_t>(slot)];
        if (!slotInUse(stored)) continue;
        // No early exit, since a later duplicate must replace an earlier one. An exact match in
        // slot 3 still wins over a longer name in slot 20 that is merely listed the same.
        if (stored == name) exact = slot;
        if (data::cutTo(stored, kSatelliteNameLength) == name) listed = slot;
    }
    return exact ? exact : listed;
}

}  // namespace

// Leaves the tracker untouched. An unknown name is an empty optional, not an error; errors are
// kept for the file itself.
data::FileResult<std::optional<int>> findElementSlot(const Tracker& tracker, std::string_view name) {
    const auto file = openElementFile(tracker);
    if (file.isError()) return file.error();
    const auto names = slotNames(*file);
    if (names.isError()) return names.error();
    return slotOf(*names, name);
}

data::FileResult<ElementLoad> readElements(Tracker& tracker, std::string_view name) {
    const auto file = openElementFile(tracker);
    if (file.isError()) return file.error();
    const auto names = slotNames(*file);
    if (names.isError()) return names.error();
    SatelliteList& list = tracker.satellites;
    const std::optional<int> found = slotOf(*names, name);
    if (!found) {
        // Never another slot's set under this name.
        list.lastRefusal.reset();
        return ElementLoad::NotHeld;
    }
    const int slot = *found;

    ElementSet set = elementsOf(*file->read(static_cast<std::size_t>(slot)));
    // The set is still a local copy, so a refusal leaves the satellite loaded before in force.
    if (const auto fault = faultOf(set)) {
        list.lastRefusal = ElementRefusal{set.satName, *fault, set.eccentricity};
        return ElementLoad::Refused;
    }
    // readClock multiplies the years since the epoch by this length to get its day count. Year 00
    // counts as a leap year, 366 days.
    set.daysInEpochYear = fractionPart(set.epochYear / 4) == 0 ? 366 : 365;
    completeOrbitSize(set);
    if (auto refusal = refusalOfOrbit(set)) {
        list.lastRefusal = std::move(refusal);
        return ElementLoad::Refused;
    }
    toRadians(set);
    // From here on the set is moved away and must not be read again. Clearing lastRefusal keeps an
    // older refusal from being taken for this satellite's.
    tracker.elements = std::move(set);
    list.lastLoadedSlot = slot;
    list.lastRefusal.reset();
    return ElementLoad::Taken;
}

}  // namespace kiertola::orbit
