/*
 * Cuts the text of an element file into numbered lines, groups them by threes and lets the TLE
 * reader judge each group by itself. elementLinesOf drives the work: linesOf gives views with
 * their line numbers, entryOf turns three of them into one slot's entry, and readElementLines
 * supplies the bytes of the file. Damage stays inside its entry as a problem, so the position of
 * an entry in the result remains its slot number.
 */
#include "data/element_lines.h"

#include "data/record_layouts.h"
#include "platform/files.h"

namespace kiertola::data {

namespace {

constexpr std::size_t kLinesPerEntry = 3;

// The text is a view into the caller's text, which must outlive the NumberedLine; entryOf copies
// what it keeps as the name.
struct NumberedLine {
    std::size_t number = 0;
    std::string_view text;
};

std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Every line of the text, a blank one included: the entries are counted by
// their places. A line end at the very end of the text ends the last line.
std::vector<NumberedLine> linesOf(std::string_view text) {
    std::vector<NumberedLine> lines;
    std::size_t number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back({++number, text.substr(0, end)});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    while (!lines.empty() && withoutTrailingBlanks(lines.back().text).empty()) lines.pop_back();
    return lines;
}

SlotLines entryOf(const NumberedLine& name, const NumberedLine* line1, const NumberedLine* line2) {
    SlotLines entry;
    entry.name = std::string(withoutTrailingBlanks(name.text));
    entry.firstLine = name.number;
    if (!line1 || !line2) {
        entry.problem = TleProblem{line1 ? line1->number : name.number, "the entry ends before its two element lines"};
        return entry;
    }
    const std::string pair = std::string(line1->text) + "\n" + std::string(line2->text) + "\n";
    TleReading reading = readTle(pair, kFieldTleRules);
    if (reading.sets.size() == 1 && reading.problems.empty()) {
        entry.set = std::move(reading.sets.front());
        return entry;
    }
    // The reader counts the two lines from 1; the file from the name line.
    TleProblem problem = reading.problems.empty() ? TleProblem{1, "no element set in these lines"}
                                                  : reading.problems.front();
    problem.line = problem.line == 2 ? line2->number : line1->number;
    entry.problem = std::move(problem);
    return entry;
}

}  // namespace

ElementLines elementLinesOf(std::string_view text) {
    // A byte order mark that some editors write is no part of the first name.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::vector<NumberedLine> lines = linesOf(text);
    ElementLines result;
    for (std::size_t first = 0; first < lines.size() && result.slots.size() < kElementLayout.recordsExpected;
         first += kLinesPerEntry) {
        const NumberedLine* line1 = first + 1 < lines.size() ? &lines[first + 1] : nullptr;
        const NumberedLine* line2 = first + 2 < lines.size() ? &lines[first + 2] : nullptr;
        result.slots.push_back(entryOf(lines[first], line1, line2));
    }
    return result;
}

FileResult<ElementLines> readElementLines(const platform::Files& files) {
    const auto bytes = files.read(kElementLinesFileName);
    if (!bytes) return FileError{FileFault::Missing, std::string(kElementLinesFileName)};
    return elementLinesOf(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string elementLinesEntry(std::string_view name, std::string_view line1, std::string_view line2) {
    std::string entry;
    for (const std::string_view line : {name, line1, line2}) {
        entry += line;
        entry += '\n';
    }
    return entry;
}

}  // namespace kiertola::data
