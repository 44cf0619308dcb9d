/*
 * Reads a whole record file and hands it over only if it holds the number of records the caller
 * needs.
 */
#include "data/layout_reader.h"

#include <string>

#include "platform/files.h"

namespace kiertola::data {

FileResult<LayoutRecords> readLayoutRecords(const platform::Files& files, const RecordLayout& layout,
                                            std::size_t needed) {
    const std::string name(layout.fileName);
    auto bytes = files.read(name);
    if (!bytes) return FileError{FileFault::Missing, name};
    LayoutRecords records(std::move(*bytes), layout.recordSize);
    // count() rounds down, so a cut-off last record does not count as one.
    if (records.count() < needed) return FileError{FileFault::TooShort, name};
    return records;
}

}  // namespace kiertola::data
