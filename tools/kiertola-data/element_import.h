#pragma once
// Element sets into the element file RADAT.SAT: one set per slot, in the
// order of the source, the 49 slots filled from slot 0 and the rest left empty
// (a name of length 0). Each slot gets the set's epoch, angles, eccentricity,
// mean motion, its change (twice the first-derivative field), the revolution
// number, and a semi-major axis of 0, which the station completes from the
// mean motion.
//
// Names: the designation in parentheses when the name line has one
// ("SAUDISAT 1C (SO-50)" gives "SO-50"), otherwise the name line, otherwise
// the catalogue number; cut to the 13 characters the station lists and
// matches. A rename (--name OLD=NEW) and the sets to keep (--keep NAME) find a
// set by its name line, its catalogue number or its name.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/tle_reader.h"

namespace kiertola::datatool {

inline constexpr std::size_t kElementSlots = 49;
// The station lists and matches the first 13 characters of a name.
inline constexpr std::size_t kLongestSatelliteName = 13;

struct Rename {
    std::string set;      // name line, catalogue number or name
    std::string newName;  // UTF-8
};

struct ImportChoices {
    std::vector<Rename> renames;
    std::vector<std::string> keep;  // empty: every set
};

struct ElementSlot {
    std::string name;  // UTF-8, as stored
    const data::TleElementSet* set = nullptr;
};

struct ElementImport {
    std::vector<ElementSlot> slots;   // the slots used, from slot 0
    std::vector<std::uint8_t> bytes;  // the whole element file
    std::vector<std::string> warnings;
};

// Choices that cannot be carried out (a rename or a set to keep that matches
// no set, a name the station cannot list, more sets than slots).
class ImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name a set gets before any rename.
std::string defaultSatelliteName(const data::TleElementSet& set);

// Throws ImportError.
ElementImport importElements(const std::vector<data::TleElementSet>& sets, const ImportChoices& choices);

}  // namespace kiertola::datatool
