#pragma once
// The records a reader needs from one record file, read at once: the reader
// gets the bytes or the reason there are none (the file is missing, or holds
// fewer records than are read), and its caller decides what the operator sees.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "data/file_error.h"
#include "data/record_layouts.h"

namespace kiertola::platform {
class Files;
}

namespace kiertola::data {

class LayoutRecords {
public:
    LayoutRecords(std::vector<std::uint8_t> bytes, std::size_t recordSize)
        : bytes_(std::move(bytes)), recordSize_(recordSize) {}
    std::size_t count() const { return bytes_.size() / recordSize_; }
    // Record n, counted from 0; n must be below count().
    std::span<const std::uint8_t> record(std::size_t n) const {
        return std::span<const std::uint8_t>(bytes_).subspan(n * recordSize_, recordSize_);
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t recordSize_;
};

// Records 0 to needed - 1 of the layout's file (more may follow and are kept).
FileResult<LayoutRecords> readLayoutRecords(const platform::Files& files, const RecordLayout& layout,
                                            std::size_t needed);

}  // namespace kiertola::data
