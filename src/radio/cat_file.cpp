#include "radio/cat_file.h"

#include <algorithm>
#include <cctype>

namespace kiertola::radio {

std::string catFileName(std::string_view satellite) { return std::string(satellite) + std::string(kCatFileSuffix); }

bool isCatFileName(std::string_view fileName) {
    if (fileName.size() <= kCatFileSuffix.size()) return false;
    const std::string_view suffix = fileName.substr(fileName.size() - kCatFileSuffix.size());
    return std::equal(suffix.begin(), suffix.end(), kCatFileSuffix.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::string satelliteOfCatFile(std::string_view fileName) {
    return std::string(fileName.substr(0, fileName.size() - std::min(fileName.size(), kCatFileSuffix.size())));
}

std::vector<std::string> catFileLines(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t byte = bytes[i];
        if (byte == kEndOfFile) break;
        if (byte == kCarriageReturn || byte == kLineFeed) {
            if (byte == kCarriageReturn && i + 1 < bytes.size() && bytes[i + 1] == kLineFeed) ++i;
            lines.push_back(line);
            line.clear();
            open = false;
            continue;
        }
        line.push_back(static_cast<char>(byte));
        open = true;
    }
    if (open) lines.push_back(line);
    return lines;
}

std::optional<CatValueLine> catValueLine(std::string_view line) {
    if (line.empty()) return std::nullopt;
    const auto mark = static_cast<std::uint8_t>(line.front());
    const auto found = std::find_if(kCatValueLines.begin(), kCatValueLines.end(),
                                    [mark](const CatValueLine& candidate) { return candidate.mark == mark; });
    if (found == kCatValueLines.end()) return std::nullopt;
    return *found;
}

bool isCatComment(std::string_view line) { return !line.empty() && line.front() == kCatCommentMark; }

}  // namespace kiertola::radio
