/*
 * Checks the opening dialogue: the question whether to test, the time step typed for a test and
 * the start choice that follows. Every test plays a key script, after a separate run has set the
 * text mode, and then reads the test step and start mode from the tracker. A script that runs out
 * while the dialogue still wants input ends the run with kScriptEnded, which is how the tests show
 * that an answer was refused. Texts and colours that are overwritten later are saved by the script
 * while they stand.
 */
#include "core/start_dialogue.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/tracker_harness.h"

namespace kiertola::core {
namespace {

using testing::TrackerHarness;
using testing::TempDirectory;

// Foreground and background of a cell in a script's colors file.
std::string coloursAt(const std::string& coloursFile, int column, int row) {
    std::istringstream in(coloursFile);
    std::string line;
    for (int r = 1; r <= row; ++r) std::getline(in, line);
    // Every cell takes two characters, so column 23 starts at offset 2 * 22 = 44.
    return line.substr(static_cast<std::size_t>(2 * (column - 1)), 2);
}

// The typed text, the step it must give and whether the limit notice appears on the way.
struct StepCase {
    const char* typed;
    int testStep;
    bool limited;
};

TEST(StartDialogue, TheTypedTimeStepIsRoundedMadePositiveAndLimitedTo59) {
    // The sign is dropped and the value rounded before the limit is applied: 59.4 becomes 59
    // without a notice, while 59.5 becomes 60, is over the limit and is set to 59 with one.
    const StepCase cases[] = {
        {"0.4", 0, false},   {"-0.4", 0, false}, {"0.5", 1, false},  {"-7", 7, false},    {"30", 30, false},
        {"59.4", 59, false}, {"59.5", 59, true}, {"59.6", 59, true}, {"60.2", 59, true}, {"-75", 59, true},
        {"1E9", 59, true},
    };
    TempDirectory data;
    for (const StepCase& c : cases) {
        TempDirectory out;
        // The k answers the test question, the typed line is the step, and Enter answers the start
        // choice. The wait for the notice is added just for limited cases, as the text does not
        // come in the others.
        std::string script = std::string("key k\ntype ") + c.typed + "\n";
        if (c.limited) script += "wait \"Askel enintäin 59 sekuntia\"\ncolors " + (out / "notice.col").string() + "\n";
        script += "wait \"PC-ohjaus\"\nkey Enter\n";
        TrackerHarness run(data, script);
        run.run([](Tracker& tracker) { tracker.pc.video.setTextMode(); });
        EXPECT_EQ(run.run(startDialogue), std::nullopt) << c.typed;
        EXPECT_EQ(run.tracker().testMode.testStep, c.testStep) << c.typed;
        // The mode is the same for a step of 0, so it follows from the answer k and not from the
        // size of the step.
        EXPECT_EQ(run.tracker().startup.startMode, StartMode::MovingLine) << c.typed;
        // Only the notice pauses; the keyboard polls of the dialogue take a few tenths.
        if (c.limited) {
            EXPECT_GE(run.elapsedMilliseconds(), 3000) << c.typed;
        } else {
            EXPECT_LT(run.elapsedMilliseconds(), 1000) << c.typed;
        }
        if (c.limited) {
            // Column 23 of row 22 is the first cell of the notice, with foreground B on background
            // 0.
            EXPECT_EQ(coloursAt(out.readText("notice.col"), 23, 22), "B0") << c.typed;
        }
    }
}

// Row r of a script's dump, trailing blanks removed.
std::string dumpRow(const std::string& dumpFile, int row) {
    std::istringstream in(dumpFile);
    std::string line;
    for (int r = 1; r <= row; ++r) std::getline(in, line);
    // For a row of blanks find_last_not_of gives npos, and npos + 1 is 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

TEST(StartDialogue, TheTestModeTextsAndTheLimitNoticeStandAtTheirPlaces) {
    TempDirectory data;
    TempDirectory out;
    TrackerHarness run(data, "key k\nwait \"sekuntia ? \"\ndump " + (out / "prompt.txt").string() +
                                  "\ntype 60.2\nwait \"Askel enintäin\"\ndump " + (out / "notice.txt").string() +
                                  "\nwait \"PC-ohjaus\"\nkey Enter\n");
    run.run([](Tracker& tracker) { tracker.pc.video.setTextMode(); });
    EXPECT_EQ(run.run(startDialogue), std::nullopt);
    const std::string prompt = out.readText("prompt.txt");
    EXPECT_EQ(dumpRow(prompt, 19), "   Jos haluat testata, anna aika-askeleen lisäys, joka on suurempi kuin nolla");
    EXPECT_EQ(dumpRow(prompt, 20), std::string(25, ' ') + "Laskenta-ajan muutos nopeutuu");
    EXPECT_EQ(dumpRow(prompt, 21),
              "    Taajuuspulssien anto hidastuu <F3> painettuna, nopeutuu <F2> painettuna");
    EXPECT_EQ(dumpRow(prompt, 22), std::string(24, ' ') + "Aika-askeleen lisäys sekuntia ?");
    // The notice replaces the prompt and the typed number from column 23.
    EXPECT_EQ(dumpRow(out.readText("notice.txt"), 22), std::string(22, ' ') + "Askel enintäin 59 sekuntia");
}

TEST(StartDialogue, ALineWithoutANumberAsksAgainOnACleanedLine) {
    TempDirectory data;
    {
        // "12 sekuntia" is refused as a whole and its leading 12 is not used. The dialogue then
        // waits for a new line until the script runs out.
        TrackerHarness run(data, "key k\ntype 12 sekuntia\n");
        run.run([](Tracker& tracker) { tracker.pc.video.setTextMode(); });
        EXPECT_EQ(run.run(startDialogue), frontends::headless::kScriptEnded);
        EXPECT_EQ(run.screen().row(22), std::string(24, ' ') + "Aika-askeleen lisäys sekuntia ?");
        // The prompt has 31 characters from column 25 and a blank after them, so typing starts at
        // 57 again.
        EXPECT_EQ(run.screen().cursorColumn, 57);
    }
    // A word and an empty line are both refused, and the third line gives the step.
    TrackerHarness run(data, "key k\ntype abc\ntype\ntype 12\nwait \"PC-ohjaus\"\nkey Enter\n");
    run.run([](Tracker& tracker) { tracker.pc.video.setTextMode(); });
    EXPECT_EQ(run.run(startDialogue), std::nullopt);
    EXPECT_EQ(run.tracker().testMode.testStep, 12);
}

TEST(StartDialogue, OnlyKOrEAnswersTheTestQuestionAndEKeepsRealTime) {
    TempDirectory data;
    {
        // None of the three keys is an answer, so the question is still in row 19 when the script
        // ends.
        TrackerHarness run(data, "key x\nkey F1\nkey Enter\n");
        run.run([](Tracker& tracker) { tracker.pc.video.setTextMode(); });
        EXPECT_EQ(run.run(startDialogue), frontends::headless::kScriptEnded);
        EXPECT_EQ(run.screen().row(19), std::string(28, ' ') + "Ohjelman testaus k/e ?");
    }
    for (const char* no : {"e", "E"}) {
        TrackerHarness run(data, std::string("key x\nkey ") + no + "\nwait \"PC-ohjaus\"\nkey Enter\n");
        run.run([](Tracker& tracker) { tracker.pc.video.setTextMode(); });
        EXPECT_EQ(run.run(startDialogue), std::nullopt);
        EXPECT_EQ(run.tracker().testMode.testStep, 0);
        // The same Enter that gives MovingLine after k leaves the start mode at None after e.
        EXPECT_EQ(run.tracker().startup.startMode, StartMode::None);
        EXPECT_LT(run.elapsedMilliseconds(), 1000);
    }
}

}  // namespace
}  // namespace kiertola::core
