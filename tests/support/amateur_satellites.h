#pragma once
// Data of the station tests share: the real amateur satellites of November
// 2026 as the element file holds them, and a small world map file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/data_files.h"

namespace kiertola::testing {

// The ten sets of amateur-2026-11.tle (beside the orbit reference test),
// epochs around 11 November 2026 (day 315), converted as kiertola-data
// converts them, under the names the element file lists.
const std::vector<StoredElements>& amateurSatellites2026();

// HEO-DEMO of the demo data: a Molniya-like orbit, up over Helsinki most of
// the day.
StoredElements heoDemo();

// A slot's entry of RADAT.TLE: its name and its two element lines.
struct StoredLines {
    std::string name;  // UTF-8
    std::string line1;
    std::string line2;
};

// The lines of amateurSatellites2026(), in the same order under the same
// names, and those of heoDemo().
const std::vector<StoredLines>& amateurLines2026();
StoredLines heoDemoLines();

// The demo's element file: the ten sets and HEO-DEMO, slots 0 to 10, and
// their lines in the same slots.
const std::vector<StoredElements>& demoSatellites();
const std::vector<StoredLines>& demoLines();

// RADAT.TLE with the entries in slots 0, 1, ..., as kiertola-data writes it.
void writeElementLines(const TempDirectory& directory, const std::vector<StoredLines>& slots);

// An element line with the columns from `first` (counted from 1) replaced
// by `field` and its checksum made right.
std::string withTleField(std::string line, std::size_t first, std::string_view field);

// DECAYING: the ISS's set with an eccentricity of 0.005, 16 rev/day and
// heavy drag, which SGP4 brings down about four days after its epoch (on 16
// November 2026); the station's model takes the set (its perigee is 241 km
// up) and never brings it down.
StoredElements decayingElements();
const StoredLines& decayingLines();

// A small world map file: a few land runs (map rows and x as the map file
// stores them, Greenwich at 320).
std::vector<std::uint8_t> smallMap();

}  // namespace kiertola::testing
