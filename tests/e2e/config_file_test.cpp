// The configuration file at start-up: a missing one stops the program with its
// own screen, a damaged one with the run-time error report.

#include <gtest/gtest.h>

#include "e2e/startup_screens.h"

namespace kiertola::testing {
namespace {

// The notice comes before the start parameters can matter: with none, with "k" and with "s r 3"
// the screen, the single bell and the exit code must be the same.
TEST(ConfigFileAtStart, AMissingFileNamesTheToolThatMakesItAndEndsWithZero) {
    // The first element spells out its type because the loop deduces the list's element type from
    // it; bare braces alone would give it nothing to deduce from.
    for (const std::vector<std::string>& parameters : {std::vector<std::string>{}, {"k"}, {"s", "r", "3"}}) {
        TempDirectory data;  // no ASETUS.DTA
        RunSettings settings;
        settings.parameters = parameters;
        const RunResult run = runHeadless(data, settings);
        EXPECT_EQ(run.exitCode, 0);
        const ScreenCapture& screen = run.screen;
        expectText(screen, 1, 8, "Tiedosto ASETUS.DTA puuttuu.", 12);
        // The notice is 28 characters long from column 1, so column 29 is the first that must be
        // empty.
        expectBlankFrom(screen, 29, 8);
        EXPECT_EQ(screen.row(9), "");
        expectText(screen, 1, 10, "Käytä ohjelmaa ASTUS.EXE,jolla tallennataan joukko ohjelman tarvitsemia", 14);
        expectText(screen, 1, 11, "perustietoja kuten  käytetyn rinnakkaisportin numero, kartan värikoodi,", 14);
        expectText(screen, 1, 12, "vastaanottimen taajuusohjauksen muuttujia, antennin ohjauskynnys (kul-", 14);
        expectText(screen, 1, 13, "mapoikkeama, joka aiheuttaa antennien ohjauksen) jne.", 14);
        // The empty rows next to the text, 7 and 14, show that it neither starts earlier nor runs
        // on below row 13.
        for (const int row : {1, 7, 14, 24, 25}) EXPECT_EQ(screen.row(row), "") << row;
        EXPECT_EQ(screen.cursorColumn, 79);
        EXPECT_EQ(screen.cursorRow, 24);
        EXPECT_EQ(logLines(run.log, "bell").size(), 1u);
        // Nothing has gone to the ports.
        EXPECT_TRUE(logLines(run.log, "out").empty());
        // Standard error tells the same, and how the file is made here.
        EXPECT_EQ(run.errors,
                  "Tiedosto ASETUS.DTA puuttuu.\n"
                  "Käytä ohjelmaa ASTUS.EXE,jolla tallennataan joukko ohjelman tarvitsemia\n"
                  "perustietoja kuten  käytetyn rinnakkaisportin numero, kartan värikoodi,\n"
                  "vastaanottimen taajuusohjauksen muuttujia, antennin ohjauskynnys (kul-\n"
                  "mapoikkeama, joka aiheuttaa antennien ohjauksen) jne.\n"
                  "kiertola: make ASETUS.DTA with: kiertola-data build asetus.toml -o ASETUS.DTA\n");
    }
}

// A file that exists but is empty counts as damaged, not as missing: size 0 must give exit code
// 100, not the notice with 0.
TEST(ConfigFileAtStart, AFileShorterThanOneRecordEndsWithRuntimeError100) {
    const std::vector<std::uint8_t> full = configRecord({}).bytes();
    // Each size cuts a valid record short, so only the length is wrong. No size may exceed the
    // full record, or the copy below would read past its end.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{38}}) {
        TempDirectory data;
        data.write("ASETUS.DTA", std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<long>(size)));
        RunSettings settings;
        settings.parameters = {"k"};
        const RunResult run = runHeadless(data, settings);
        EXPECT_EQ(run.exitCode, 100) << size;
        EXPECT_EQ(run.screen.row(1), "Runtime error 100") << size;
        EXPECT_NE(run.errors.find("Runtime error 100"), std::string::npos) << run.errors;
    }
}

// The two map colours differ so that the screen tells which record was read: 6 from the first, 13
// from either later one.
TEST(ConfigFileAtStart, TheFileIsFoundWhateverTheCaseOfItsNameAndOnlyItsFirstRecordCounts) {
    TempDirectory data;
    ConfigValues first;
    first.mapColour = 6;
    ConfigValues second;
    second.mapColour = 13;
    data.write("asetus.dta", concatenate({configRecord(first), configRecord(second), configRecord(second)}));
    writeStationBasics(data);
    RunSettings settings;
    settings.script = "wait \"Jatkan k/e ?\"\nkey k\nwait \"Ohjelman testaus\"\n";
    const RunResult run = runHeadless(data, settings);
    // The script ends while the program is still at its next question, hence 124 and not an exit
    // code of the program's own ending.
    EXPECT_EQ(run.exitCode, 124);
    expectText(run.screen, 14, 7, "Aikaero  2 H * Lpt1 * ohjauspulssi  30 ms * väri= 6", 14);
}

}  // namespace
}  // namespace kiertola::testing
