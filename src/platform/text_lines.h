#pragma once
// The lines of a text file as the PC's programs read them: CR LF, LF or CR
// ends a line, byte 26 (Ctrl-Z) ends the text, and a last line without an end
// still counts. A line longer than wanted is cut; the rest of it is skipped.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kiertola::platform {

inline constexpr std::uint8_t kTextEnd = 26;

// Calls visit(line) for each line in order, the line cut to maxLength bytes,
// until visit returns false or the text ends. Returns the lines visited.
template <typename Visit>
std::size_t forEachTextLine(std::span<const std::uint8_t> bytes, std::size_t maxLength, Visit&& visit) {
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < bytes.size() && bytes[i] != kTextEnd) {
        const std::size_t start = i;
        while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n' && bytes[i] != kTextEnd) ++i;
        const std::string_view line(text + start, std::min(i - start, maxLength));
        if (i < bytes.size() && bytes[i] == '\r') {
            ++i;
            if (i < bytes.size() && bytes[i] == '\n') ++i;
        } else if (i < bytes.size() && bytes[i] == '\n') {
            ++i;
        }
        ++count;
        if (!visit(line)) break;
    }
    return count;
}

}  // namespace kiertola::platform
