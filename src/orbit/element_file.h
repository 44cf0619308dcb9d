#pragma once
// The element file RADAT.SAT: 49 slots of 78-byte records, one Keplerian
// element set each, kept by the companion program RATAPAIV.COM. The census at
// start-up lists the names for the satellite choice; each set-up loads the
// chosen set and completes it. A file that cannot be read is reported to the
// caller, which decides what the operator sees (core/loaders.h).

#include <optional>
#include <string_view>

#include "data/file_error.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::orbit {

// Start-up: the name list (non-empty slots in order, names cut to 13
// characters, numbered from 1) and the file's date stamp. The reason when the
// file is missing or holds fewer than 49 records; the list is then as before.
[[nodiscard]] std::optional<data::FileError> readElementList(Tracker& tracker);

enum class ElementLoad { Taken, Refused, NotHeld };

// The slot that holds the name's set: the last slot whose stored name equals
// `name` exactly; without one, the last whose name is longer than 13
// characters and listed as `name` (cut to 13), so that every name of the list
// can be followed. None when the file holds no such set.
[[nodiscard]] data::FileResult<std::optional<int>> findElementSlot(const Tracker& tracker, std::string_view name);

// Satellite set-up: the set of the slot findElementSlot gives. The set is
// completed (semi-major axis from mean motion or the other way round, by
// Kepler's third law) and its angles turned into radians.
//
// NotHeld when no slot holds the name: no other slot's set is ever taken in
// its place. Refused, leaving ElementSet and the remembered slot as they
// were, when the set has no usable orbit size or an eccentricity outside
// 0 <= e < 1; the reason is kept in SatelliteList::lastRefusal (empty after a
// NotHeld). A file that cannot be read gives its reason and changes nothing.
[[nodiscard]] data::FileResult<ElementLoad> readElements(Tracker& tracker, std::string_view name);

}  // namespace kiertola::orbit
