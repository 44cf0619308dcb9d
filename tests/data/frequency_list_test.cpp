/*
 * Writes a frequency file into a temporary directory, loads it into a Tracker through the harness
 * and looks entries up by satellite name. The lookup returns a pointer, which is null when no
 * entry has that name or the list was forgotten.
 */
#include "data/frequency_list.h"

#include <gtest/gtest.h>

#include "support/frequency_files.h"
#include "support/tracker_harness.h"

namespace kiertola::data {
namespace {

using testing::TempDirectory;
using testing::TrackerHarness;
using testing::writeFrequencyList;

TEST(FrequencyList, TwentyOneEntriesWithTheCorrectionInMegahertz) {
    TempDirectory data;
    writeFrequencyList(data, {{"RS-44", false, 145.965, 435.64, 435.64, 2.5}, {"NO-44", true, 145.825, 145.825, 0, 0}},
                       22);  // a record more than read: ignored
    TrackerHarness run(data);
    Tracker& tracker = run.tracker();
    loadFrequencyList(tracker, "RS-44");
    ASSERT_TRUE(tracker.frequencyList.loaded);
    const FrequencyEntry* entry = frequencyEntry(tracker.frequencyList, "RS-44");
    ASSERT_NE(entry, nullptr);
    // The 2.5 written to the file comes out divided by 1000, which puts it in the same unit as the
    // link frequencies.
    EXPECT_NEAR(entry->rxCorrection, 0.0025, 1e-12);
    EXPECT_NEAR(entry->downLink, 435.64, 1e-9);
    EXPECT_TRUE(frequencyEntry(tracker.frequencyList, "NO-44")->fsk);
    EXPECT_EQ(frequencyEntry(tracker.frequencyList, "rs-44"), nullptr);  // names are compared exactly
    forgetFrequencyList(tracker);
    EXPECT_EQ(frequencyEntry(tracker.frequencyList, "RS-44"), nullptr);
}

TEST(FrequencyList, AFileOfFewerThan21RecordsEndsTheProgramWithRuntimeError100) {
    TempDirectory data;
    writeFrequencyList(data, {{"RS-44", false, 145.965, 435.64, 435.64, 0}}, 20);
    TrackerHarness run(data);
    // The load ends the program inside run(), which hands the exit code back; the list must not
    // count as loaded afterwards.
    EXPECT_EQ(run.run([](Tracker& t) { loadFrequencyList(t, "RS-44"); }), 100);
    EXPECT_FALSE(run.tracker().frequencyList.loaded);
}

}  // namespace
}  // namespace kiertola::data
