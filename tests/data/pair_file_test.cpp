#include "data/pair_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/pair_choice.h"
#include "platform/cp437.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::data {
namespace {

using testing::TempDirectory;
using testing::TrackerHarness;

TEST(PairFile, RecordsAreReadByNumberAndAShortOrMissingFileSaysWhy) {
    TempDirectory dir;
    platform::Files files(dir.path());
    EXPECT_EQ(readPairRecord(files, 3).error().fault, FileFault::Missing);

    testing::writePairFile(dir, {{3, {3, "SAUDISAT-1C13", "AO-85"}}, {17, {17, "AO-7", ""}}});
    const auto pair = readPairRecord(files, 3);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->number, 3);
    EXPECT_EQ(pair->firstName, "SAUDISAT-1C13");
    EXPECT_EQ(pair->secondName, "AO-85");
    EXPECT_TRUE(pair->complete());
    const auto list = readPairList(files);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 26u);
    EXPECT_FALSE((*list)[17].complete());  // one name only
    EXPECT_FALSE((*list)[0].complete());

    testing::writePairFile(dir, {{3, {3, "A", "B"}}}, 10);
    EXPECT_TRUE(readPairRecord(files, 9));
    EXPECT_EQ(readPairRecord(files, 10).error().fault, FileFault::TooShort);
    EXPECT_EQ(readPairList(files).error().fault, FileFault::TooShort);
}

TEST(PairFile, TheDialogueLineRightAlignsEachNameAfterAtLeastOneBlank) {
    EXPECT_EQ(pairLine({3, "SAUDISAT-1C13", "AO-85"}),
              "Pari no  3  Sat 1 =  SAUDISAT-1C13     Sat 2 =         AO-85");
    EXPECT_EQ(pairLine({12, "ISS", "RS-44"}), "Pari no 12  Sat 1 =           ISS     Sat 2 =         RS-44");
}

class PairChoiceTest : public ::testing::Test {
protected:
    template <typename Operation>
    std::optional<int> run(const std::string& script, Operation operation) {
        harness = std::make_unique<TrackerHarness>(dir, script);
        Tracker& t = harness->tracker();
        t.startup.messageRowA = 1;
        t.startup.messageRowB = 2;
        t.startup.messageRowC = 3;
        return harness->run(operation);
    }
    std::string dumpTo(const char* name) const { return "dump " + (out / name).string() + "\n"; }
    std::string row(const char* name, int n) const {
        const std::string text = out.readText(name);
        std::size_t start = 0;
        for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start);
    }

    TempDirectory dir;
    TempDirectory out;
    std::unique_ptr<TrackerHarness> harness;
    std::optional<StoredPair> result;
};

TEST_F(PairChoiceTest, StoredPairOfTheCommandLine) {
    testing::writePairFile(dir, {{5, {5, "AO-7", "FO-29"}}}, 24);
    ASSERT_EQ(run("", [&](Tracker& t) { result = readStoredPair(t, 5); }), std::nullopt);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->firstName, "AO-7");
    EXPECT_EQ(result->secondName, "FO-29");
    // Record 24 is the last one the start reads, and this file ends before it.
    EXPECT_EQ(run("", [&](Tracker& t) { result = readStoredPair(t, 24); }), 100);
}

TEST_F(PairChoiceTest, WithoutTheFileNothingIsReadOrShown) {
    ASSERT_EQ(run("", [&](Tracker& t) {
                  EXPECT_FALSE(readStoredPair(t, 3));
                  result = choosePair(t);
              }),
              std::nullopt);
    EXPECT_FALSE(result);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(harness->text(1, r), "") << harness->dump();
}

TEST_F(PairChoiceTest, OffersTheCompletePairsInTurnUntilOneIsTaken) {
    testing::writePairFile(dir, {{0, {0, "NOT", "SHOWN"}}, {3, {3, "SO-50", "AO-85"}}, {9, {9, "AO-7", ""}},
                                 {17, {17, "ISS", "RS-44"}}});
    const std::string script = "wait \"Valitaan <v>\"\n" + dumpTo("first.txt") + "key x\nkey F1\nkey M\nsleep 0.1\n" +
                               dumpTo("second.txt") + "key m\nsleep 0.1\n" + dumpTo("third.txt") + "key v\n";
    ASSERT_EQ(run(script, [&](Tracker& t) { result = choosePair(t); }), std::nullopt) << harness->dump();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->number, 3);
    EXPECT_EQ(result->firstName, "SO-50");

    EXPECT_EQ(row("first.txt", 1), "Tallennetut parit tiedostossa PARIVAL.DTA");
    EXPECT_EQ(row("first.txt", 2), "Pari no  3  Sat 1 =         SO-50     Sat 2 =         AO-85");
    EXPECT_EQ(row("first.txt", 3), "Valitaan <v> muu pari <m> muu satelliitti <s>");
    EXPECT_EQ(row("second.txt", 2), "Pari no 17  Sat 1 =           ISS     Sat 2 =         RS-44");
    EXPECT_EQ(row("third.txt", 2).substr(0, 10), "Pari no  3");
    // The rows are blank again once the pair is taken.
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(harness->text(1, r), "") << r;
}

TEST_F(PairChoiceTest, AnotherSatelliteTakesNoPair) {
    testing::writePairFile(dir, {{25, {25, "SO-50", "AO-85"}}});
    ASSERT_EQ(run("wait \"Pari no 25\"\nkey S\n", [&](Tracker& t) { result = choosePair(t); }), std::nullopt);
    EXPECT_FALSE(result);
}

TEST_F(PairChoiceTest, AFileWithoutACompletePairSaysSoAndReturnsWithoutAKey) {
    testing::writePairFile(dir, {{0, {0, "SO-50", "AO-85"}}, {4, {4, "", "AO-85"}}});
    const std::string script = "wait \"satelliittiparia\"\n" + dumpTo("notice.txt");
    ASSERT_EQ(run(script, [&](Tracker& t) { result = choosePair(t); }), std::nullopt) << harness->dump();
    EXPECT_FALSE(result);
    EXPECT_EQ(row("notice.txt", 1), "Tallennetut parit tiedostossa PARIVAL.DTA");
    EXPECT_EQ(row("notice.txt", 2), "Tiedostossa ei ole yhtään satelliittiparia");
    EXPECT_GE(harness->elapsedMilliseconds(), 2000);
    EXPECT_EQ(harness->text(1, 2), "");
}

TEST_F(PairChoiceTest, AFileOfFewerThanTwentySixRecordsStopsTheDialogue) {
    testing::writePairFile(dir, {{3, {3, "SO-50", "AO-85"}}}, 25);
    EXPECT_EQ(run("", [&](Tracker& t) { result = choosePair(t); }), 100);
    EXPECT_TRUE(harness->screenContains("Runtime error 100"));
}

}  // namespace
}  // namespace kiertola::data
