/*
 * Writes the bytes of a record file as TOML text from which a build can make the same bytes again.
 * A header comes first, then each record that is not all zero, as a table of its own or, for a
 * layout of single integers only, as one line of an array. Elements whose plain value does not say
 * everything are repeated in hexadecimal in a raw table behind the record's fields. That order
 * matters, since TOML assigns the keys after a heading to that heading's table.
 */
#include "kiertola-data/record_dump.h"

#include <algorithm>
#include <vector>

#include "kiertola-data/field_values.h"
#include "kiertola-data/hex_bytes.h"
#include "kiertola-data/toml_text.h"

namespace kiertola::datatool {

namespace {

using data::FieldKind;
using data::FieldSpec;
using data::RecordLayout;

constexpr std::size_t kCommentColumn = 34;
constexpr std::size_t kArrayElementsPerLine = 6;

using Bytes = std::span<const std::uint8_t>;

bool allZero(Bytes bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// A layout of integers only has nothing a value cannot say, and its records
// are short: one line each keeps a map file of thousands of runs readable.
bool onePerLine(const RecordLayout& layout) {
    return std::all_of(layout.fields.begin(), layout.fields.end(),
                       [](const FieldSpec& field) { return field.kind == FieldKind::Int16 && field.count == 1; });
}

void writeHeader(std::string& out, const RecordLayout& layout, Bytes bytes) {
    // Division and remainder split off a partial record: 20 bytes of 8-byte records are 2 records
    // and 4 trailing bytes.
    const std::size_t records = bytes.size() / layout.recordSize;
    const std::size_t trailing = bytes.size() % layout.recordSize;
    out += "# " + std::string(layout.fileName) + ": " + std::string(layout.description) + ".\n";
    out += "# " + std::string(layout.recordName) + ", " + std::to_string(layout.recordSize) + " bytes a record; " +
           std::to_string(records) + (records == 1 ? " record" : " records") + " in this file.\n";
    out += "# Records of zero bytes only are left out; `records` keeps the count.\n";
    out += "# `kiertola-data build` turns this text back into the same bytes.\n";
    out += "file = " + tomlString(layout.fileName) + "\n";
    out += "records = " + std::to_string(records) + "\n";
    if (trailing > 0)
        out += withComment("trailingBytes = " + tomlString(hexText(bytes.subspan(records * layout.recordSize))),
                           "a partial record at the end of the file, " + std::to_string(trailing) + " bytes",
                           kCommentColumn) +
               "\n";
}

// Elements after the last one that holds anything are left out.
std::size_t elementsShown(const FieldSpec& field, Bytes record) {
    // Counts down from the end, so zeros in between are kept: 5, 0, 7, 0, 0 shows three elements.
    // An all-zero field shows none and is written as [], which the build fills with zeros.
    std::size_t shown = field.count;
    while (shown > 0 && allZero(elementBytes(record, field, shown - 1))) --shown;
    return shown;
}

void writeArrayField(std::string& out, const FieldSpec& field, Bytes record) {
    out += "# " + fieldComment(field) + "\n";
    const std::size_t shown = elementsShown(field, record);
    std::vector<std::string> values;
    for (std::size_t i = 0; i < shown; ++i) values.push_back(plainValueText(field, elementBytes(record, field, i)));
    std::string line = std::string(field.name) + " = [";
    // Up to six values stay on the line of the name; seven make a row of six and a row of one.
    if (values.size() <= kArrayElementsPerLine) {
        for (std::size_t i = 0; i < values.size(); ++i) line += (i > 0 ? ", " : "") + values[i];
        out += line + "]\n";
        return;
    }
    out += line + "\n";
    for (std::size_t i = 0; i < values.size(); i += kArrayElementsPerLine) {
        std::string row = "  ";
        for (std::size_t k = i; k < std::min(values.size(), i + kArrayElementsPerLine); ++k) row += values[k] + ", ";
        // Removes only the space after the last comma. The comma stays, as TOML allows one before
        // the closing bracket.
        row.pop_back();
        out += row + "\n";
    }
    out += "]\n";
}

// Collects the lines first, so that a record whose values say everything gets no empty raw table.
void writeRawBytes(std::string& out, const RecordLayout& layout, Bytes record) {
    std::string lines;
    for (const FieldSpec& field : layout.fields) {
        for (std::size_t i = 0; i < field.count; ++i) {
            const Bytes element = elementBytes(record, field, i);
            if (plainValueIsExact(field, element)) continue;
            std::string key(field.name);
            // The element number becomes a dotted key, so the parsed text has a table of elements
            // under the field's name, the form the build expects.
            if (field.count > 1) key += "." + std::to_string(i);
            lines += key + " = " + tomlString(hexText(element)) + "\n";
        }
    }
    if (lines.empty()) return;
    // Under TOML's rules this heading belongs to the latest [[record]], so it must be written
    // before the next record begins.
    out += "[record.raw]\n";
    out += "# the bytes of fields that hold more than their values above say\n";
    out += lines;
}

void writeRecordTable(std::string& out, const RecordLayout& layout, std::size_t index, Bytes record) {
    out += "\n[[record]]\n";
    out += "index = " + std::to_string(index) + "\n";
    for (const FieldSpec& field : layout.fields) {
        if (field.count > 1) {
            writeArrayField(out, field, record);
            continue;
        }
        const std::string line =
            std::string(field.name) + " = " + plainValueText(field, elementBytes(record, field, 0));
        out += withComment(line, fieldComment(field), kCommentColumn) + "\n";
    }
    // Must come last: a plain field written after the raw heading would be read as part of the raw
    // table.
    writeRawBytes(out, layout, record);
}

// Reads element 0 alone and writes no raw bytes, which is enough because onePerLine admits only
// 16-bit integers with a count of 1.
void writeRecordLine(std::string& out, const RecordLayout& layout, std::size_t index, Bytes record) {
    out += "  { index = " + std::to_string(index);
    for (const FieldSpec& field : layout.fields)
        out += ", " + std::string(field.name) + " = " + plainValueText(field, elementBytes(record, field, 0));
    out += " },\n";
}

// Records on one line have no room for comments, so the field descriptions stand once above them
// all.
void writeFieldList(std::string& out, const RecordLayout& layout) {
    out += "# Each record:\n";
    for (const FieldSpec& field : layout.fields)
        out += "#   " + std::string(field.name) + ": " + fieldComment(field) + "\n";
}

}  // namespace

std::string dumpRecordFile(const RecordLayout& layout, std::span<const std::uint8_t> bytes) {
    std::string out;
    writeHeader(out, layout, bytes);
    const std::size_t records = bytes.size() / layout.recordSize;
    const bool compact = onePerLine(layout);
    if (compact) {
        out += "\n";
        writeFieldList(out, layout);
        out += "record = [\n";
    }
    for (std::size_t index = 0; index < records; ++index) {
        const Bytes record = bytes.subspan(index * layout.recordSize, layout.recordSize);
        // The index still counts a skipped record, so those after it keep their places.
        if (allZero(record)) continue;
        if (compact)
            writeRecordLine(out, layout, index, record);
        else
            writeRecordTable(out, layout, index, record);
    }
    if (compact) out += "]\n";
    return out;
}

}  // namespace kiertola::datatool
