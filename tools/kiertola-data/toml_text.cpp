/*
 * Independent helpers that build TOML text in memory; only tomlFloat refuses input, by throwing.
 */
#include "kiertola-data/toml_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace kiertola::datatool {

std::string tomlString(std::string_view utf8) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "\"";
    for (const char c : utf8) {
        // char may be signed, and UTF-8 bytes from 0x80 up would then be negative and be escaped
        // as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"') {
            text += "\\\"";
        } else if (c == '\\') {
            text += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            text += "\\u00";
            text += kDigits[byte >> 4];
            text += kDigits[byte & 0x0F];
        } else {
            text += c;
        }
    }
    text += '"';
    return text;
}

std::string tomlFloat(double value) {
    // Checked first, since to_chars would write "inf" and the step below would make it "inf.0".
    if (!std::isfinite(value)) throw std::invalid_argument("no TOML text for a value that is not finite");
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    // 360 comes out as "360" and becomes "360.0"; "1e+20" is already a float.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string withComment(std::string line, std::string_view comment, std::size_t column) {
    if (comment.empty()) return line;
    // Columns count characters, not the bytes of their UTF-8 form.
    const auto characters = static_cast<std::size_t>(
        std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // With column 10, a 4-character line gets 5 blanks, and " # " adds the tenth.
    if (characters + 1 < column) line.append(column - 1 - characters, ' ');
    line += " # ";
    line += comment;
    return line;
}

}  // namespace kiertola::datatool
