#pragma once
// The stored satellite pairs of PARIVAL.DTA: pair n in record n, 1 to 25;
// record 0 is never shown. A companion program writes the file; the station
// only reads it.

#include <cstddef>
#include <string>
#include <vector>

#include "data/file_error.h"

namespace kiertola::platform {
class Files;
}

namespace kiertola::data {

inline constexpr std::size_t kLastStoredPair = 25;

struct StoredPair {
    int number = 0;          // as the dialogue shows it
    std::string firstName;   // at most 13 characters; empty when the pair is not defined
    std::string secondName;
    // A record counts as a stored pair only with both names.
    bool complete() const { return !firstName.empty() && !secondName.empty(); }
};

// Record n of the file, or why it cannot be read.
FileResult<StoredPair> readPairRecord(const platform::Files& files, std::size_t n);

// Records 0 to 25, all the dialogue offers (index = record number); a file
// with fewer records is TooShort.
FileResult<std::vector<StoredPair>> readPairList(const platform::Files& files);

}  // namespace kiertola::data
