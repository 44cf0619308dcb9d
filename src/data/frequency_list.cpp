/*
 * Reads the frequency file into a fixed array, keeps it in the tracker and finds a satellite's
 * entry there by name. readFrequencyList only decodes and reports; loadFrequencyList decides
 * between a notice, the end of the program and storing the entries. The loaded flag ties the rest
 * together: frequencyEntry finds nothing until a load has set it, and forgetFrequencyList clears
 * it.
 */
#include "data/frequency_list.h"

#include "data/record_file.h"
#include "data/record_layouts.h"
#include "platform/cp437.h"
#include "platform/program_end.h"
#include "screen/screen.h"
#include "screen/tones.h"
#include "tracker/tracker.h"

namespace kiertola::data {

namespace {

constexpr const FieldSpec& kName = fieldOf(kFrequencyLayout, "name");
constexpr const FieldSpec& kFsk = fieldOf(kFrequencyLayout, "fsk");
constexpr const FieldSpec& kUpLink = fieldOf(kFrequencyLayout, "upLink");
constexpr const FieldSpec& kDownLink = fieldOf(kFrequencyLayout, "downLink");
constexpr const FieldSpec& kControlStart = fieldOf(kFrequencyLayout, "controlStart");
constexpr const FieldSpec& kRxCorrection = fieldOf(kFrequencyLayout, "rxCorrectionKHz");
// The read loop and the array both run to kFrequencyEntries, so the layout must expect the same
// number.
static_assert(kFrequencyLayout.recordsExpected == kFrequencyEntries);

constexpr double kKilohertzPerMegahertz = 1000;
constexpr int kNoticeMilliseconds = 5000;

// Low, high, low: the change from 600 to 200 Hz comes without a pause.
constexpr std::array<screen::Tone, 5> kMissingListTones = {{{200, 300}, {0, 0}, {600, 300}, {200, 300}, {0, 0}}};

void showMissingList(Tracker& tracker, std::string_view satellite) {
    auto& video = tracker.pc.video;
    screen::playTones(tracker, kMissingListTones);
    screen::clearRowA(tracker);
    video.write("    Satelliitti "_cp);
    video.write(satellite);
    screen::clearRowB(tracker);
    video.write("    Ei riginohjaustiedostoa ja KANAVAT.DTA puuttuu. Se olisi avuksi taajuus-"_cp);
    screen::clearRowC(tracker);
    video.write("    luettelona ja Up/Down-taajuusohjauksessa.  Laadi ohjelmalla KANAVAT.EXE"_cp);
    tracker.pc.clock.delay(kNoticeMilliseconds);
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
    screen::clearRowA(tracker);
}

// Only the correction changes its unit: a stored 2.5 kHz becomes 2.5 / 1000 = 0.0025 MHz, the unit
// of the other frequencies.
FrequencyEntry entryOf(std::span<const std::uint8_t> record) {
    return {stringField(record, kName),          booleanField(record, kFsk),
            real6Field(record, kUpLink),         real6Field(record, kDownLink),
            real6Field(record, kControlStart),   real6Field(record, kRxCorrection) / kKilohertzPerMegahertz};
}

}  // namespace

FileResult<FrequencyEntries> readFrequencyList(const platform::Files& files) {
    const auto file = RecordFile::open(files, kFrequencyLayout.fileName, kFrequencyLayout.recordSize);
    if (file.isError()) return file.error();
    FrequencyEntries entries;
    for (std::size_t index = 0; index < kFrequencyEntries; ++index) {
        const auto record = file->read(index);
        // The first record that cannot be read ends the reading, so a caller never gets a partly
        // filled array.
        if (record.isError()) return record.error();
        entries[index] = entryOf(*record);
    }
    return entries;
}

void loadFrequencyList(Tracker& tracker, std::string_view satellite) {
    FileResult<FrequencyEntries> entries = readFrequencyList(tracker.pc.files);
    if (entries.isError()) {
        if (entries.error().fault == FileFault::Missing) {
            showMissingList(tracker, satellite);
            return;
        }
        // This call must not come back: the code below takes the value out of entries, and here
        // there is only an error.
        runtimeError(tracker, platform::kDiskReadError, entries.error().fileName);
    }
    FrequencyList& list = tracker.frequencyList;
    list.entries = std::move(*entries);
    list.loaded = true;
}

// The entries stay in memory; only the flag hides them from frequencyEntry.
void forgetFrequencyList(Tracker& tracker) { tracker.frequencyList.loaded = false; }

// The pointer leads into the list itself, so it must not outlive the list, and a later load
// changes what it points to.
const FrequencyEntry* frequencyEntry(const FrequencyList& list, std::string_view satellite) {
    if (!list.loaded) return nullptr;
    for (const FrequencyEntry& entry : list.entries)
        if (entry.name == satellite) return &entry;
    return nullptr;
}

}  // namespace kiertola::data
