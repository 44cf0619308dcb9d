#pragma once
// One field of a record as the text sources show it: its value in TOML, and
// whether that value alone gives back the bytes the file holds. Where it does
// not (a counted string with leftover bytes after its text or a length byte
// above its maximum, a six-byte real of value 0 whose other bytes are not 0, a
// boolean byte other than 0 and 1), the dump adds the field's bytes as they
// are, so that the file is written back unchanged.

#include <cstdint>
#include <span>
#include <string>

#include "data/record_layouts.h"

namespace kiertola::datatool {

// The bytes of element `index` of a field within a record.
std::span<const std::uint8_t> elementBytes(std::span<const std::uint8_t> record, const data::FieldSpec& field,
                                           std::size_t index);

// The value as TOML: an integer, a float written to come back bit for bit,
// true or false, a string (UTF-8, from CP437), or for unused bytes their
// hexadecimal pairs.
std::string plainValueText(const data::FieldSpec& field, std::span<const std::uint8_t> element);

// Whether the value of plainValueText, written back, gives these bytes.
bool plainValueIsExact(const data::FieldSpec& field, std::span<const std::uint8_t> element);

// Whether a field of this kind can need its bytes written out (see above).
bool mayNeedRawBytes(data::FieldKind kind);

// The comment the dump writes beside a field: its unit and meaning, and how
// long its text may be.
std::string fieldComment(const data::FieldSpec& field);

// A counted string's text in UTF-8.
std::string countedText(const data::FieldSpec& field, std::span<const std::uint8_t> element);

}  // namespace kiertola::datatool
