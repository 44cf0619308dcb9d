/*
 * Drives the dialogue that offers stored satellite pairs, and the reading of one pair by number,
 * with scripted keys and a screen that can be inspected. A test puts its pair file into `dir`, and
 * run() builds a new tracker over that directory and carries out one operation. No value from
 * run() means the operation came back; a number is the code the program ended with. The outcome is
 * then read from the tracker's requested names, from the live screen, or from dumps the script
 * wrote to `out` while the dialogue was still waiting.
 */
#include "core/pair_choice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/cp437.h"
#include "screen/screen.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::core {
namespace {

using testing::TempDirectory;
using testing::TrackerHarness;

// Short names end in the same column: eleven blanks before ISS and nine before RS-44 both make 14
// columns. SAUDISAT-1C13, 13 characters long, still keeps two blanks and so pushes the rest of its
// line one column right.
TEST(PairChoice, TheDialogueLineRightAlignsEachNameAfterAtLeastOneBlank) {
    EXPECT_EQ(pairLine({3, "SAUDISAT-1C13", "AO-85"}),
              "Pari no  3  Sat 1 =  SAUDISAT-1C13     Sat 2 =         AO-85");
    EXPECT_EQ(pairLine({12, "ISS", "RS-44"}), "Pari no 12  Sat 1 =           ISS     Sat 2 =         RS-44");
}

class PairChoiceTest : public ::testing::Test {
protected:
    template <typename Operation>
    std::optional<int> run(const std::string& script, Operation operation) {
        // The new harness replaces the previous one, so screen, log and requested names belong to
        // the latest run, while the files in `dir` stay for the next.
        harness = std::make_unique<TrackerHarness>(dir, script);
        Tracker& t = harness->tracker();
        // The title goes to row 1, the pair to row 2 and the question to row 3, which the row
        // numbers in the tests rely on.
        screen::setMessageRows(t, 1, 2, 3);
        return harness->run(operation);
    }
    using Names = std::pair<std::string, std::string>;
    Names requested() const {
        return {harness->tracker().startup.requestedPairFirst, harness->tracker().startup.requestedPairSecond};
    }
    std::string dumpTo(const char* name) const { return "dump " + (out / name).string() + "\n"; }
    // Rows count from 1, as on the screen, and the dump must hold at least n of them.
    std::string row(const char* name, int n) const {
        const std::string text = out.readText(name);
        std::size_t start = 0;
        for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start);
    }

    TempDirectory dir;
    TempDirectory out;
    std::unique_ptr<TrackerHarness> harness;
};

TEST_F(PairChoiceTest, StoredPairOfTheCommandLine) {
    // The last argument is the number of records: 24 of them are numbered 0 to 23, so number 24
    // lies past the end.
    testing::writePairFile(dir, {{5, {5, "AO-7", "FO-29"}}}, 24);
    ASSERT_EQ(run("", [](Tracker& t) { readStoredPair(t, 5); }), std::nullopt);
    EXPECT_EQ(requested(), (Names{"AO-7", "FO-29"}));
    // Record 24 is the last one the start reads, and this file ends before it.
    EXPECT_EQ(run("", [](Tracker& t) { readStoredPair(t, 24); }), 100);
}

TEST_F(PairChoiceTest, WithoutTheFileNothingIsReadOrShown) {
    ASSERT_EQ(run("", [](Tracker& t) {
                  readStoredPair(t, 3);
                  choosePair(t);
              }),
              std::nullopt);
    EXPECT_EQ(requested(), (Names{"", ""}));
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(harness->text(1, r), "") << harness->dump();
}

TEST_F(PairChoiceTest, OffersTheCompletePairsInTurnUntilOneIsTaken) {
    // Record 0 is complete but never offered, and record 9 lacks its second name, so the turn goes
    // 3, 17 and back to 3.
    testing::writePairFile(dir, {{0, {0, "NOT", "SHOWN"}}, {3, {3, "SO-50", "AO-85"}}, {9, {9, "AO-7", ""}},
                                 {17, {17, "ISS", "RS-44"}}});
    // The short sleeps give the dialogue time to redraw row 2 before the dump is taken.
    const std::string script = "wait \"Valitaan <v>\"\n" + dumpTo("first.txt") + "key x\nkey F1\nkey M\nsleep 0.1\n" +
                               dumpTo("second.txt") + "key m\nsleep 0.1\n" + dumpTo("third.txt") + "key v\n";
    ASSERT_EQ(run(script, choosePair), std::nullopt) << harness->dump();
    EXPECT_EQ(requested(), (Names{"SO-50", "AO-85"}));

    EXPECT_EQ(row("first.txt", 1), "Tallennetut parit tiedostossa PARIVAL.DTA");
    EXPECT_EQ(row("first.txt", 2), "Pari no  3  Sat 1 =         SO-50     Sat 2 =         AO-85");
    EXPECT_EQ(row("first.txt", 3), "Valitaan <v> muu pari <m> muu satelliitti <s>");
    EXPECT_EQ(row("second.txt", 2), "Pari no 17  Sat 1 =           ISS     Sat 2 =         RS-44");
    EXPECT_EQ(row("third.txt", 2).substr(0, 10), "Pari no  3");
    // The rows are blank again once the pair is taken.
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(harness->text(1, r), "") << r;
}

// Names holding bytes the console acts on show them as blanks; the names
// taken are the names as stored.
TEST_F(PairChoiceTest, NamesWithConsoleBytesStayOnTheirRow) {
    testing::writePairFile(dir, {{4, {4, "SO\n50", "AO\a85"}}});
    const std::string script = "wait \"Valitaan <v>\"\n" + dumpTo("offer.txt") + "key v\n";
    ASSERT_EQ(run(script, choosePair), std::nullopt) << harness->dump();
    EXPECT_EQ(row("offer.txt", 2), "Pari no  4  Sat 1 =         SO 50     Sat 2 =         AO 85");
    EXPECT_EQ(row("offer.txt", 3), "Valitaan <v> muu pari <m> muu satelliitti <s>");
    EXPECT_EQ(harness->log().find("bell"), std::string::npos);
    EXPECT_EQ(requested(), (Names{"SO\n50", "AO\a85"}));
}

TEST_F(PairChoiceTest, AnotherSatelliteTakesNoPair) {
    testing::writePairFile(dir, {{25, {25, "SO-50", "AO-85"}}});
    ASSERT_EQ(run("wait \"Pari no 25\"\nkey S\n", choosePair), std::nullopt);
    EXPECT_EQ(requested(), (Names{"", ""}));
}

TEST_F(PairChoiceTest, AFileWithoutACompletePairSaysSoAndReturnsWithoutAKey) {
    // Neither record counts: number 0 is outside the offer and number 4 has no first name.
    testing::writePairFile(dir, {{0, {0, "SO-50", "AO-85"}}, {4, {4, "", "AO-85"}}});
    const std::string script = "wait \"satelliittiparia\"\n" + dumpTo("notice.txt");
    ASSERT_EQ(run(script, choosePair), std::nullopt) << harness->dump();
    EXPECT_EQ(requested(), (Names{"", ""}));
    EXPECT_EQ(row("notice.txt", 1), "Tallennetut parit tiedostossa PARIVAL.DTA");
    EXPECT_EQ(row("notice.txt", 2), "Tiedostossa ei ole yhtään satelliittiparia");
    // With no key in the script, only time can end the notice; it stands for at least two seconds
    // and is then wiped.
    EXPECT_GE(harness->elapsedMilliseconds(), 2000);
    EXPECT_EQ(harness->text(1, 2), "");
}

TEST_F(PairChoiceTest, AFileOfFewerThanTwentySixRecordsStopsTheDialogue) {
    // Records 0 to 24 exist, and record 3 is complete, yet the run ends with 100 although no key
    // was ever given.
    testing::writePairFile(dir, {{3, {3, "SO-50", "AO-85"}}}, 25);
    EXPECT_EQ(run("", choosePair), 100);
    EXPECT_TRUE(harness->screenContains("Runtime error 100"));
}

}  // namespace
}  // namespace kiertola::core
