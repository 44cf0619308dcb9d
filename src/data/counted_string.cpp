/*
 * Converts between strings and fixed-size fields that begin with a length byte. Decoding and
 * encoding both check the field's size first, so the copying that follows stays inside it.
 */
#include "data/counted_string.h"

#include <algorithm>
#include <stdexcept>

namespace kiertola::data {

namespace {

void checkField(std::size_t fieldSize, std::size_t maxLength) {
    // With this limit checked first, the sum below cannot overflow and the length fits in its
    // byte.
    if (maxLength > kLongestCountedString)
        throw std::invalid_argument("a counted string holds at most 255 characters");
    if (fieldSize != maxLength + 1)
        throw std::invalid_argument("a counted string field is one byte longer than its text");
}

}  // namespace

std::string decodeCountedString(std::span<const std::uint8_t> field, std::size_t maxLength) {
    checkField(field.size(), maxLength);
    // A length byte of 200 in a field for 13 characters gives 13.
    const std::size_t length = std::min<std::size_t>(field[0], maxLength);
    const auto characters = field.subspan(1, length);
    return std::string(characters.begin(), characters.end());
}

void encodeCountedString(std::string_view text, std::size_t maxLength, std::span<std::uint8_t> field) {
    checkField(field.size(), maxLength);
    // A text shorter than maxLength is kept whole, since substr stops at its end.
    const std::string_view kept = text.substr(0, maxLength);
    field[0] = static_cast<std::uint8_t>(kept.size());
    const auto characters = field.subspan(1);
    const auto end = std::transform(kept.begin(), kept.end(), characters.begin(),
                                    [](char c) { return static_cast<std::uint8_t>(c); });
    std::fill(end, characters.end(), std::uint8_t{0});
}

std::string cutTo(std::string_view text, std::size_t maxLength) {
    return std::string(text.substr(0, maxLength));
}

}  // namespace kiertola::data
