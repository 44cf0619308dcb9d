// How the start mode of parameter [1] shapes the start: k, s and e go straight
// to the rotator-enable dialogue; anything else shows the settings summary and
// the start dialogue first. Without VGA the program refuses to run.

#include <gtest/gtest.h>

#include "e2e/startup_screens.h"

namespace kiertola::testing {
namespace {

// The blanks at both ends belong to the text and are checked for colour with it.
constexpr const char* kNoAntennaControl = " Suunta- ja korkeusohjaus POISSA käytöstä  ";

// The rotator-enable dialogue with no control answering, on its three rows.
void expectRotatorDialogue(const ScreenCapture& screen, int rowA, int rowB, int rowC) {
    // The rows are parameters because the dialogue stands at 10, 12 and 14 after a direct start
    // but at 19, 20 and 21 below the settings summary.
    expectText(screen, 19, rowA, kNoAntennaControl, 15);
    // Column 19 holds the leading blank, so column 20, the first letter, is the cell sampled for
    // blinking.
    EXPECT_FALSE(screen.cell(20, rowA).blink);
    expectText(screen, 15, rowB, "Ei antennien ohjausta <F2>   Jos antennien ohjaus,", 14);
    // The third row is written in three pieces that must join without a gap: 6 characters from
    // column 15, 10 from column 21 in colour 12, and the rest from column 31.
    expectText(screen, 15, rowC, "kytke ", 14);
    expectText(screen, 21, rowC, "VASTA NYT ", 12);
    expectText(screen, 31, rowC, "sekä Az- että El-automaattiohjaus", 14);
}

TEST(StartModes, KSAndEGoStraightToTheRotatorDialogue) {
    // The second and third parameters vary, and one is empty, to show that only the first one
    // decides the path and that the others leave this screen unchanged.
    for (const std::vector<std::string>& parameters :
         {std::vector<std::string>{"k"}, {"s"}, {"e"}, {"s", "r", "5"}, {"e", "X", "25"}, {"k", "", "100"}}) {
        const std::string label = ::testing::PrintToString(parameters);
        const RunResult run = runStartUp(parameters, "wait \"POISSA\"\n");
        EXPECT_EQ(run.exitCode, 124) << label;
        const ScreenCapture& screen = run.screen;
        // The rows left out, 8, 10, 12 and 14, are those with text, checked below. Any trace of
        // the station or settings summary would fail here.
        for (const int row : {1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})
            EXPECT_EQ(screen.row(row), "") << label << " row " << row << "\n" << screen.dump();
        expectText(screen, 16, 8, " Up/Down-ohjauksessa Rx-alkuviritys 435.150 MHz", 15);
        expectRotatorDialogue(screen, 10, 12, 14);
        EXPECT_TRUE(logLines(run.log, "sound").empty()) << label;
    }
}

// No parameter at all and an empty first parameter are separate cases, and both lead to the
// dialogues.
TEST(StartModes, AnythingElseShowsTheSettingsAndTheStartDialogue) {
    // Compared exactly: upper case and longer words are not start modes.
    for (const std::vector<std::string>& parameters : {std::vector<std::string>{}, {"K"}, {"kx"}, {"S", "r"},
                                                       {"ke"}, {"x"}, {"-k"}, {""}}) {
        const std::string label = ::testing::PrintToString(parameters);
        // These runs stop at the station summary first, so the script must answer it before the
        // test-mode question can appear.
        const RunResult run = runStartUp(parameters, "wait \"Jatkan k/e ?\"\nkey k\nwait \"Ohjelman testaus k/e ? \"\n");
        EXPECT_EQ(run.exitCode, 124) << label;
        EXPECT_TRUE(run.screen.contains("Antennien ohjauskynnys")) << label << "\n" << run.screen.dump();
        expectText(run.screen, 29, 19, "Ohjelman testaus k/e ? ", 14);
    }
}

TEST(StartModes, WithoutDialoguesF2EndsTheStartAndTheFirstSatelliteIsChosen) {
    // Start mode s asks nothing about the station, so the script begins at the rotator dialogue.
    const RunResult run = runStartUp({"s"}, "wait \"POISSA\"\nkey F2\nwait \"vuorottelu\"\n");
    EXPECT_EQ(run.exitCode, 124);
    EXPECT_EQ(run.screen.mode, platform::VideoMode::Text);
    expectFirstSatelliteChoice(run.screen);
    EXPECT_TRUE(logLines(run.log, "sound").empty());
}

TEST(StartModes, AfterTheDialoguesTheRotatorDialogueUsesRows19To21AndF2EndsIt) {
    // Passes each stage in order: station summary, test mode declined, tuning notes left with
    // Enter. Each key follows a wait for its own screen, so it is not sent to an earlier one.
    const std::string toRotatorDialogue =
        "wait \"Jatkan k/e ?\"\nkey k\nwait \"Ohjelman testaus\"\nkey e\nwait \"PC-ohjaus\"\nkey Enter\nwait \"POISSA\"\n";
    const RunResult waiting = runStartUp({}, toRotatorDialogue);
    EXPECT_EQ(waiting.exitCode, 124);
    expectRotatorDialogue(waiting.screen, 19, 20, 21);
    // The settings summary stays above it.
    expectText(waiting.screen, 14, 7, "Aikaero  2 H * Lpt1 * ohjauspulssi  30 ms * väri= 2", 14);

    // The keys x and F1 are pressed first and given two seconds to act; F2 must still lead to the
    // same clean choice screen.
    const RunResult ended = runStartUp({}, toRotatorDialogue + "key x\nkey F1\nsleep 2\nkey F2\nwait \"vuorottelu\"\n");
    EXPECT_EQ(ended.exitCode, 124);
    expectFirstSatelliteChoice(ended.screen);
}

// The refusal comes after the help pages and the station summary, so the script must pass
// whichever of them the parameter brings up.
TEST(StartModes, WithoutVgaTheProgramSaysSoAndEndsWithZero) {
    for (const std::vector<std::string>& parameters : {std::vector<std::string>{}, {"k"}, {"?"}}) {
        const std::string label = ::testing::PrintToString(parameters);
        const bool help = parameters == std::vector<std::string>{"?"};
        const bool startMode = parameters == std::vector<std::string>{"k"};
        // With ? the help takes three answers and is followed by the station question. With k
        // neither appears, so the script is empty; without parameters only the station question is
        // answered.
        const std::string script =
            std::string(help ? "wait \"jatkuu...\"\nkey a\nwait \"jatkuu ...\"\nkey a\nwait \"Toisto\"\nkey e\n" : "") +
            (startMode ? "" : kAnswerStation);
        const RunResult run = runStartUp(parameters, script, {}, false);
        // The program ends by itself here, so the code is 0, not the 124 of a run left waiting.
        EXPECT_EQ(run.exitCode, 0) << label;
        const ScreenCapture& screen = run.screen;
        expectText(screen, 5, 12, "Ohjelma ei ole pystynyt tunnistamaan mikrosi grafiikkaa.", 12);
        EXPECT_EQ(screen.row(13), "");
        expectText(screen, 1, 14, "    Käytä ohjelmaa KIERTO tai RATAMAKI ja sen lisänä apuohjelmaa SIMCGA,", 12);
        expectText(screen, 1, 15, "    jos mikrosi grafiikka on HERCULES.", 12);
        for (const int row : {1, 6, 7, 11, 16, 19, 24, 25})
            EXPECT_EQ(screen.row(row), "") << label << " row " << row;
        EXPECT_EQ(screen.cursorColumn, 79);
        EXPECT_EQ(screen.cursorRow, 24);
    }
}

}  // namespace
}  // namespace kiertola::testing
