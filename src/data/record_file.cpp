#include "data/record_file.h"

#include "platform/pc.h"
#include "platform/program_end.h"

namespace kiertola::data {

std::optional<RecordFile> RecordFile::open(platform::Pc& pc, std::string_view name, std::size_t recordSize) {
    auto bytes = pc.files.read(name);
    if (!bytes || recordSize == 0) return std::nullopt;
    return RecordFile(pc, std::string(name), recordSize, std::move(*bytes));
}

std::span<const std::uint8_t> RecordFile::read(std::size_t recordNumber) const {
    if (recordNumber >= recordCount()) platform::runtimeError(*pc_, platform::kDiskReadError);
    return std::span<const std::uint8_t>(bytes_).subspan(recordNumber * recordSize_, recordSize_);
}

std::int16_t readInt16(std::span<const std::uint8_t> record, std::size_t offset) {
    return static_cast<std::int16_t>(record[offset] | (record[offset + 1] << 8));
}

bool readBoolean(std::span<const std::uint8_t> record, std::size_t offset) { return record[offset] != 0; }

void writeInt16(std::span<std::uint8_t> record, std::size_t offset, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    record[offset] = static_cast<std::uint8_t>(bits & 0xFF);
    record[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

}  // namespace kiertola::data
