/*
 * Turns element sets that have been read into the bytes of the element file, with the list of used
 * slots and the warnings. Each set becomes a Candidate that carries its name and what happened to
 * that name. The candidates then pass through the renames, the choice of sets to keep, the slot
 * count and the name check, in that order, before any slot is written. The order matters: --keep
 * can use a new name, and sets that are dropped neither count against the slots nor fail the name
 * check. Candidates and result point into the caller's vector of sets, which must outlive them.
 */
#include "kiertola-data/element_import.h"

#include <algorithm>
#include <map>
#include <span>

#include "data/counted_string.h"
#include "data/real6.h"
#include "data/record_file.h"
#include "data/record_layouts.h"
#include "platform/cp437.h"

namespace kiertola::datatool {

namespace {

using data::fieldOf;
using data::kElementLayout;

// A name of one character marks an empty slot.
constexpr std::size_t kShortestSatelliteName = 2;

// Strips spaces only, no tabs or other white space. The result is a view into the argument, and is
// empty when the text is all spaces.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Cuts in code page 437, where a character is one byte, so a character of several bytes in UTF-8
// is not split. The way back to UTF-8 gives the name as the file will hold it.
std::string cutName(std::string_view utf8) {
    return platform::toUtf8(data::cutTo(platform::toCp437(utf8), kLongestSatelliteName));
}

// Takes the last "(" and the first ")" after it: "ISS (ZARYA)" gives "ZARYA", and "A (B) (C)"
// gives "C". A missing ")" or blank parentheses fall back to the whole name line.
std::string uncutName(const data::TleElementSet& set) {
    const std::string_view name = trimmed(set.name);
    if (name.empty()) return set.catalogNumber;
    const auto open = name.rfind('(');
    const auto close = open == std::string_view::npos ? open : name.find(')', open);
    if (close != std::string_view::npos) {
        const std::string_view designation = trimmed(name.substr(open + 1, close - open - 1));
        if (!designation.empty()) return std::string(designation);
    }
    return std::string(name);
}

// Gives "900" for "00900" and "0" for "000". An empty text would give "0" as well, so callers
// check with isCatalogueNumber first.
std::string withoutLeadingZeros(std::string_view number) {
    const auto first = number.find_first_not_of('0');
    return first == std::string_view::npos ? "0" : std::string(number.substr(first));
}

bool isCatalogueNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An element set on its way to a slot. The set is not owned and is never null; the flags describe
// the present name, and serve the warnings and the renames.
struct Candidate {
    const data::TleElementSet* set;
    std::string name;  // after renames, UTF-8
    bool cut = false;  // the name lost characters to the 13-character limit
    bool renamed = false;
    bool replaced = false;  // characters code page 437 does not have became "?"
};

// A set is still found by its name line and its default name after a rename, besides its new name.
// Catalogue numbers are compared without leading zeros, so "5" finds "00005"; other keys must
// agree exactly.
bool matches(const Candidate& candidate, std::string_view key) {
    const data::TleElementSet& set = *candidate.set;
    if (key == trimmed(set.name) || key == candidate.name || key == defaultSatelliteName(set)) return true;
    return isCatalogueNumber(key) && isCatalogueNumber(set.catalogNumber) &&
           withoutLeadingZeros(key) == withoutLeadingZeros(set.catalogNumber);
}

std::string lineOf(const Candidate& candidate) { return "line " + std::to_string(candidate.set->firstLine); }

// The set as the operator finds it in the source: its line and name line.
std::string described(const Candidate& candidate) {
    const std::string_view name = trimmed(candidate.set->name);
    return lineOf(candidate) + (name.empty() ? " (catalogue number " + candidate.set->catalogNumber + ")"
                                             : " \"" + std::string(name) + "\"");
}

// A new name is refused where a default name would be altered: the operator chose it, so it is
// neither cut nor given a "?". The length is counted in code page 437, so 13 characters with an
// "Ä" among them pass although they take 14 bytes in UTF-8.
void checkNewName(const Rename& rename) {
    const std::string cp437 = platform::toCp437(rename.newName);
    if (platform::toUtf8(cp437) != rename.newName)
        throw ImportError("--name " + rename.set + "=" + rename.newName +
                          ": the name holds a character that code page 437 does not have");
    if (cp437.size() > kLongestSatelliteName)
        throw ImportError("--name " + rename.set + "=" + rename.newName + ": the station lists and matches 13 " +
                          "characters of a name; this one has " + std::to_string(cp437.size()));
}

// Renames apply in the order given, and one rename takes every set that matches it.
void applyRenames(std::vector<Candidate>& candidates, const std::vector<Rename>& renames) {
    for (const Rename& rename : renames) {
        checkNewName(rename);
        bool found = false;
        for (Candidate& candidate : candidates) {
            // A set is renamed once at most. This lets A=B and B=A swap two names: the set just
            // renamed to B is passed over by the second rename.
            if (candidate.renamed || !matches(candidate, rename.set)) continue;
            candidate.name = rename.newName;
            // The new name passed checkNewName, so the marks left by the default name no longer
            // hold and would cause false warnings.
            candidate.cut = false;
            candidate.renamed = true;
            candidate.replaced = false;
            found = true;
        }
        if (!found)
            throw ImportError("--name " + rename.set + "=" + rename.newName + ": no element set is called " +
                              rename.set);
    }
}

// The result keeps the order of the source, not that of the --keep options. A set that two keys
// match is kept once, and a key that several sets match keeps them all.
std::vector<Candidate> keptOnly(const std::vector<Candidate>& candidates, const std::vector<std::string>& keep) {
    if (keep.empty()) return candidates;
    // Every key must find a set, so a mistyped name stops the import instead of silently losing a
    // satellite.
    for (const std::string& key : keep)
        if (std::none_of(candidates.begin(), candidates.end(), [&](const Candidate& c) { return matches(c, key); }))
            throw ImportError("--keep " + key + ": no element set is called " + key);
    std::vector<Candidate> kept;
    for (const Candidate& candidate : candidates)
        if (std::any_of(keep.begin(), keep.end(), [&](const std::string& key) { return matches(candidate, key); }))
            kept.push_back(candidate);
    return kept;
}

// Covers default names too, which checkNewName has not seen: a name line "X" ends the import here
// unless it was renamed.
void checkNames(const std::vector<Candidate>& candidates) {
    for (const Candidate& candidate : candidates)
        if (platform::toCp437(candidate.name).size() < kShortestSatelliteName)
            throw ImportError(lineOf(candidate) + ": the element set gets the name \"" + candidate.name +
                              "\", and the station takes a slot with a name shorter than 2 characters for an " +
                              "empty one; give it a longer name with --name");
}

// Sets that share a name are all still written; this only tells the operator. Groups come in the
// order of their names, the sets within a group in slot order.
std::vector<std::string> sameNameWarnings(const std::vector<Candidate>& candidates) {
    std::map<std::string, std::vector<const Candidate*>> byName;
    for (const Candidate& candidate : candidates) byName[candidate.name].push_back(&candidate);
    std::vector<std::string> warnings;
    for (const auto& [name, group] : byName) {
        if (group.size() < 2) continue;
        // One cut name in the group is enough to choose the wording about cutting.
        const bool cut = std::any_of(group.begin(), group.end(), [](const Candidate* c) { return c->cut; });
        std::string lines;
        for (const Candidate* candidate : group) lines += (lines.empty() ? "" : ", ") + described(*candidate);
        warnings.push_back(lines + (cut ? " all become \"" : " are all named \"") + name + "\"" +
                           (cut ? " when cut to 13 characters" : "") +
                           "; the station finds only the last of them (rename with --name)");
    }
    return warnings;
}

// The copy does not check for room, so record has to span a whole record of the layout.
void writeReal(std::span<std::uint8_t> record, std::string_view field, double value) {
    const data::Real6Bytes bytes = data::encodeReal6OrThrow(value);
    std::copy(bytes.begin(), bytes.end(),
              record.begin() + static_cast<std::ptrdiff_t>(fieldOf(kElementLayout, field).offset));
}

// The record must arrive zeroed or be wholly covered by these fields, as no other byte is set
// here.
void writeSlot(std::span<std::uint8_t> record, const Candidate& candidate) {
    const data::TleElementSet& set = *candidate.set;
    const data::FieldSpec& name = fieldOf(kElementLayout, "satName");
    data::encodeCountedString(platform::toCp437(candidate.name), name.length, record.subspan(name.offset, name.size()));
    data::writeInt16(record, fieldOf(kElementLayout, "epochYear").offset, static_cast<std::int16_t>(set.epochYear));
    writeReal(record, "epochDay", set.epochDay);
    writeReal(record, "inclination", set.inclination);
    writeReal(record, "raan", set.raan);
    writeReal(record, "eccentricity", set.eccentricity);
    writeReal(record, "argPerigee", set.argPerigee);
    writeReal(record, "meanAnomaly", set.meanAnomaly);
    writeReal(record, "meanMotion", set.meanMotion);
    writeReal(record, "decay", 2 * set.meanMotionHalfChange);
    writeReal(record, "epochRev", static_cast<double>(set.revolutionNumber));
    writeReal(record, "semiMajorAxis", 0.0);
}

}  // namespace

std::string defaultSatelliteName(const data::TleElementSet& set) { return cutName(uncutName(set)); }

ElementImport importElements(const std::vector<data::TleElementSet>& sets, const ImportChoices& choices) {
    std::vector<Candidate> candidates;
    for (const data::TleElementSet& set : sets) {
        const std::string full = uncutName(set);
        const std::string name = cutName(full);
        // Both flags are taken from the uncut name, since the cut one has already lost what they
        // look for.
        const bool replaced = platform::toUtf8(platform::toCp437(full)) != full;
        const bool cut = platform::toCp437(full).size() > kLongestSatelliteName;
        candidates.push_back({&set, name, cut, false, replaced});
    }
    applyRenames(candidates, choices.renames);
    candidates = keptOnly(candidates, choices.keep);
    // Counted after --keep, so a source of 100 sets is accepted when 49 or fewer are kept.
    if (candidates.size() > kElementSlots)
        throw ImportError(std::to_string(candidates.size()) + " element sets, but the element file has " +
                          std::to_string(kElementSlots) + " slots; choose the ones to keep with --keep NAME " +
                          "(once for each)");
    checkNames(candidates);

    ElementImport result;
    result.warnings = sameNameWarnings(candidates);
    // The zeros are what make the slots after the last candidate empty: their names have length 0.
    result.bytes.assign(kElementSlots * kElementLayout.recordSize, 0);
    for (std::size_t slot = 0; slot < candidates.size(); ++slot) {
        const std::span<std::uint8_t> record =
            std::span<std::uint8_t>(result.bytes).subspan(slot * kElementLayout.recordSize, kElementLayout.recordSize);
        writeSlot(record, candidates[slot]);
        result.slots.push_back({candidates[slot].name, candidates[slot].set});
    }
    // Only sets that still have their default name can be marked here, as a rename clears the
    // mark.
    for (const Candidate& candidate : candidates)
        if (candidate.replaced)
            result.warnings.push_back(described(candidate) + ": characters that code page 437 does not have are " +
                                      "stored as \"?\": \"" + candidate.name + "\"");
    return result;
}

}  // namespace kiertola::datatool
