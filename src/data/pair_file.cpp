#include "data/pair_file.h"

#include "data/layout_reader.h"
#include "data/record_layouts.h"

namespace kiertola::data {

namespace {

constexpr const FieldSpec& kNumber = fieldOf(kPairLayout, "number");
constexpr const FieldSpec& kFirstName = fieldOf(kPairLayout, "firstName");
constexpr const FieldSpec& kSecondName = fieldOf(kPairLayout, "secondName");

StoredPair decodePair(std::span<const std::uint8_t> record) {
    return {int16Field(record, kNumber), stringField(record, kFirstName), stringField(record, kSecondName)};
}

}  // namespace

FileResult<StoredPair> readPairRecord(const platform::Files& files, std::size_t n) {
    const FileResult<LayoutRecords> records = readLayoutRecords(files, kPairLayout, n + 1);
    if (!records) return records.error();
    return decodePair(records->record(n));
}

FileResult<std::vector<StoredPair>> readPairList(const platform::Files& files) {
    const FileResult<LayoutRecords> records = readLayoutRecords(files, kPairLayout, kLastStoredPair + 1);
    if (!records) return records.error();
    std::vector<StoredPair> pairs;
    for (std::size_t n = 0; n <= kLastStoredPair; ++n) pairs.push_back(decodePair(records->record(n)));
    return pairs;
}

}  // namespace kiertola::data
