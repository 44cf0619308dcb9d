#pragma once
// Bytes written as hexadecimal pairs, "05 53 4F 2D 35 30": how the text
// sources show what a value cannot (leftover bytes, damaged length bytes,
// command bytes for a transceiver).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiertola::datatool {

// Upper-case pairs separated by one blank.
std::string hexText(std::span<const std::uint8_t> bytes);

// Pairs of hexadecimal digits, either case, with blanks allowed between the
// pairs. Nothing for anything else (an odd digit, another character).
std::optional<std::vector<std::uint8_t>> parseHex(std::string_view text);

}  // namespace kiertola::datatool
