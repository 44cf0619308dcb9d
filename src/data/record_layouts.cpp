/*
 * Turns the layout tables into field values and finds a layout by file name. Each value function
 * adds the element's offset to the start of the record and decodes the bytes found there. The
 * tables are checked against their record sizes at compile time, so the functions check no bounds
 * themselves: they rely on a record of full size and an index below the field's count.
 */
#include "data/record_layouts.h"

#include <cctype>

#include "data/counted_string.h"
#include "data/real6.h"
#include "data/record_file.h"

namespace kiertola::data {

namespace {

// A new layout is entered both here and in the static_assert below; neither list is derived from
// the other.
constexpr std::array<const RecordLayout*, 10> kAllLayouts = {
    &kElementLayout, &kConfigLayout,   &kStationLayout,       &kPairLayout,          &kFrequencyLayout,
    &kModeLayout,    &kMapSpanLayout,  &kAzCalibrationLayout, &kElCalibrationLayout, &kLocSatsLayout,
};

// Every field lies inside its record, elements included.
constexpr bool fieldsFit(const RecordLayout& layout) {
    for (const FieldSpec& field : layout.fields) {
        // With a count of 0, count - 1 would wrap round to the largest std::size_t.
        if (field.count == 0) return false;
        // The last element reaches furthest and so stands for the whole array: timeEnds ends at
        // 549 + 29 * 6 + 6 = 729, within the record's 789.
        if (field.offsetOf(field.count - 1) + field.size() > layout.recordSize) return false;
    }
    return true;
}
static_assert(fieldsFit(kElementLayout) && fieldsFit(kConfigLayout) && fieldsFit(kStationLayout) &&
              fieldsFit(kPairLayout) && fieldsFit(kFrequencyLayout) && fieldsFit(kModeLayout) &&
              fieldsFit(kMapSpanLayout) && fieldsFit(kAzCalibrationLayout) && fieldsFit(kElCalibrationLayout) &&
              fieldsFit(kLocSatsLayout));

}  // namespace

std::int16_t int16Field(std::span<const std::uint8_t> record, const FieldSpec& field, std::size_t index) {
    return readInt16(record, field.offsetOf(index));
}

double real6Field(std::span<const std::uint8_t> record, const FieldSpec& field, std::size_t index) {
    return decodeReal6(record.subspan(field.offsetOf(index)).first<kReal6Size>());
}

bool booleanField(std::span<const std::uint8_t> record, const FieldSpec& field, std::size_t index) {
    return record[field.offsetOf(index)] != 0;
}

std::uint8_t byteField(std::span<const std::uint8_t> record, const FieldSpec& field, std::size_t index) {
    return record[field.offsetOf(index)];
}

std::string stringField(std::span<const std::uint8_t> record, const FieldSpec& field, std::size_t index) {
    // The span takes in the length byte as well, so a field of 15 characters hands over 16 bytes.
    return decodeCountedString(record.subspan(field.offsetOf(index), field.length + 1), field.length);
}

std::span<const RecordLayout* const> allLayouts() { return kAllLayouts; }

const RecordLayout* layoutForFile(std::string_view fileName) {
    for (const RecordLayout* layout : kAllLayouts) {
        if (layout->fileName.size() != fileName.size()) continue;
        bool same = true;
        // The cast keeps bytes above 127 from reaching toupper as negative values, for which it is
        // undefined.
        for (std::size_t i = 0; i < fileName.size() && same; ++i)
            same = std::toupper(static_cast<unsigned char>(fileName[i])) == layout->fileName[i];
        if (same) return layout;
    }
    return nullptr;
}

}  // namespace kiertola::data
