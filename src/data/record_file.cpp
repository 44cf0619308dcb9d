/*
 * Holds a whole file in memory and hands out views of its fixed-size records, with helpers for the
 * two-byte integers and booleans inside them.
 */
#include "data/record_file.h"

#include "platform/files.h"

namespace kiertola::data {

FileResult<RecordFile> RecordFile::open(const platform::Files& files, std::string_view name, std::size_t recordSize) {
    auto bytes = files.read(name);
    // Size 0 is refused because recordCount divides by it.
    if (!bytes || recordSize == 0) return FileError{FileFault::Missing, std::string(name)};
    return RecordFile(std::string(name), recordSize, std::move(*bytes));
}

FileResult<std::span<const std::uint8_t>> RecordFile::read(std::size_t recordNumber) const {
    if (recordNumber >= recordCount()) return FileError{FileFault::TooShort, name_};
    // The view points into bytes_, so it must not outlive this RecordFile.
    return std::span<const std::uint8_t>(bytes_).subspan(recordNumber * recordSize_, recordSize_);
}

std::int16_t readInt16(std::span<const std::uint8_t> record, std::size_t offset) {
    // Bytes FF FF join to 65535, which the cast turns into -1. The caller keeps offset + 1 inside
    // the record.
    return static_cast<std::int16_t>(record[offset] | (record[offset + 1] << 8));
}

bool readBoolean(std::span<const std::uint8_t> record, std::size_t offset) { return record[offset] != 0; }

void writeInt16(std::span<std::uint8_t> record, std::size_t offset, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    record[offset] = static_cast<std::uint8_t>(bits & 0xFF);
    record[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

}  // namespace kiertola::data
