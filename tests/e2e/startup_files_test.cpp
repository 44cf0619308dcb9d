/*
 * Runs the whole program headless on temporary data directories and checks how a start ends early:
 * on a missing file, on a file cut short, or at the operator's own e. Each run first gets a
 * complete set of files from the shared writers; the failure cases then spoil one file, so the
 * messages can be traced to that file alone. Results are read from the exit code, the final screen
 * and the exact text of standard error.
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
        // Removal comes after the writers have filled the directory; done earlier, the file would
        // simply be written again.
        std::filesystem::remove(data / c.missing);
        RunSettings settings;
        // Start mode s skips the station summary's question, so the run needs no script to reach
        // its end.
        settings.parameters = {"s"};
        const RunResult run = runHeadless(data, settings);
        EXPECT_EQ(run.exitCode, 0) << c.missing;
        expectText(run.screen, 10, 12, std::string("Tiedosto ") + c.missing + " puuttuu tai on virheellinen", 12);
        expectText(run.screen, 1, 14, std::string("         Käytä ohjelmaa ") + c.tool, 14);
        // Compared whole, so any extra line fails: the screen's two messages without their indent,
        // then the kiertola-data command.
        EXPECT_EQ(run.errors, std::string("Tiedosto ") + c.missing + " puuttuu tai on virheellinen\nKäytä ohjelmaa " +
                                  c.tool + "\nkiertola: make " + c.missing + " with: kiertola-data " + c.made + "\n");
    }
}

// A data file too short for its records keeps the report of the screen,
// "Runtime error 100"; standard error names the file, its size, the size its
// records need and the command that makes it.
TEST(StartUpFiles, AFileTooShortForItsRecordsIsNamedWithItsSizes) {
    struct Case {
        const char* file;
        std::size_t bytes;
        std::vector<std::string> parameters;
        // Only the middle of the expected text: the check puts "Runtime error 100" and "kiertola:
        // " before it and a line end after it.
        const char* told;
    };
    // The needed size is records times record length, as 49 x 78 = 3822. RADAT.SAT at 1000 bytes
    // holds 12 whole records (936 bytes) and part of another, so a partly filled file is covered
    // as well as an empty one. The 1-byte ASETUS.DTA checks the singular "byte".
    const std::vector<Case> cases = {
        {"RADAT.SAT", 0, {"s"},
         "RADAT.SAT is 0 bytes long, but needs 3822 (49 records of 78 bytes)\n"
         "kiertola: make RADAT.SAT with: kiertola-data tle ELEMENTS.tle -o RADAT.SAT"},
        {"RADAT.SAT", 1000, {"s"},
         "RADAT.SAT is 1000 bytes long, but needs 3822 (49 records of 78 bytes)\n"
         "kiertola: make RADAT.SAT with: kiertola-data tle ELEMENTS.tle -o RADAT.SAT"},
        {"ASETUS.DTA", 20, {"s"},
         "ASETUS.DTA is 20 bytes long, but needs 39 (1 record of 39 bytes)\n"
         "kiertola: make ASETUS.DTA with: kiertola-data build asetus.toml -o ASETUS.DTA"},
        {"ASETUS.DTA", 1, {"s"},
         "ASETUS.DTA is 1 byte long, but needs 39 (1 record of 39 bytes)\n"
         "kiertola: make ASETUS.DTA with: kiertola-data build asetus.toml -o ASETUS.DTA"},
        {"SIJAINTI.DTA", 20, {"s"},
         "SIJAINTI.DTA is 20 bytes long, but needs 204 (6 records of 34 bytes)\n"
         "kiertola: make SIJAINTI.DTA with: kiertola-data build sijainti.toml -o SIJAINTI.DTA"},
        {"PARIVAL.DTA", 40, {"s", "-", "3"},
         "PARIVAL.DTA is 40 bytes long, but needs 780 (26 records of 30 bytes)\n"
         "kiertola: make PARIVAL.DTA with: kiertola-data build parival.toml -o PARIVAL.DTA"},
    };
    for (const Case& c : cases) {
        TempDirectory data;
        writeConfig(data);
        writeStationBasics(data);
        // resize_file fails on a file that does not exist, so PARIVAL.DTA must be written before
        // it can be cut. Only the last case passes a pair number, 3, which matches the pair stored
        // here.
        writePairFile(data, {{3, {3, "ISS", "ISS"}}});
        std::filesystem::resize_file(data / c.file, c.bytes);
        RunSettings settings;
        settings.parameters = c.parameters;
        const RunResult run = runHeadless(data, settings);
        EXPECT_EQ(run.exitCode, 100) << c.file;
        EXPECT_TRUE(run.screen.contains("Runtime error 100")) << run.screen.dump();
        EXPECT_EQ(run.errors, std::string("Runtime error 100\nkiertola: ") + c.told + "\n") << c.file;
    }
}

TEST(StartUpFiles, TheStationSummaryComesBeforeTheSettingsAndEEndsTheRun) {
    TempDirectory data;
    writeConfig(data);
    writeStationBasics(data);
    // The parameters stay empty on purpose: with k, s or e as start mode the question awaited
    // below would not be asked.
    RunSettings settings;
    settings.script = "wait \"Jatkan k/e ?\"\nkey e\n";
    const RunResult run = runHeadless(data, settings);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");  // the operator's own way out: no message
    expectText(run.screen, 20, 6, "Asemapaikka: ", 14);
    // Column 33 follows directly on the label: 20 plus the 13 characters of "Asemapaikka: ".
    expectText(run.screen, 33, 6, "Helsinki", 11);
    // The length counts screen cells, not bytes: 21 cells, though ä takes two bytes in UTF-8.
    EXPECT_EQ(run.screen.text(20, 12, 21), "RADAT.SAT päivitetty ") << run.screen.dump();
    expectText(run.screen, 20, 23, "Jatkan k/e ?", 14);
}

}  // namespace
}  // namespace kiertola::testing
