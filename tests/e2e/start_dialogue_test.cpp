// The start dialogue over the settings summary: title, test-mode question and
// time step, tuning notes.

#include <gtest/gtest.h>

#include "e2e/startup_screens.h"

namespace kiertola::testing {
namespace {

// Each test appends its own answer to this script; used alone, it leaves the question standing on
// the screen.
constexpr const char* kToStartQuestion = "wait \"Jatkan k/e ?\"\nkey k\nwait \"Ohjelman testaus k/e ? \"\n";

// The title is 14 characters with its blanks, so from column 33 it fills the blue part of the bar
// exactly, up to 46. The bar ends at column 74, and the last six cells keep the black background.
TEST(StartDialogueRun, TheTitleBarAndTheQuestionStandOverTheSummary) {
    const RunResult run = runStartUp({}, kToStartQuestion);
    ASSERT_EQ(run.exitCode, 124);
    const ScreenCapture& screen = run.screen;
    for (int column = 1; column <= 32; ++column) EXPECT_EQ(screen.cell(column, 1).background, 15) << column;
    expectText(screen, 33, 1, " * KIERTOLA * ", 15);
    for (int column = 33; column <= 46; ++column) EXPECT_EQ(screen.cell(column, 1).background, 9) << column;
    for (int column = 47; column <= 74; ++column) EXPECT_EQ(screen.cell(column, 1).background, 15) << column;
    for (int column = 75; column <= 80; ++column) EXPECT_EQ(screen.cell(column, 1).background, 0) << column;
    expectText(screen, 33, 2, "08.03.94 VIRTA", 15);
    EXPECT_EQ(screen.cell(33, 2).background, 0);
    EXPECT_EQ(screen.text(1, 2, 32), std::string(32, ' '));
    expectText(screen, 16, 8, " Up/Down-ohjauksessa Rx-alkuviritys 435.150 MHz", 15);
    expectText(screen, 6, 11, "Tämä ohjelma kirjoittaa uuden .NXT-tiedoston satelliitin vaihtuessa", 14);
    expectText(screen, 29, 19, "Ohjelman testaus k/e ? ", 14);
    // The question has 23 characters including its last blank, so the cursor waits at 29 + 23 =
    // 52, where the answer goes.
    EXPECT_EQ(screen.cursorColumn, 52);
    EXPECT_EQ(screen.cursorRow, 19);
}

TEST(StartDialogueRun, RealTimeGoesStraightToTheTuningNotes) {
    // The answer e declines the test mode, so no time step is asked for and the tuning notes come
    // next.
    const RunResult run = runStartUp({}, std::string(kToStartQuestion) + "key e\nwait \"PC-ohjaus\"\n");
    ASSERT_EQ(run.exitCode, 124);
    const ScreenCapture& screen = run.screen;
    // The question and its neighbouring rows must be cleared before the notes are shown.
    for (const int row : {19, 20, 21, 24, 25}) EXPECT_EQ(screen.row(row), "") << row << "\n" << screen.dump();
    EXPECT_EQ(screen.text(1, 22, 7), std::string(7, ' '));
    expectText(screen, 8, 22, "Up/Down ohjaus: ohjauspulssien summa = 0 taajuudella  435.1500 MHz", 14);
    expectText(screen, 5, 23, "PC-ohjaus: ohjauspulssien summa = 0 satelliitin alkuviritystaajuudella", 14);
    EXPECT_EQ(screen.cursorColumn, 79);
    EXPECT_EQ(screen.cursorRow, 24);
    // The summary is still there.
    expectText(screen, 3, 18, "Samanaikaisesti kuultavista  satelliiteista on prioriteetti ensin valitulla", 10);
}

TEST(StartDialogueRun, ATimeStepAbove59IsLimitedWithANoticeAndThreeSecondsToReadIt) {
    // Upper case K is accepted like k here, unlike the start mode parameter. The two waits fix the
    // order: first the notice about the limit, then the tuning notes.
    const RunResult run = runStartUp({}, std::string(kToStartQuestion) +
                                             "key K\nwait \"sekuntia ? \"\ntype 60.2\n"
                                             "wait \"Askel enintäin 59 sekuntia\"\nwait \"PC-ohjaus\"\n");
    ASSERT_EQ(run.exitCode, 124) << run.errors;
    const ScreenCapture& screen = run.screen;
    // The notice's light cyan stays for the tuning notes.
    expectText(screen, 8, 22, "Up/Down ohjaus: ohjauspulssien summa = 0 taajuudella  435.1500 MHz", 11);
    // Colour 11 is the trace the notice leaves on the final screen; without a notice the same
    // notes are in colour 14.
    expectText(screen, 5, 23, "PC-ohjaus: ohjauspulssien summa = 0 satelliitin alkuviritystaajuudella", 11);
    for (const int row : {19, 20, 21}) EXPECT_EQ(screen.row(row), "") << row;
}

TEST(StartDialogueRun, ATypedLineWithoutANumberAsksForTheTimeStepAgain) {
    // Neither a word nor a number with a decimal comma is accepted, so after both lines the run
    // still stands at the question.
    const RunResult run = runStartUp({}, std::string(kToStartQuestion) +
                                             "key k\nwait \"sekuntia ? \"\ntype viisi\ntype 5,5\n");
    ASSERT_EQ(run.exitCode, 124) << run.errors;
    // The row is compared without its trailing blank, and it must hold none of the rejected input:
    // the question is asked again on a clean row.
    EXPECT_EQ(run.screen.row(22), std::string(24, ' ') + "Aika-askeleen lisäys sekuntia ?");
    // A second run shows that a rejected line does no lasting harm: 5.5 with a point is taken, and
    // the start goes on through the notes and the rotator dialogue to the satellite choice.
    const RunResult answered = runStartUp({}, std::string(kToStartQuestion) +
                                                  "key k\ntype viisi\ntype 5.5\nwait \"PC-ohjaus\"\nkey Enter\n"
                                                  "wait \"POISSA\"\nkey F2\nwait \"vuorottelu\"\n");
    EXPECT_EQ(answered.exitCode, 124) << answered.errors;
    expectFirstSatelliteChoice(answered.screen);
}

}  // namespace
}  // namespace kiertola::testing
