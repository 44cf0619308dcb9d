#pragma once
// A record file of the data directory: fixed-size records back to back, no
// header, little-endian. A reader opens it, reads the records it needs by
// number and lets it go. A missing file is the caller's business (a stop
// screen, a notice or silence); a file too short for a record it must hold
// ends the program with the run-time error report ("Runtime error 100").

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiertola::platform {
struct Pc;
}

namespace kiertola::data {

class RecordFile {
public:
    // The file, or nothing when it cannot be opened.
    static std::optional<RecordFile> open(platform::Pc& pc, std::string_view name, std::size_t recordSize);

    // Record n, counted from 0. Does not return when the file is too short.
    std::span<const std::uint8_t> read(std::size_t recordNumber) const;
    // Whole records in the file.
    std::size_t recordCount() const { return bytes_.size() / recordSize_; }
    const std::string& name() const { return name_; }

private:
    RecordFile(platform::Pc& pc, std::string name, std::size_t recordSize, std::vector<std::uint8_t> bytes)
        : pc_(&pc), name_(std::move(name)), recordSize_(recordSize), bytes_(std::move(bytes)) {}

    platform::Pc* pc_;
    std::string name_;
    std::size_t recordSize_;
    std::vector<std::uint8_t> bytes_;
};

// Little-endian fields of a record.
std::int16_t readInt16(std::span<const std::uint8_t> record, std::size_t offset);
bool readBoolean(std::span<const std::uint8_t> record, std::size_t offset);
void writeInt16(std::span<std::uint8_t> record, std::size_t offset, std::int16_t value);

}  // namespace kiertola::data
