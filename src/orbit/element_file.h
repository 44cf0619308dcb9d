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

enum class ElementLoad { Taken, Refused };

// Satellite set-up: the set of the last slot whose stored name equals `name`
// exactly; when none does, the slot of the previous load (slot 0 before any).
// The set is completed (semi-major axis from mean motion or the other way
// round, by Kepler's third law) and its angles turned into radians.
//
// Refused, leaving ElementSet and the remembered slot as they were, when the
// set has no usable orbit size or an eccentricity outside 0 <= e < 1; the
// reason is kept in SatelliteList::lastRefusal. A file that cannot be read
// gives its reason and changes nothing.
[[nodiscard]] data::FileResult<ElementLoad> readElements(Tracker& tracker, std::string_view name);

}  // namespace kiertola::orbit
