/*
 * Builds the data files that tests read, as raw bytes in memory, and writes them through the given
 * TempDirectory. Frequency entries go into fixed-size records whose field offsets come from the
 * data layout, so a change to the layout carries over to the tests. CAT lines are copied byte for
 * byte with their line ends added.
 */
#include "support/frequency_files.h"

#include "data/record_layouts.h"
#include "radio/cat_file.h"

namespace kiertola::testing {

namespace {

std::size_t at(std::string_view field) { return data::fieldOf(data::kFrequencyLayout, field).offset; }

}  // namespace

void writeFrequencyList(const TempDirectory& directory, const std::vector<StoredFrequencies>& entries,
                        std::size_t records) {
    std::vector<RecordBuilder> file;
    for (std::size_t i = 0; i < records; ++i) {
        RecordBuilder record(data::kFrequencyLayout.recordSize);
        // Records past the entries stay zero-filled: 2 entries with 21 records leave 19 unused
        // ones. Entries beyond `records` are not written.
        if (i < entries.size()) {
            const StoredFrequencies& e = entries[i];
            record.text(at("name"), e.name, 13)
                .boolean(at("fsk"), e.fsk)
                .real(at("upLink"), e.upLink)
                .real(at("downLink"), e.downLink)
                .real(at("controlStart"), e.controlStart)
                .real(at("rxCorrectionKHz"), e.rxCorrectionKHz);
        }
        file.push_back(record);
    }
    directory.write(data::kFrequencyLayout.fileName, concatenate(file));
}

void writeCatFile(const TempDirectory& directory, const std::string& satellite, const std::vector<std::string>& lines) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back(radio::kCarriageReturn);
        bytes.push_back(radio::kLineFeed);
    }
    directory.write(radio::catFileName(satellite), bytes);
}

}  // namespace kiertola::testing
