/*
 * Turns records of the pair file into a number and two names, either a single record or the whole
 * fixed range from 0. Each call opens the file anew and passes the first error back unchanged.
 */
#include "data/pair_file.h"

#include "data/record_file.h"
#include "data/record_layouts.h"

namespace kiertola::data {

namespace {

constexpr const FieldSpec& kNumber = fieldOf(kPairLayout, "number");
constexpr const FieldSpec& kFirstName = fieldOf(kPairLayout, "firstName");
constexpr const FieldSpec& kSecondName = fieldOf(kPairLayout, "secondName");

// The order follows the members of StoredPair, since the braces fill them by position.
StoredPair decodePair(std::span<const std::uint8_t> record) {
    return {int16Field(record, kNumber), stringField(record, kFirstName), stringField(record, kSecondName)};
}

}  // namespace

FileResult<StoredPair> readPairRecord(const platform::Files& files, std::size_t n) {
    const FileResult<RecordFile> file = RecordFile::open(files, kPairLayout.fileName, kPairLayout.recordSize);
    if (file.isError()) return file.error();
    const auto record = file->read(n);
    if (record.isError()) return record.error();
    return decodePair(*record);
}

FileResult<std::vector<StoredPair>> readPairList(const platform::Files& files) {
    const FileResult<RecordFile> file = RecordFile::open(files, kPairLayout.fileName, kPairLayout.recordSize);
    if (file.isError()) return file.error();
    std::vector<StoredPair> pairs;
    // The bound is included, so 26 records are read; one failing record drops the whole list.
    for (std::size_t n = 0; n <= kLastStoredPair; ++n) {
        const auto record = file->read(n);
        if (record.isError()) return record.error();
        pairs.push_back(decodePair(*record));
    }
    return pairs;
}

}  // namespace kiertola::data
