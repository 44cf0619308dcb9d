// LOCSATS.DTA, whose record 1 sets the page length of the pass-table
// viewer: the reader (a page of one table line at least), and the viewer
// paging a table with that length.

#include <string>

#include "data/record_layouts.h"
#include "platform/files.h"
#include "support/fuzz_station.h"
#include "support/table_viewing.h"
#include "tables/table_list.h"

using namespace kiertola;

namespace {

// A table of 20 November with more lines than a screen.
std::string passTable() {
    std::string table = " SO-50        Helsinki\r\n UTC    Az    El   Range km\r\n";
    table += "------------------------ *19.11.2026 ------------------------\r\n 2359   10.0   1.0     2800\r\n";
    table += "------------------------ *20.11.2026 ------------------------\r\n";
    for (int minute = 0; minute < 60; ++minute)
        table += " 00" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) + "   120.0  12.5     1500\r\n";
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool tableWritten = (fuzzing::putFile("SO-50.LOC", passTable()), true);
    (void)tableWritten;
    fuzzing::putFile(data::kLocSatsLayout.fileName, fuzzing::bytesOf(data, size));
    const auto length = tables::readTablePageLength(platform::Files(fuzzing::dataDirectory()));
    // Without record 1 the viewer stops with "Runtime error 100".
    // A page holds a table line at least: a tableLines below one gives the
    // default page, with its reason.
    if (!length.isError()) {
        FUZZ_EXPECT(length->lines > 3);
        FUZZ_EXPECT(!length->fault || length->lines == tables::kDefaultPageLength);
    }
    const auto ended = fuzzing::viewTables();
    if (length.isError())
        FUZZ_EXPECT(ended == 100);
    else
        FUZZ_EXPECT(!ended || *ended == fuzzing::kKeysRanOut);
    return 0;
}
