#pragma once
// Counted strings: a text of at most N characters kept in a field of N + 1
// bytes, a length byte and then the characters; the bytes after the text are
// left over from earlier contents and mean nothing. In memory such a text is a
// plain std::string of at most N characters: a longer text assigned to it
// keeps its first N. The characters are CP437 bytes and stay as they are.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kiertola::data {

// A length byte cannot count past 255.
inline constexpr std::size_t kLongestCountedString = 255;

// The text held in a field of maxLength + 1 bytes. A length byte above
// maxLength comes from a damaged record; the text is then the maxLength
// characters the field holds, never anything beyond the field.
// Throws std::invalid_argument if the field is not maxLength + 1 bytes or
// maxLength is above kLongestCountedString.
std::string decodeCountedString(std::span<const std::uint8_t> field, std::size_t maxLength);

// Writes text, cut to maxLength characters, into a field of maxLength + 1
// bytes; the bytes after the text are set to 0 so that a file written twice
// from the same data is the same file. Throws std::invalid_argument as
// decodeCountedString does.
void encodeCountedString(std::string_view text, std::size_t maxLength, std::span<std::uint8_t> field);

// The first maxLength characters of text, or all of it if it is shorter.
std::string cutTo(std::string_view text, std::size_t maxLength);

}  // namespace kiertola::data
