#pragma once
// The pass tables of the data directory as the viewer lists them, and the
// page length of LOCSATS.DTA.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/file_error.h"
#include "platform/files.h"

namespace kiertola::tables {

inline constexpr std::size_t kMostListedTables = 50;
inline constexpr int kDefaultPageLength = 22;

struct TableEntry {
    std::string name;  // CP437
    platform::FileStamp changed;
};

struct TableList {
    std::vector<TableEntry> entries;  // the first 50 in name order
    std::size_t found = 0;            // every table the directory holds
};

// The regular files matching *.LOC, in name order (directories and links are
// not tables), each with its date of last change. A table whose date cannot
// be taken is named in `unreadable` (the viewer then stops as a read error).
struct TableListing {
    TableList list;
    std::optional<std::string> unreadable;
};
TableListing listTables(const platform::Files& files);

// "No 1 XY13.LOC     05.03.94": the entry's number and name (light cyan;
// a longer name cut to 12 characters), then, after blanks that fill the name
// to 13 columns (at least one), the date of the file (yellow): 26 columns.
// Columns 1, 28, 55 and rows from 4, three to a row.
struct EntryTexts {
    std::string numberAndName;
    std::string date;
};
EntryTexts entryTexts(std::size_t number, const TableEntry& entry);
int entryColumn(std::size_t number);
int entryRow(std::size_t number);

// The page length: the 16-bit value tableLines at offset 18 of record 1 of
// LOCSATS.DTA, plus 3. A tableLines below 1 (a page without a table line)
// gives kDefaultPageLength and the reason, told by the viewer (CP437):
//   LOCSATS.DTA: tietue 1, tableLines = -5, sallittu 1 .. 32767; sivun pituus 22
// The caller takes kDefaultPageLength without the file.
struct TablePageLength {
    int lines = kDefaultPageLength;
    std::optional<std::string> fault;
};
data::FileResult<TablePageLength> readTablePageLength(const platform::Files& files);

}  // namespace kiertola::tables
