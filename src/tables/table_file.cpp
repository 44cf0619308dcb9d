/*
 * Finds and picks lines in a pass table held in memory. scanTable walks the bytes once for the
 * line count, the header and the day's first line; pageLines walks them again for one window. Both
 * use the same line length, so a line number from one names the same line in the other.
 */
#include "tables/table_file.h"

#include <algorithm>

#include "data/numbers.h"
#include "platform/text_lines.h"
#include "platform/video.h"

namespace kiertola::tables {

namespace {

constexpr std::string_view kHeaderMark = "UTC";
constexpr std::string_view kDateMark = "--";
constexpr char kDateStar = '*';
constexpr char kUnshowable = static_cast<char>(0xFA);  // the middle dot of code page 437

}  // namespace

bool isHeaderLine(std::string_view line) { return line.size() >= 4 && line.substr(1, 3) == kHeaderMark; }

bool isDateLineFor(std::string_view line, int day, int month) {
    if (line.find(kDateMark) == std::string_view::npos) return false;
    const std::size_t star = line.find(kDateStar);
    // In "* 7.12." the day is at star + 1 and the month at star + 4, so the line must reach star +
    // 5.
    if (star == std::string_view::npos || line.size() < star + 6) return false;
    return line.substr(star + 1, 2) == data::formatInteger(day, 2) &&
           line.substr(star + 4, 2) == data::formatInteger(month, 2);
}

TableScan scanTable(std::span<const std::uint8_t> bytes, int day, int month) {
    TableScan scan;
    platform::forEachTextLine(bytes, kTableLineLength, [&](std::string_view line) {
        ++scan.lineCount;
        if (isHeaderLine(line)) scan.headerLine = std::string(line);
        if (!scan.todayLine && isDateLineFor(line, day, month)) scan.todayLine = scan.lineCount;
        return true;
    });
    return scan;
}

std::vector<std::string> pageLines(std::span<const std::uint8_t> bytes, int firstLine, int pageLength, int lastRead) {
    std::vector<std::string> lines;
    const int last = std::min(firstLine + pageLength, lastRead);
    if (last < 1) return lines;
    int number = 0;
    platform::forEachTextLine(bytes, kTableLineLength, [&](std::string_view line) {
        ++number;
        if (number >= firstLine && !isHeaderLine(line)) lines.emplace_back(line);
        return number < last;
    });
    return lines;
}

std::string shownLine(std::string_view line) {
    std::string shown(line);
    std::replace_if(shown.begin(), shown.end(), platform::isConsoleControl, kUnshowable);
    return shown;
}

}  // namespace kiertola::tables
