#pragma once
// The frequency list KANAVAT.DTA: for up to 21 satellites the up-link and
// down-link, FSK, the frequency at which frequency control starts and a
// receive correction. Loaded the first time a satellite without a CAT file of
// its own is set up, then kept for the run.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "data/file_error.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::platform {
class Files;
}

namespace kiertola::data {

inline constexpr std::size_t kFrequencyEntries = 21;

struct FrequencyEntry {
    std::string name;         // at most 13 characters, compared exactly
    bool fsk = false;
    double upLink = 0;        // MHz; 0 = none
    double downLink = 0;      // MHz; 0 = none
    double controlStart = 0;  // MHz; above 10 switches pulse frequency control on
    double rxCorrection = 0;  // MHz (stored in kHz)
};

using FrequencyEntries = std::array<FrequencyEntry, kFrequencyEntries>;

struct FrequencyList {
    FrequencyEntries entries;
    bool loaded = false;
};

// Records 0 to 20 of KANAVAT.DTA, or why they cannot be read (missing, or
// fewer than 21 records).
FileResult<FrequencyEntries> readFrequencyList(const platform::Files& files);

// Reads records 0 to 20 into the list and marks it loaded. Without the file
// the notice naming the satellite being set up is given on the message rows
// (tones, 5 s) and the list stays unloaded, so the next set-up tries again; a
// file of fewer than 21 records ends the program with "Runtime error 100".
void loadFrequencyList(Tracker& tracker, std::string_view satellite);

// Start-up: the list counts as not loaded until a set-up needs it.
void forgetFrequencyList(Tracker& tracker);

// The first entry, by index, whose name is the satellite's; nullptr when none
// is or the list is not loaded.
const FrequencyEntry* frequencyEntry(const FrequencyList& list, std::string_view satellite);

}  // namespace kiertola::data
