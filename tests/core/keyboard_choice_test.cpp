// The operator's choice of satellites before the map is shown: the whole
// list, the alternation question, the prompts for one or two numbers, and the
// answers the choice does not take.

#include "core/keyboard_choice.h"

#include <gtest/gtest.h>

#include "support/pass_fixture.h"

namespace kiertola::core {
namespace {

using testing::amateurSatellites2026;
using testing::PassFixture;

struct Choice {
    explicit Choice(const std::string& script) : fixture(amateurSatellites2026(), "2026-11-12T12:00:00", {}, script) {
        Tracker& t = fixture.tracker();
        t.messageRows.rowA = 5;
        t.messageRows.rowB = 7;
        t.messageRows.rowC = 18;
        t.frequency.rxFrequency = 435.15;
        t.pc.video.clearScreen();
    }
    std::optional<int> run() { return fixture.harness().run([](Tracker& t) { keyboardChoice(t); }); }
    Tracker& tracker() { return fixture.tracker(); }
    std::string row(int row) { return fixture.harness().text(1, row); }
    PassFixture fixture;
};

TEST(KeyboardChoice, BeforeTheMapAllNamesAreListedAndOneNumberChoosesWithoutAlternation) {
    Choice choice("wait \"k/e ?\"\nkey x\nkey e\nwait \"Valitaan satelliitti * no ? \"\ntype 10\n");
    ASSERT_FALSE(choice.run());
    Tracker& t = choice.tracker();
    EXPECT_EQ(t.choice.currentSatellite, "CAS-9");
    EXPECT_EQ(t.choice.secondSatellite, "");
    EXPECT_FALSE(t.choice.alternationOn);
    EXPECT_EQ(choice.row(3), "Tiedostossa \"RADAT.SAT\" on seuraavien satelliittien ratatiedot:");
    EXPECT_EQ(choice.row(5), "           ISS *  1          AO-7 *  2         SO-50 *  3         FO-29 *  4");
    EXPECT_EQ(choice.row(6), "         AO-85 *  5         JUGNU *  6       CROCUBE *  7         NO-44 *  8");
    EXPECT_EQ(choice.row(7), "         RS-44 *  9         CAS-9 * 10");
    EXPECT_EQ(t.messageRows.rowC, 9);  // three lines of names
    EXPECT_EQ(choice.row(11), "Pulssiohjauksessa Rx-alkuviritys  435.1500 MHz");
    EXPECT_EQ(choice.fixture.harness().cell(1, 11).foreground, 12);
    EXPECT_EQ(choice.fixture.harness().cell(10, 5).foreground, 11);  // names light cyan
    EXPECT_EQ(choice.fixture.harness().cell(15, 5).foreground, 14);  // " * " and numbers yellow
}

TEST(KeyboardChoice, WithAlternationTwoNumbersAreAskedFor) {
    Choice choice("wait \"k/e ?\"\nkey k\nwait \"Valitaan 1. satelliitti * no ? \"\ntype kolme\n"
                  "wait \"Valitaan 1. satelliitti * no ? \"\ntype 3\nwait \"Valitaan 2. satelliitti * no ? \"\ntype 4\n");
    ASSERT_FALSE(choice.run());
    Tracker& t = choice.tracker();
    EXPECT_TRUE(t.choice.alternationOn);
    EXPECT_EQ(t.choice.currentSatellite, "SO-50");
    EXPECT_EQ(t.choice.secondSatellite, "FO-29");
}

// 0 shows the list again (and asks about alternation again); a number beyond
// the list is refused with a bell and 2 s, and the choice starts again from
// the first satellite without alternation.
TEST(KeyboardChoice, ZeroListsAgainAndANumberBeyondTheListStartsAgain) {
    Choice choice("wait \"k/e ?\"\nkey k\nwait \"Valitaan 1.\"\ntype 0\nwait \"k/e ?\"\nkey k\nwait \"Valitaan 1.\"\n"
                  "type 2\nwait \"Valitaan 2.\"\ntype 12\nwait \"ratatiedot puuttuvat\"\nwait \"k/e ?\"\nkey e\n"
                  "wait \"Valitaan satelliitti\"\ntype 6\n");
    const auto started = choice.fixture.harness().elapsedMilliseconds();
    ASSERT_FALSE(choice.run());
    Tracker& t = choice.tracker();
    EXPECT_FALSE(t.choice.alternationOn);
    EXPECT_EQ(t.choice.currentSatellite, "JUGNU");
    EXPECT_EQ(t.choice.secondSatellite, "");
    EXPECT_GE(choice.fixture.harness().elapsedMilliseconds() - started, 2000);
    const std::string log = choice.fixture.harness().log();
    EXPECT_NE(log.find("bell"), std::string::npos);
}

TEST(KeyboardChoice, AnElementFileWithoutSatellitesStopsWithItsScreen) {
    PassFixture fixture({}, "2026-11-12T12:00:00", {}, "");
    const auto ended = fixture.harness().run([](Tracker& t) { keyboardChoice(t); });
    ASSERT_EQ(ended, 0);
    EXPECT_EQ(fixture.harness().text(10, 12), "Tiedosto RADAT.SAT puuttuu tai on virheellinen");
}

}  // namespace
}  // namespace kiertola::core
