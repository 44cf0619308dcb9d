#pragma once
// A record file of the data directory: fixed-size records back to back, no
// header, little-endian. A reader opens it, reads the records it needs by
// number and lets it go. A file that is missing, or too short for a record
// that is read, comes back as a FileError; the loader that asked decides
// what the operator sees (a stop screen, a notice, silence, or "Runtime
// error 100").

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_error.h"

namespace kiertola::platform {
class Files;
}

namespace kiertola::data {

class RecordFile {
public:
    // The file, or FileFault::Missing when it cannot be opened.
    static FileResult<RecordFile> open(const platform::Files& files, std::string_view name, std::size_t recordSize);

    // Record n, counted from 0, or FileFault::TooShort.
    FileResult<std::span<const std::uint8_t>> read(std::size_t recordNumber) const;
    // Whole records in the file.
    std::size_t recordCount() const { return bytes_.size() / recordSize_; }
    const std::string& name() const { return name_; }

private:
    RecordFile(std::string name, std::size_t recordSize, std::vector<std::uint8_t> bytes)
        : name_(std::move(name)), recordSize_(recordSize), bytes_(std::move(bytes)) {}

    std::string name_;
    std::size_t recordSize_;
    std::vector<std::uint8_t> bytes_;
};

// Little-endian fields of a record.
std::int16_t readInt16(std::span<const std::uint8_t> record, std::size_t offset);
bool readBoolean(std::span<const std::uint8_t> record, std::size_t offset);
void writeInt16(std::span<std::uint8_t> record, std::size_t offset, std::int16_t value);

}  // namespace kiertola::data
