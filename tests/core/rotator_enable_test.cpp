/*
 * Checks the dialogue that waits for the antenna controls to answer, or for F2 to go on without
 * them. A scripted probe replaces the real one: at every pass it puts the next answer into the
 * tracker's antenna state, and the dialogue decides from that and from the last function key. The
 * tests then look at the number of passes, the antennaControl flag, the message in row 10, the
 * hint in rows 12 and 14 and the tones in the log.
 */
#include "core/rotator_enable.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "support/tracker_harness.h"

namespace kiertola::core {
namespace {

using testing::TrackerHarness;
using testing::logLines;
using testing::TempDirectory;

// A probe that finds the given axes, pass after pass (the last one repeats).
struct ScriptedProbe {
    // There must be at least one answer, since the index below is limited to size() - 1.
    std::vector<std::string> answers;
    int passes = 0;
    // The returned function keeps a pointer to this object, which must therefore outlive the
    // dialogue that calls it.
    AxisProbe probe() {
        return [this](Tracker& tracker) {
            // With four answers, pass 0 takes index 0 and pass 7 is held at index 3.
            const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(passes), answers.size() - 1);
            tracker.antenna.probeResult = answers[index];
            ++passes;
        };
    }
};

struct Dialogue {
    // The message rows are set here as the dialogue expects them: 10 for the state of the
    // controls, 12 and 14 for the hint.
    explicit Dialogue(const std::string& script) : run(data, script) {
        Tracker& tracker = run.tracker();
        tracker.pc.video.setTextMode();
        tracker.messageRows.rowA = 10;
        tracker.messageRows.rowB = 12;
        tracker.messageRows.rowC = 14;
    }
    std::optional<int> operator()(ScriptedProbe& probe) {
        return run.run([&](Tracker& tracker) { rotatorEnableDialogue(tracker, probe.probe()); });
    }
    // The directory must stand before the harness, because members are built in this order and the
    // harness is constructed from it.
    TempDirectory data;
    TrackerHarness run;
};

void expectHint(const testing::ScreenCapture& screen) {
    EXPECT_EQ(screen.text(15, 12, 50), "Ei antennien ohjausta <F2>   Jos antennien ohjaus,");
    EXPECT_EQ(screen.text(15, 14, 49), "kytke VASTA NYT sekä Az- että El-automaattiohjaus");
    EXPECT_EQ(screen.cell(15, 12).foreground, 14);
    EXPECT_EQ(screen.cell(15, 14).foreground, 14);
    // Columns 21 to 29 hold "VASTA NYT" in colour 12, and the blank in column 30 has that colour
    // too. The text around it is in colour 14.
    EXPECT_EQ(screen.cell(21, 14).foreground, 12);
    EXPECT_EQ(screen.cell(30, 14).foreground, 12);
    EXPECT_EQ(screen.cell(31, 14).foreground, 14);
}

TEST(RotatorEnableDialogue, BothControlsAnsweringEndItAtOnceWithAntennaControl) {
    // The two axis codes may come in either order.
    for (const std::string both : {"AZEL", "ELAZ"}) {
        Dialogue dialogue("sleep 10\n");
        ScriptedProbe probe{{both}};
        EXPECT_EQ(dialogue(probe), std::nullopt);
        EXPECT_EQ(probe.passes, 1);
        EXPECT_TRUE(dialogue.run.tracker().antenna.antennaControl);
        const auto screen = dialogue.run.screen();
        // Row 10 is written when a control is missing, so a first pass with both leaves it empty.
        EXPECT_EQ(screen.row(10), "");
        expectHint(screen);
        EXPECT_TRUE(logLines(dialogue.run.log(), "sound").empty());
    }
}

TEST(RotatorEnableDialogue, AfterF1OnlyF2EndsItAndAntennaControlStaysOff) {
    // Both controls answer at every pass, yet after F1 the dialogue goes on for the two seconds of
    // sleep. More than 50 passes show that it kept probing and was not just waiting for a key.
    Dialogue dialogue("key F1\nsleep 1\nkey a\nkey Enter\nsleep 1\nkey F2\n");
    ScriptedProbe probe{{"AZEL"}};
    EXPECT_EQ(dialogue(probe), std::nullopt);
    EXPECT_GT(probe.passes, 50);
    EXPECT_FALSE(dialogue.run.tracker().antenna.antennaControl);
    EXPECT_EQ(dialogue.run.tracker().startup.lastExtendedKey, platform::scan::F2);
}

// Only the last function key read counts: another one after F1 lets the
// next pass with both controls end the dialogue with antenna control.
// F2 means no antenna control, also in a pass where both controls answer.
TEST(RotatorEnableDialogue, F2EndsItWithoutAntennaControlWhateverTheProbeFinds) {
    Dialogue dialogue("key F2\n");
    ScriptedProbe probe{{"AZEL"}};
    EXPECT_EQ(dialogue(probe), std::nullopt);
    // The key is there from the start, but the probe still runs once before F2 ends the dialogue,
    // and its "AZEL" does not turn the control on.
    EXPECT_EQ(probe.passes, 1);
    EXPECT_FALSE(dialogue.run.tracker().antenna.antennaControl);
}

TEST(RotatorEnableDialogue, AFunctionKeyAfterF1LetsBothControlsEndIt) {
    Dialogue dialogue("key F1\nsleep 1\nkey F3\nsleep 60\n");
    ScriptedProbe probe{{"AZEL"}};
    EXPECT_EQ(dialogue(probe), std::nullopt);
    EXPECT_TRUE(dialogue.run.tracker().antenna.antennaControl);
    EXPECT_EQ(dialogue.run.tracker().startup.lastExtendedKey, platform::scan::F3);
}

TEST(RotatorEnableDialogue, WithoutAnyControlOnlyF2EndsItAndNothingSounds) {
    Dialogue dialogue("sleep 2\nkey x\nkey Enter\nkey F3\nsleep 2\nkey F2\n");
    ScriptedProbe probe{{""}};
    EXPECT_EQ(dialogue(probe), std::nullopt);
    // More than 150 passes in the 4 s of sleep mean under 27 ms for each, so no pass waits as the
    // ones with a tone do. The keys x, Enter and F3 end nothing.
    EXPECT_GT(probe.passes, 150);
    EXPECT_FALSE(dialogue.run.tracker().antenna.antennaControl);
    const auto screen = dialogue.run.screen();
    EXPECT_EQ(screen.text(19, 10, 44), " Suunta- ja korkeusohjaus POISSA käytöstä   ");
    EXPECT_EQ(screen.cell(20, 10).foreground, 15);
    EXPECT_FALSE(screen.cell(20, 10).blink);
    expectHint(screen);
    EXPECT_TRUE(logLines(dialogue.run.log(), "sound").empty());
}

TEST(RotatorEnableDialogue, AMissingControlBlinksAndSoundsItsToneAtEveryPass) {
    // The message and the tone are about the axis that did not answer: "EL" alone gives the
    // azimuth text and 300, "AZ" alone the elevation text and 800.
    const struct {
        const char* answered;
        const char* message;
        const char* tone;
    } cases[] = {
        {"EL", " Automaattinen suunnan ohjaus EI käytössä  ", "sound 300"},
        {"AZ", " Automaattinen korkeuden ohjaus EI käytössä", "sound 800"},
    };
    for (const auto& c : cases) {
        Dialogue dialogue("sleep 5\nkey F2\n");
        ScriptedProbe probe{{c.answered}};
        EXPECT_EQ(dialogue(probe), std::nullopt);
        const auto screen = dialogue.run.screen();
        EXPECT_EQ(screen.text(19, 10, 43), c.message);
        EXPECT_EQ(screen.cell(20, 10).foreground, 15);
        EXPECT_TRUE(screen.cell(20, 10).blink);
        // The message fills 43 columns from 19, so 61 is its last one and the blinking covers the
        // whole text.
        EXPECT_TRUE(screen.cell(61, 10).blink);
        expectHint(screen);
        // Each pass holds its tone for 2 s, so 5 s give three passes.
        const std::string log = dialogue.run.log();
        const auto tones = logLines(log, c.tone);
        const auto silences = logLines(log, "nosound");
        // The passes start at 0, 2 and 4 s. F2 comes at 5 s, within the third, and takes effect
        // when that one has finished at 6 s.
        EXPECT_EQ(probe.passes, 3);
        ASSERT_EQ(tones.size(), 3u) << log;
        ASSERT_EQ(silences.size(), 3u) << log;
        // A log line starts with its time in seconds, which std::stod reads up to the first blank.
        // Tone i is paired with silence i.
        for (std::size_t i = 0; i < tones.size(); ++i)
            EXPECT_NEAR(std::stod(silences[i]) - std::stod(tones[i]), 2.0, 1e-9) << log;
        EXPECT_FALSE(dialogue.run.tracker().antenna.antennaControl);
    }
}

TEST(RotatorEnableDialogue, TheFirstPassWithBothControlsEndsIt) {
    Dialogue dialogue("sleep 60\n");
    // The third pass ends the dialogue, so the last answer is never used.
    ScriptedProbe probe{{"", "EL", "AZEL", ""}};
    EXPECT_EQ(dialogue(probe), std::nullopt);
    EXPECT_EQ(probe.passes, 3);
    EXPECT_TRUE(dialogue.run.tracker().antenna.antennaControl);
    const auto screen = dialogue.run.screen();
    // The message of the second pass is still there, as the closing pass does not clear row 10.
    // That pass also gave the single tone.
    EXPECT_EQ(screen.text(19, 10, 43), " Automaattinen suunnan ohjaus EI käytössä  ");
    EXPECT_EQ(logLines(dialogue.run.log(), "sound 300").size(), 1u);
}

}  // namespace
}  // namespace kiertola::core
