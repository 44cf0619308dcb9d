// A pass table (*.LOC): its lines as the viewer scans and pages them on
// 20 November, and the viewer itself paging through it.

#include "support/fuzz_station.h"
#include "support/table_viewing.h"
#include "tables/table_file.h"
#include "tables/table_paging.h"

using namespace kiertola;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzzing::bytesOf(data, size);
    const tables::TableScan scan = tables::scanTable(bytes, 20, 11);
    FUZZ_EXPECT(scan.headerLine.size() <= tables::kTableLineLength);
    // In a table with no lines this range is empty, so finding today there would fail.
    FUZZ_EXPECT(!scan.todayLine || (*scan.todayLine >= 1 && *scan.todayLine <= scan.lineCount));
    tables::PageWindow window{scan.todayLine.value_or(1) - 1, scan.lineCount};
    for (const auto key : {tables::PageKey::PageDown, tables::PageKey::PageDown, tables::PageKey::Down,
                           tables::PageKey::PageUp, tables::PageKey::Up}) {
        for (const std::string& line : tables::pageLines(bytes, window.firstLine, 22, window.lastRead)) {
            FUZZ_EXPECT(line.size() <= tables::kTableLineLength);
            FUZZ_EXPECT(tables::shownLine(line).find_first_of("\a\b\r\n") == std::string::npos);
        }
        window = tables::movePage(window, key, scan.lineCount, 22);
    }
    fuzzing::putFile("FUZZ.LOC", bytes);
    const auto ended = fuzzing::viewTables();
    // A return to tracking and the keys running out (124) both pass; another exit code, such as
    // the 100 of a run-time error, is a finding.
    FUZZ_EXPECT(!ended || *ended == fuzzing::kKeysRanOut);
    return 0;
}
