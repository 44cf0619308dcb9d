/*
 * Runs the whole program on a temporary data directory and checks two early ends of the start: a
 * required file is absent, or the operator answers e at the station summary. Both give exit code
 * 0, so the tests tell them apart by the screen and the error output.
 */
#include <gtest/gtest.h>

#include "e2e/startup_screens.h"
#include "support/data_files.h"

namespace kiertola::testing {
namespace {

// Start-up reads the element file and the station right after the
// configuration; without either the run stops on the common screen.
TEST(StartUpFiles, AMissingElementOrStationFileStopsTheStart) {
    struct Case {
        const char* missing;
        const char* tool;
        const char* made;  // by kiertola-data
    };
    for (const Case c : {Case{"RADAT.SAT", "RATAPAIV.COM", "tle ELEMENTS.tle -o RADAT.SAT"},
                         Case{"SIJAINTI.DTA", "SIJAINTI.COM", "build sijainti.toml -o SIJAINTI.DTA"}}) {
        TempDirectory data;
        writeConfig(data);
        writeStationBasics(data);
        // The full set is written first and one file removed, so the message can only concern that
        // file.
        std::filesystem::remove(data / c.missing);
        RunSettings settings;
        // Start mode s asks no station question, so the run needs no script.
        settings.parameters = {"s"};
        const RunResult run = runHeadless(data, settings);
        EXPECT_EQ(run.exitCode, 0) << c.missing;
        expectText(run.screen, 10, 12, std::string("Tiedosto ") + c.missing + " puuttuu tai on virheellinen", 12);
        expectText(run.screen, 1, 14, std::string("         Käytä ohjelmaa ") + c.tool, 14);
        // The error output repeats the screen's message without its indentation and adds the
        // kiertola-data command that makes the file.
        EXPECT_EQ(run.errors, std::string("Tiedosto ") + c.missing + " puuttuu tai on virheellinen\nKäytä ohjelmaa " +
                                  c.tool + "\nkiertola: make " + c.missing + " with: kiertola-data " + c.made + "\n");
    }
}

TEST(StartUpFiles, TheStationSummaryComesBeforeTheSettingsAndEEndsTheRun) {
    TempDirectory data;
    writeConfig(data);
    writeStationBasics(data);
    RunSettings settings;
    settings.script = "wait \"Jatkan k/e ?\"\nkey e\n";
    const RunResult run = runHeadless(data, settings);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");  // the operator's own way out: no message
    expectText(run.screen, 20, 6, "Asemapaikka: ", 14);
    expectText(run.screen, 33, 6, "Helsinki", 11);
    // Only the fixed part of the line, with its trailing blank, is compared.
    EXPECT_EQ(run.screen.text(20, 12, 21), "RADAT.SAT päivitetty ") << run.screen.dump();
    expectText(run.screen, 20, 23, "Jatkan k/e ?", 14);
}

}  // namespace
}  // namespace kiertola::testing
