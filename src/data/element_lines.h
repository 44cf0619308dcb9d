#pragma once
// The element lines file RADAT.TLE, written by kiertola-data's import beside
// the element file RADAT.SAT: for each slot the import filled, three text
// lines, the slot's name and the set's two element lines as they were read.
// The import fills the slots from 0 without gaps, so the n-th entry of the
// file (counted from 0) belongs to slot n. The file is an ordinary
// three-line element file that other programs read too.
//
// Which entry may be used for which slot is the orbit module's rule: only
// where its name and epoch agree with the slot's record, so that a slot
// edited by hand never computes with another set's lines.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_error.h"
#include "data/tle_reader.h"

namespace kiertola::platform {
class Files;
}

namespace kiertola::data {

inline constexpr std::string_view kElementLinesFileName = "RADAT.TLE";

// One entry: the name line and what its two element lines give.
struct SlotLines {
    std::string name;                   // CP437, trailing blanks removed
    std::size_t firstLine = 0;          // the name line's number in the file, from 1
    std::optional<TleElementSet> set;   // none when the lines are damaged
    std::optional<TleProblem> problem;  // the first fault of a damaged entry, its line in the file
};

struct ElementLines {
    std::vector<SlotLines> slots;  // slot 0 first; at most the element file's 49 slots
};

// The entries of the text, three lines each, in slot order (a line end is
// LF or CR LF; a blank line at the very end is no entry). An entry whose
// element lines are not lines 1 and 2 of a set, or are damaged (the length,
// the checksum, the catalogue number, a field that is no number), has no set
// and names its first problem. Entries past the 49th are not read.
ElementLines elementLinesOf(std::string_view text);

// RADAT.TLE of the data directory, or FileFault::Missing when it cannot be
// opened or read.
FileResult<ElementLines> readElementLines(const platform::Files& files);

// The text of one entry, as the import writes it: the name (CP437) and the
// two lines, each ended by LF.
std::string elementLinesEntry(std::string_view name, std::string_view line1, std::string_view line2);

}  // namespace kiertola::data
