#pragma once
// The pass tables (*.LOC) that companion programs write: text files of lines,
// each read up to 80 characters. A header line has "UTC" in characters 2 to
// 4; a date line holds "--" and, after the first "*", the day and the month
// right-aligned in two characters each ("* 7.12." is 7 December). Pure
// functions over the file's bytes; the viewer never writes these files.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiertola::tables {

inline constexpr std::size_t kTableLineLength = 80;

bool isHeaderLine(std::string_view line);
// A date line of this day and month: " 7" matches day 7, "07" does not.
bool isDateLineFor(std::string_view line, int day, int month);

struct TableScan {
    int lineCount = 0;
    std::string headerLine;        // the last header line, empty without one
    std::optional<int> todayLine;  // number (from 1) of the first date line of the day
};
TableScan scanTable(std::span<const std::uint8_t> bytes, int day, int month);

// The lines a page shows, in order: every line k with firstLine <= k <=
// firstLine + pageLength and k <= lastRead that is no header line.
std::vector<std::string> pageLines(std::span<const std::uint8_t> bytes, int firstLine, int pageLength, int lastRead);

// A line as the screen can show it: the bytes the console would act on
// (bell, backspace, line feed, carriage return) become a middle dot; every
// other byte shows as its character.
std::string shownLine(std::string_view line);

}  // namespace kiertola::tables
