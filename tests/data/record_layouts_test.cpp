/*
 * Checks the tables that say where each field lies in a record, how a field is read through them,
 * and how a file name leads to its layout. RecordBuilder writes at offsets spelled out by hand, so
 * a wrong offset in a table shows up as a wrong value.
 */
#include "data/record_layouts.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fixtures.h"

namespace kiertola::data {
namespace {

// Every byte of every record is described by exactly one field, so the data
// tool shows whole records and the readers never read two things from one byte.
TEST(RecordLayouts, FieldsTileEachRecordWithoutOverlap) {
    for (const RecordLayout* layout : allLayouts()) {
        // Counts how many fields claim each byte: 0 would be a gap and 2 an overlap. The at()
        // below throws for a field that runs past the end of the record.
        std::vector<int> owners(layout->recordSize, 0);
        for (const FieldSpec& field : layout->fields)
            for (std::size_t i = 0; i < field.count; ++i)
                for (std::size_t b = 0; b < field.size(); ++b) ++owners.at(field.offsetOf(i) + b);
        for (std::size_t b = 0; b < owners.size(); ++b)
            EXPECT_EQ(owners[b], 1) << layout->fileName << " byte " << b;
    }
}

TEST(RecordLayouts, FieldsReadWhatTheBuilderWroteAtTheDocumentedOffsets) {
    testing::RecordBuilder mode(789);
    // Array offsets are written as start plus step times index. Window starts and ends alternate
    // in steps of 4, so window 5 starts at byte 63 and ends at byte 65. The last mode letter, at
    // 729 + 2 * 29 = 787, takes the final two of the 789 bytes.
    mode.text(3, "AO-10", 13).text(17, "phase", 5).int16(23, 3).text(25 + 3 * 2, "JL", 2).int16(43 + 4 * 5, 240)
        .int16(45 + 4 * 5, 20).real(369 + 6 * 29, 300.25).text(729 + 2 * 29, "K", 1);
    const auto record = std::span<const std::uint8_t>(mode.bytes());
    EXPECT_EQ(stringField(record, fieldOf(kModeLayout, "satelliteName")), "AO-10");
    EXPECT_EQ(stringField(record, fieldOf(kModeLayout, "scheduleKind")), "phase");
    EXPECT_EQ(int16Field(record, fieldOf(kModeLayout, "phaseWindowCount")), 3);
    EXPECT_EQ(stringField(record, fieldOf(kModeLayout, "phaseModeNames"), 2), "JL");
    EXPECT_EQ(int16Field(record, fieldOf(kModeLayout, "phaseWindowStarts"), 5), 240);
    EXPECT_EQ(int16Field(record, fieldOf(kModeLayout, "phaseWindowEnds"), 5), 20);
    EXPECT_EQ(real6Field(record, fieldOf(kModeLayout, "timeStarts"), 29), 300.25);
    EXPECT_EQ(stringField(record, fieldOf(kModeLayout, "timeModeLetters"), 29), "K");

    testing::RecordBuilder config(39);
    config.real(25, 72.0).boolean(38, true).int16(10, -2);
    const auto configRecord = std::span<const std::uint8_t>(config.bytes());
    EXPECT_EQ(real6Field(configRecord, fieldOf(kConfigLayout, "azSupervision")), 72.0);
    EXPECT_TRUE(booleanField(configRecord, fieldOf(kConfigLayout, "elLock")));
    EXPECT_FALSE(booleanField(configRecord, fieldOf(kConfigLayout, "azLock")));
    EXPECT_EQ(int16Field(configRecord, fieldOf(kConfigLayout, "clockOffsetHours")), -2);
}

TEST(RecordLayouts, FileNamesAreRecognisedRegardlessOfCase) {
    // Compares addresses: the lookup returns a pointer to the shared layout object, or null for an
    // unknown name.
    EXPECT_EQ(layoutForFile("radat.sat"), &kElementLayout);
    EXPECT_EQ(layoutForFile("KARPISTE.DTA"), &kMapSpanLayout);
    EXPECT_EQ(layoutForFile("Rotkale.dta"), &kElCalibrationLayout);
    EXPECT_EQ(layoutForFile("OTHER.DTA"), nullptr);
}

}  // namespace
}  // namespace kiertola::data
