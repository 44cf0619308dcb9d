/*
 * Converts the bytes of one field element to TOML text and tells whether that text alone would
 * restore the same bytes. A caller cuts an element out of its record with elementBytes, then
 * passes it to plainValueText for the value and to plainValueIsExact for the check, which encodes
 * the decoded value again and compares. The field's layout entry decides the conversion, and
 * nothing is kept between calls.
 */
#include "kiertola-data/field_values.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "data/counted_string.h"
#include "data/real6.h"
#include "data/record_file.h"
#include "kiertola-data/hex_bytes.h"
#include "kiertola-data/toml_text.h"
#include "platform/cp437.h"

namespace kiertola::datatool {

using data::FieldKind;

namespace {

// The shortest decimal that gives these six bytes again: a value read from an
// element set shows as it was written there (315.85209533), not as the binary
// fraction the file holds (315.85209533013403). Seventeen digits always do,
// since every six-byte real is a double.
std::string real6Text(std::span<const std::uint8_t> element) {
    // Tries 1 to 16 significant digits and takes the first text that encodes to the original
    // bytes. For 315.85209533, ten digits give 315.8520953, about 3e-8 off and a different
    // encoding; eleven digits match. If the value cannot be encoded again there is nothing to
    // compare with, and it is written in full.
    const double value = data::decodeReal6(element.first<data::kReal6Size>());
    const auto original = data::encodeReal6(value);
    for (int digits = 1; digits < 17 && original; ++digits) {
        std::array<char, 64> buffer{};
        const auto written =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, digits);
        double again = 0;
        std::from_chars(buffer.data(), written.ptr, again);
        if (data::encodeReal6(again) == original) return tomlFloat(again);
    }
    return tomlFloat(value);
}

}  // namespace

// The record must be complete and the index below the field's count, as subspan does not check its
// range.
std::span<const std::uint8_t> elementBytes(std::span<const std::uint8_t> record, const data::FieldSpec& field,
                                           std::size_t index) {
    return record.subspan(field.offsetOf(index), field.size());
}

std::string countedText(const data::FieldSpec& field, std::span<const std::uint8_t> element) {
    return platform::toUtf8(data::decodeCountedString(element, field.length));
}

// The element must be exactly one element of this field. For a boolean, bytes 1 and 2 both read
// "true"; plainValueIsExact tells them apart.
std::string plainValueText(const data::FieldSpec& field, std::span<const std::uint8_t> element) {
    switch (field.kind) {
    case FieldKind::Int16: return std::to_string(data::readInt16(element, 0));
    case FieldKind::Real6: return real6Text(element);
    case FieldKind::Boolean: return element[0] != 0 ? "true" : "false";
    case FieldKind::CountedString: return tomlString(countedText(field, element));
    case FieldKind::Unused: return tomlString(hexText(element));
    }
    return {};
}

// Must follow plainValueText: a change in how a kind is shown there changes which bytes count as
// exact here. Integers and hexadecimal pairs lose nothing, so they need no comparison.
bool plainValueIsExact(const data::FieldSpec& field, std::span<const std::uint8_t> element) {
    switch (field.kind) {
    case FieldKind::Int16:
    case FieldKind::Unused: return true;
    case FieldKind::Boolean: return element[0] <= 1;
    case FieldKind::Real6: {
        const auto again = data::encodeReal6(data::decodeReal6(element.first<data::kReal6Size>()));
        // An encoding that fails counts as not exact, so the raw bytes are kept.
        return again && std::equal(again->begin(), again->end(), element.begin());
    }
    case FieldKind::CountedString: {
        // Rebuilds the element from its text in a zeroed buffer. For 05 53 4F 2D 35 30 with a
        // leftover 58 behind it, the text is "SO-50" and the 58 is lost, so the comparison fails.
        std::vector<std::uint8_t> again(element.size());
        data::encodeCountedString(platform::toCp437(countedText(field, element)), field.length, again);
        return std::equal(again.begin(), again.end(), element.begin());
    }
    }
    return false;
}

// Names the kinds for which plainValueIsExact can return false; the two have to change together.
bool mayNeedRawBytes(FieldKind kind) {
    return kind == FieldKind::Real6 || kind == FieldKind::Boolean || kind == FieldKind::CountedString;
}

// Joins the parts that apply, with no separator before the first. A single string of length 13
// with unit and meaning empty gives just "at most 13 characters".
std::string fieldComment(const data::FieldSpec& field) {
    std::string comment(field.unit);
    if (!field.meaning.empty()) {
        if (!comment.empty()) comment += ": ";
        comment += field.meaning;
    }
    const auto add = [&comment](const std::string& part) {
        if (!comment.empty()) comment += "; ";
        comment += part;
    };
    if (field.kind == FieldKind::CountedString)
        add("at most " + std::to_string(field.length) + (field.length == 1 ? " character" : " characters") +
            (field.count > 1 ? " each" : ""));
    if (field.kind == FieldKind::Unused) add(std::to_string(field.length) + " bytes as they are");
    if (field.count > 1) add(std::to_string(field.count) + " elements; those left out are zero");
    return comment;
}

}  // namespace kiertola::datatool
