/*
 * Drives askAttitude with scripted answers and checks the angles it returns and the text on
 * message rows 1 to 3. For each script, ask builds a new harness, sets the rows and the satellite
 * name and returns the angles; the harness stays in the fixture, so a test can read the screen and
 * the elapsed time afterwards. Dumps made while the dialogue is still open go to a second
 * directory, and dumped reads them back as rows counted from 0.
 */
#include "core/attitude_dialogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::core {
namespace {

class AttitudeDialogueTest : public ::testing::Test {
protected:
    orbit::AttitudeAngles ask(const std::string& script) {
        harness = std::make_unique<testing::TrackerHarness>(directory, script);
        Tracker& t = harness->tracker();
        screen::setMessageRows(t, 1, 2, 3);
        t.choice.currentSatellite = "AO-40";
        orbit::AttitudeAngles angles;
        // The angles leave through the captured reference, because run itself gives only an exit
        // code; nullopt means that askAttitude returned instead of ending the program.
        EXPECT_EQ(harness->run([&](Tracker& tracker) { angles = askAttitude(tracker); }), std::nullopt)
            << harness->dump();
        return angles;
    }
    std::string dumpTo(const char* name) const { return "dump " + (out / name).string() + "\n"; }
    std::vector<std::string> dumped(const char* name) const {
        std::vector<std::string> rows;
        std::istringstream in(out.readText(name));
        for (std::string row; std::getline(in, row);) rows.push_back(row);
        return rows;
    }
    testing::TempDirectory directory, out;
    std::unique_ptr<testing::TrackerHarness> harness;
};

TEST_F(AttitudeDialogueTest, AnswerEPointsTheAntennasAtTheEarthsCentreAtApogee) {
    // The keys x and F3 answer nothing, so the dialogue must still be waiting when e arrives.
    const orbit::AttitudeAngles angles =
        ask("wait \"annetaan k/e ?\"\n" + dumpTo("question.txt") + "key x\nkey F3\nkey e\nwait \"Antennit\"\n" +
            dumpTo("note.txt"));
    EXPECT_EQ(angles.alonRad, 0);
    EXPECT_EQ(angles.alatRad, 0);
    EXPECT_EQ(dumped("question.txt")[0], "   AO-40 asentotiedot (ohjelmaselostus) annetaan k/e ?");
    EXPECT_EQ(dumped("note.txt")[1], "   Antennit suunnattu apogeessa maapallon keskipisteeseen.");
    EXPECT_GE(harness->elapsedMilliseconds(), 2000);
    EXPECT_EQ(harness->text(1, 1), "");
    EXPECT_EQ(harness->text(1, 2), "");
}

TEST_F(AttitudeDialogueTest, AnswerKAsksBothAnglesAgainUntilTheyAreNumbers) {
    const orbit::AttitudeAngles angles = ask("wait \"annetaan k/e ?\"\nkey K\nwait \"Alon asteissa ? \"\n" +
                                      dumpTo("rows.txt") + "type 1BO\ntype 210.5\nwait \"Alat asteissa ? \"\n" +
                                      dumpTo("alat.txt") + "type x\ntype -7.25\n");
    // Alon is counted from 180 degrees: 210.5 - 180 = 30.5, then divided by 57.295779 degrees per
    // radian. Alat has no such offset, so -7.25 is only converted.
    EXPECT_NEAR(angles.alonRad, 30.5 / 57.295779, 1e-12);
    EXPECT_NEAR(angles.alatRad, -7.25 / 57.295779, 1e-12);
    const auto rows = dumped("rows.txt");
    EXPECT_EQ(rows[0], "   Kun antennit ovat apogeessa suunnattuina maapallon keskipis-");
    EXPECT_EQ(rows[1], "   teeseen, Alon = 180 astetta ja Alat = 0 astetta.");
    EXPECT_EQ(rows[2], "   Alon asteissa ?");
    EXPECT_EQ(dumped("alat.txt")[2], "   Alon asteissa ? 210.5     Alat asteissa ?");
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(harness->text(1, row), "");
}

}  // namespace
}  // namespace kiertola::core
