#include "tables/table_list.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/counted_string.h"
#include "data/record_file.h"
#include "data/numbers.h"
#include "data/record_layouts.h"
#include "data/value_fault.h"
#include "orbit/time_texts.h"

namespace kiertola::tables {

namespace {

constexpr std::string_view kTablePattern = "*.LOC";
constexpr std::size_t kEntriesPerRow = 3;
constexpr int kEntryWidth = 27;
constexpr int kFirstEntryRow = 4;
// An entry is "No", its number in 2, a blank, the name and at least one blank
// in 13, the date in 8: 26 columns, so each of the three ends before the
// next begins and the third at column 80. A name has 12 of the 13 (a DOS
// name, 8 + 1 + 3, whole).
constexpr std::size_t kNameColumns = 13;
constexpr std::size_t kLongestName = kNameColumns - 1;
constexpr int kPageLengthAdded = 3;

}  // namespace

TableListing listTables(const platform::Files& files) {
    TableListing listing;
    for (const std::string& name : files.match(kTablePattern)) {
        if (files.entryKind(name) != platform::EntryKind::RegularFile) continue;
        // Counted before the limit is tested, so found can exceed the entries listed. Tables past
        // the limit are not asked for their date and cannot make the listing fail.
        ++listing.list.found;
        if (listing.list.entries.size() == kMostListedTables) continue;
        const auto stamp = files.dateStamp(name);
        if (!stamp) {
            listing.unreadable = name;
            return listing;
        }
        listing.list.entries.push_back({name, *stamp});
    }
    return listing;
}

EntryTexts entryTexts(std::size_t number, const TableEntry& entry) {
    // A longer name is shown cut, so the entries stay in their columns; the
    // number still tells them apart.
    const std::string name = data::cutTo(entry.name, kLongestName);
    const std::size_t blanks = kNameColumns - name.size();
    return {"No" + data::formatInteger(static_cast<long>(number), 2) + " " + name,
            std::string(blanks, ' ') + orbit::twoDigits(entry.changed.day) + "." + orbit::twoDigits(entry.changed.month) +
                "." + data::formatInteger(entry.changed.year % 100, 2)};
}

// Numbers start at 1, as 0 would wrap in the unsigned subtraction. Entry 5 gives 27 * (4 % 3) + 1
// = column 28 and row 4 + 4 / 3 = 5.
int entryColumn(std::size_t number) { return kEntryWidth * static_cast<int>((number - 1) % kEntriesPerRow) + 1; }
int entryRow(std::size_t number) { return kFirstEntryRow + static_cast<int>((number - 1) / kEntriesPerRow); }

data::FileResult<TablePageLength> readTablePageLength(const platform::Files& files) {
    constexpr int kRecord = 1;
    constexpr int kFewestTableLines = 1;
    constexpr const data::FieldSpec& kTableLines = data::fieldOf(data::kLocSatsLayout, "tableLines");
    const auto file = data::RecordFile::open(files, data::kLocSatsLayout.fileName, data::kLocSatsLayout.recordSize);
    if (file.isError()) return file.error();
    const auto record = file->read(kRecord);
    if (record.isError()) return record.error();
    const int tableLines = data::int16Field(*record, kTableLines);
    const auto fault = data::outsideRange(kTableLines.name, tableLines, kFewestTableLines,
                                          std::numeric_limits<std::int16_t>::max(), 0);
    if (!fault) return TablePageLength{tableLines + kPageLengthAdded, std::nullopt};
    return TablePageLength{kDefaultPageLength, std::string(data::kLocSatsLayout.fileName) + ": " +
                                                   data::faultText(kRecord, *fault) + "; sivun pituus " +
                                                   data::formatInteger(kDefaultPageLength, 0)};
}

}  // namespace kiertola::tables
