#pragma once
// The text of a pass table (*.LOC) for the tables' tests: `count` lines of
// CR LF, a title, the column header at line 2, and line n "line n" except
// the date lines given (line number, text).

#include <string>
#include <utility>
#include <vector>

namespace kiertola::testing {

inline std::string passTableText(int count, const std::vector<std::pair<int, std::string>>& dateLines) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        std::string line = n == 1 ? " SO-50 Helsinki" : n == 2 ? " UTC    Az    El" : "line " + std::to_string(n);
        for (const auto& [at, date] : dateLines)
            if (at == n) line = date;
        text += line + "\r\n";
    }
    return text;
}

}  // namespace kiertola::testing
