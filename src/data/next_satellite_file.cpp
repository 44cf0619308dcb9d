/*
 * Creates an empty file named after the satellite, after trying to remove the other files that
 * match the pattern.
 */
#include "data/next_satellite_file.h"

#include "data/file_names.h"
#include "platform/files.h"

namespace kiertola::data {

namespace {

constexpr std::string_view kExtension = ".NXT";
constexpr std::string_view kPattern = "*.NXT";

}  // namespace

std::string nextSatelliteFileName(std::string_view satellite) { return fileNameFor(satellite, kExtension); }

NextSatelliteOutcome replaceNextSatelliteFile(platform::Files& files, std::string_view satellite) {
    NextSatelliteOutcome outcome;
    outcome.fileName = nextSatelliteFileName(satellite);
    for (const std::string& stale : files.match(kPattern)) {
        // The satellite's own file is replaced whole below, never missing.
        if (stale == outcome.fileName && files.entryKind(stale) == platform::EntryKind::RegularFile) continue;
        // A file that cannot be removed is noted for the caller and the loop goes on, so the
        // satellite's own file is still attempted.
        if (!files.removeFileOrLink(stale)) outcome.leftInPlace.push_back(stale);
    }
    outcome.created = files.createEmptyFile(outcome.fileName);
    return outcome;
}

}  // namespace kiertola::data
