// The help pages of the start mode "?" and their repetition.

#include <gtest/gtest.h>

#include "e2e/startup_screens.h"

namespace kiertola::testing {
namespace {

// Starts from page 1. The two prompts differ by one blank, "jatkuu..." on page 1 and "jatkuu ..."
// on page 2, so the second wait can't be met by the prompt still standing from the first page.
constexpr const char* kToPage2 = "wait \"jatkuu...\"\nkey Space\nwait \"jatkuu ...\"\n";
// Leads from page 1 to the question that closes page 3 and leaves it unanswered, so a caller can
// append its own key line. Each Space is sent after the prompt it answers has been seen.
constexpr const char* kToPage3 =
    "wait \"jatkuu...\"\nkey Space\nwait \"jatkuu ...\"\nkey Space\nwait \"Toisto k/e ? \"\n";

// Used for the first showing and for each repetition, so a repeated page must match the original
// in its text, its blank rows and its cursor position.
void expectFeaturesPage(const ScreenCapture& screen) {
    for (const int row : {1, 5, 7, 22, 23, 24, 25}) EXPECT_EQ(screen.row(row), "") << row << "\n" << screen.dump();
    expectText(screen, 1, 6, "OHJELMAN ERIKOISOMINAISUUDET", 11);
    expectText(screen, 1, 8, "Tämä ohjelma keskeyttää sekä El- että Az-rotaattorin ohjauksen n. 500 ms", 14);
    expectText(screen, 1, 10, "linnan jälkeen.", 14);
    EXPECT_EQ(screen.row(11), "");
    expectText(screen, 1, 16, "Edellisen lisäksi ohjelma  voidaan komentaa  suorittamaan rotaattoteiden", 14);
    expectText(screen, 1, 20, "xxxxxCOM.DTA.", 14);
    // The 69 blanks put the prompt in column 70. Its nine characters fill columns 70 to 78, which
    // is why the cursor is expected in column 79.
    EXPECT_EQ(screen.row(21), std::string(69, ' ') + "jatkuu...");
    EXPECT_EQ(screen.cell(70, 21).foreground, 14);
    EXPECT_EQ(screen.cursorColumn, 79);
    EXPECT_EQ(screen.cursorRow, 24);
}

TEST(HelpPages, TheFirstPageShowsTheSpecialFeatures) {
    const RunResult run = runStartUp({"?"}, "wait \"jatkuu...\"\n");
    EXPECT_EQ(run.exitCode, 124);
    expectFeaturesPage(run.screen);
}

// Its last line ends on row 25, so the page is seen one row higher, the
// heading above the screen's top.
TEST(HelpPages, TheSecondPageShowsTheParametersMovedUpByOneRow) {
    const RunResult run = runStartUp({"?"}, kToPage2);
    EXPECT_EQ(run.exitCode, 124);
    const ScreenCapture& screen = run.screen;
    // The heading has to be gone: finding it would mean that the page had not moved up, and every
    // row number below would be one too small.
    EXPECT_FALSE(screen.contains("VOIT KÄYNNISTÄÄ"));
    EXPECT_EQ(screen.row(1), "");
    expectText(screen, 1, 2, "Käynnistys: xxxxxx [1] [2] [3]", 11);
    EXPECT_EQ(screen.row(3), "");
    expectText(screen, 1, 4, "A.  Vain yksi parametri ohjelmanimen xxxxxx jälkeen merkin [1] kohdalla:", 14);
    expectText(screen, 1, 10, "    e    Ohjelma siirtyy  suoraan antennien ohjaukseen. Ei suuntaviivaa.", 14);
    expectText(screen, 1, 12, "B.  Jos annat edellämainitun parametrin  [1] ja merkin [2] kohdalle  r, oh-", 14);
    expectText(screen, 1, 17, "C.  Jos annat edellämainitun parametrin  [1] ja merkkien  [2] kohdalle  x,", 14);
    expectText(screen, 1, 23, "    voidaan valita mikä hyvänsä satelliittipari tiedostosta PARIVAL.DTA.", 14);
    EXPECT_EQ(screen.row(24), std::string(69, ' ') + "jatkuu ...");
    EXPECT_EQ(screen.row(25), "");
    EXPECT_EQ(screen.cursorRow, 25);
}

TEST(HelpPages, TheThirdPageShowsThePairNumberAndAsksWhetherToRepeat) {
    const RunResult run = runStartUp({"?"}, kToPage3);
    EXPECT_EQ(run.exitCode, 124);
    const ScreenCapture& screen = run.screen;
    EXPECT_EQ(screen.row(1), "");
    EXPECT_EQ(screen.row(2), "");
    expectText(screen, 1, 3, "D.  Voit antaa edellämainitujen  parametrien lisäksi merkin  [3]  kohdalle", 14);
    expectText(screen, 1, 12, "    Kohta A.  c:> kiertos s         Kohta B.  c:> kiertosv s r", 14);
    expectText(screen, 1, 13, "    Kohta C.  c:> kiertos s x       Kohta D.  c:> kiertosv s x 3", 14);
    expectText(screen, 1, 19, "paluu tapahtuu nopeasti, kun taulukoiden lukeminen päätetään.", 14);
    EXPECT_EQ(screen.row(20), "");
    expectText(screen, 1, 21, "Ohjelman käyttöohjeet luettavissa, jollei paramterejä käytetä.", 11);
    EXPECT_EQ(screen.row(22), "");
    expectText(screen, 1, 23, "Toisto k/e ? ", 14);
    // The question is 13 characters long with its closing blank, so the answer would be typed in
    // column 14 of the same row.
    EXPECT_EQ(screen.cursorColumn, 14);
    EXPECT_EQ(screen.cursorRow, 23);
}

TEST(HelpPages, EveryAnswerButEShowsThePagesAgain) {
    // A function key counts as one key: the first page waits for its own.
    for (const char* answer : {"k", "K", "Enter", "F1", "Esc"}) {
        const RunResult run = runStartUp({"?"}, std::string(kToPage3) + "key " + answer + "\n");
        EXPECT_EQ(run.exitCode, 124) << answer;
        expectFeaturesPage(run.screen);
    }
    // The pages run 1-2-3, k, 1-2-3, k, 1-2. The scripts can be joined like this because k leads
    // back to page 1, where each of them begins; without that the next wait for "jatkuu..." would
    // not be met.
    const RunResult twice = runStartUp({"?"}, std::string(kToPage3) + "key k\n" + kToPage3 + "key k\n" + kToPage2);
    EXPECT_EQ(twice.exitCode, 124);
    EXPECT_TRUE(twice.screen.contains("Käynnistys: xxxxxx [1] [2] [3]"));
}

TEST(HelpPages, EEndsThemAndTheStartGoesOnWithTheSettingsAndDialogues) {
    for (const char* answer : {"e", "E"}) {
        // The k is held back until "Jatkan k/e ?" shows, so it answers that dialogue and not the
        // repeat question, where it would bring the help pages back.
        const RunResult run = runStartUp({"?", "r"}, std::string(kToPage3) + "key " + answer +
                                                         "\nwait \"Jatkan k/e ?\"\nkey k\nwait \"Ohjelman testaus k/e ? \"\n");
        EXPECT_EQ(run.exitCode, 124) << answer;
        EXPECT_TRUE(run.screen.contains("Antennien ohjauskynnys")) << run.screen.dump();
        // With the repeat question gone from the screen, the text found above belongs to the start
        // that follows the help.
        EXPECT_FALSE(run.screen.contains("Toisto")) << run.screen.dump();
    }
}

}  // namespace
}  // namespace kiertola::testing
