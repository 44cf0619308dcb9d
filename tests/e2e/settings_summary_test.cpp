// The settings summary of a start with dialogues, for several configurations.

#include <gtest/gtest.h>

#include "e2e/startup_screens.h"

namespace kiertola::testing {
namespace {

// Answers k to the station summary's question and then waits for the test-mode question without
// answering it. The script ends with the program still waiting, which these tests see as exit code
// 124; a run the program ends by itself gives 0.
constexpr const char* kToStartQuestion = "wait \"Jatkan k/e ?\"\nkey k\nwait \"Ohjelman testaus k/e ? \"\n";

// The expected texts are written in UTF-8, while the columns count screen cells. Each text starts
// at a fixed column, so padding inside it is part of the expectation.
struct SummaryCase {
    ConfigValues config;
    const char* threshold;  // row 6 from column 23
    const char* ports;      // row 7 from column 14
    const char* beeps;      // row 10 from column 11
};

// Offset, port, pulse and colour are all plain ints, so a swapped pair still compiles: keep the
// order. Fields not set here, such as the supervision times and locks, keep the defaults of
// ConfigValues.
ConfigValues values(double threshold, int offset, int port, int pulse, int colour, bool beep) {
    ConfigValues config;
    config.controlThreshold = threshold;
    config.clockOffsetHours = offset;
    config.printerPort = port;
    config.pulseLength = pulse;
    config.mapColour = colour;
    config.pulseBeep = beep;
    return config;
}

TEST(SettingsSummary, ShowsTheConfigurationAndTheKeysAtTheirPlacesAndColours) {
    // Numbers are right-aligned: two columns for threshold, offset and colour, three for the
    // pulse, so 5 ms gets two blanks of padding and 1500 ms takes a fourth column. The threshold
    // is rounded to whole degrees, 12.5 to 13 and 0.4 to 0. In the last case columns 23 to 80 give
    // 58 cells; the label and its blank take 23, leaving room for 35 of the number's 38 digits.
    const SummaryCase cases[] = {
        {values(3, 2, 1, 30, 2, false), "Antennien ohjauskynnys  3 astetta",
         "Aikaero  2 H * Lpt1 * ohjauspulssi  30 ms * väri= 2",
         "Ei anna Rx-taajuuden ohjauspulsseja vastaavia äänimerkkejä"},
        {values(12.5, -3, 2, 5, 14, true), "Antennien ohjauskynnys 13 astetta",
         "Aikaero -3 H * Lpt2 * ohjauspulssi   5 ms * väri=14",
         "  Antaa Rx-taajuuden ohjauspulsseja vastaavat äänimerkit"},
        // Values too wide for their columns push the rest to the right.
        {values(0.4, -10, 0, 1500, 0, false), "Antennien ohjauskynnys  0 astetta",
         "Aikaero -10 H * Lpt0 * ohjauspulssi 1500 ms * väri= 0",
         "Ei anna Rx-taajuuden ohjauspulsseja vastaavia äänimerkkejä"},
        {values(180, 0, -1, 999, 9, true), "Antennien ohjauskynnys 180 astetta",
         "Aikaero  0 H * Lpt-1 * ohjauspulssi 999 ms * väri= 9",
         "  Antaa Rx-taajuuden ohjauspulsseja vastaavat äänimerkit"},
        // A threshold of a damaged file, too wide for its row, is cut at the
        // row's end: nothing of it runs on into row 7.
        {values(0x1p126, 2, 1, 30, 2, false), "Antennien ohjauskynnys 85070591730234615865843651857942052",
         "Aikaero  2 H * Lpt1 * ohjauspulssi  30 ms * väri= 2",
         "Ei anna Rx-taajuuden ohjauspulsseja vastaavia äänimerkkejä"},
    };
    for (const SummaryCase& c : cases) {
        // Without parameters the start shows its dialogues, which the summary needs; start mode k,
        // s or e would skip it.
        const RunResult run = runStartUp({}, kToStartQuestion, c.config);
        ASSERT_EQ(run.exitCode, 124) << run.errors;
        const ScreenCapture& screen = run.screen;
        expectText(screen, 23, 6, c.threshold, 14);
        expectText(screen, 14, 7, c.ports, 14);
        // With beeps on, the text begins with two blanks. They are checked for colour 14 too, so
        // they must be written as text, not merely skipped.
        expectText(screen, 11, 10, c.beeps, 14);
        // From here to row 18 the texts do not depend on the configuration and must be the same in
        // each case.
        expectText(screen, 7, 9, "Down/Up-taajuusohjaus rinnakkaisportin liitännöillä no 14 ja no 16", 14);
        expectText(screen, 6, 12, "Käytä tukiohjelmia PARIVAL ASETUS KANAVAT SIJAINTI RATAPAIV JAKSOT ROTKAL", 11);
        expectText(screen, 12, 14, "Suuntakorjaus antennin ohjauksessa <F1>  Keskeytys  <F10>", 14);
        expectText(screen, 12, 15, "Yksittäisten satelliittien valinta <F5>  PARIVAL.DTA  <F6>", 14);
        expectText(screen, 13, 16, "Paluu käynnistettäessä valittuun satelliittipariin <F7>", 11);
        expectText(screen, 4, 17, "Kahden satelliitin seuranta voidaan valita itsetoimivasti vuorottelevaksi", 10);
        expectText(screen, 3, 18, "Samanaikaisesti kuultavista  satelliiteista on prioriteetti ensin valitulla", 10);
        // Nothing else on the summary's rows.
        EXPECT_EQ(screen.text(1, 6, 22), std::string(22, ' '));
        EXPECT_EQ(screen.text(1, 7, 13), std::string(13, ' '));
        // The length is taken after conversion to CP437, where ä is one byte and one cell; in
        // UTF-8 it is two bytes. The first case has 51 cells, so the check starts at column 65;
        // the UTF-8 size would start it at 66 and miss a cell.
        expectBlankFrom(screen, 14 + static_cast<int>(platform::toCp437(c.ports).size()), 7);
        EXPECT_EQ(screen.row(3), "");
        EXPECT_EQ(screen.row(4), "");
        EXPECT_EQ(screen.row(5), "");
    }
}

// Row 13, colour 12: which rotators are supervised and locked after a fault.
TEST(SettingsSummary, TheSupervisionLineFollowsTheSupervisionTimesAndLocks) {
    // The start column depends on the text's length, which keeps the line roughly centred: 28
    // characters from column 26 end at 53, 48 from column 16 end at 63.
    struct Case {
        double azSeconds, elSeconds;
        bool azLock, elLock;
        int column;
        const char* text;
    };
    // A rotator counts as supervised when its time is above 0, so 0.5 counts, but 0 and -5 do not.
    // A lock is named only for a supervised rotator: with times 72 and -5 and only the EL lock
    // set, the line says there is no lock.
    const Case cases[] = {
        {72, 36, true, true, 9, "AZ- ja EL-ohjausvalvonta. AZ- ja EL-ohjauslukitus, poisto <F8>"},
        {72, 36, true, false, 12, "AZ- ja EL-ohjausvalvonta.  AZ-ohjauslukitus, poisto <F8>"},
        {72, 36, false, true, 12, "AZ- ja EL-ohjausvalvonta.  EL-ohjauslukitus, poisto <F8>"},
        {72, 36, false, false, 18, "AZ- ja EL-ohjausvalvonta. Ei ohjauslukitusta"},
        {0.5, 0, true, false, 16, "AZ-ohjausvalvonta. AZ-ohjauslukitus, poisto <F8>"},
        {72, 0, true, true, 16, "AZ-ohjausvalvonta. AZ-ohjauslukitus, poisto <F8>"},
        {72, 0, false, false, 24, "AZ-ohjausvalvonta, ei lukitusta"},
        {72, -5, false, true, 24, "AZ-ohjausvalvonta, ei lukitusta"},
        {0, 36, false, true, 16, "EL-ohjausvalvonta. EL-ohjauslukitus, poisto <F8>"},
        {0, 36, true, true, 16, "EL-ohjausvalvonta. EL-ohjauslukitus, poisto <F8>"},
        {0, 36, false, false, 24, "EL-ohjausvalvonta, ei lukitusta"},
        {-1, 36, true, false, 24, "EL-ohjausvalvonta, ei lukitusta"},
        {0, 0, false, false, 26, "Ei antennien ohjausvalvontaa"},
        {0, 0, true, true, 26, "Ei antennien ohjausvalvontaa"},
        {0, 0, true, false, 26, "Ei antennien ohjausvalvontaa"},
        {-72, -36, false, true, 26, "Ei antennien ohjausvalvontaa"},
    };
    for (const Case& c : cases) {
        ConfigValues config;
        config.azSupervisionSeconds = c.azSeconds;
        config.elSupervisionSeconds = c.elSeconds;
        config.azLock = c.azLock;
        config.elLock = c.elLock;
        const RunResult run = runStartUp({}, kToStartQuestion, config);
        ASSERT_EQ(run.exitCode, 124) << run.errors;
        // The helpers report a place and a colour; the trace adds which case was running.
        SCOPED_TRACE(c.text);
        // Checks the cells left of the text, so a longer line starting too early is caught.
        EXPECT_EQ(run.screen.text(1, 13, c.column - 1), std::string(static_cast<std::size_t>(c.column - 1), ' '));
        expectText(run.screen, c.column, 13, c.text, 12);
        expectBlankFrom(run.screen, c.column + static_cast<int>(platform::toCp437(c.text).size()), 13);
    }
}

}  // namespace
}  // namespace kiertola::testing
