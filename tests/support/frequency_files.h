#pragma once
// The frequency list KANAVAT.DTA and satellites' CAT files, built for tests.

#include <cstddef>
#include <string>
#include <vector>

#include "support/fixtures.h"

namespace kiertola::testing {

// One entry as the companion program stores it.
struct StoredFrequencies {
    std::string name;  // UTF-8; empty for an unused record
    bool fsk = false;
    double upLink = 0;         // MHz
    double downLink = 0;       // MHz
    double controlStart = 0;   // MHz
    double rxCorrectionKHz = 0;
};

// The entries in records 0, 1, ...; padded with unused records to `records`.
void writeFrequencyList(const TempDirectory& directory, const std::vector<StoredFrequencies>& entries,
                        std::size_t records = 21);

// "<satellite>com.dta" with the lines (CP437 bytes as given) and CR LF ends.
void writeCatFile(const TempDirectory& directory, const std::string& satellite, const std::vector<std::string>& lines);

}  // namespace kiertola::testing
