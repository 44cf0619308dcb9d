#pragma once
// Helpers of the start-up runs: the whole program through the headless
// frontend on a data directory holding a configuration file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/config_fixture.h"
#include "support/data_files.h"
#include "support/headless_run.h"

namespace kiertola::testing {

// The station summary asks whether to go on unless the start mode is k, s or e.
inline constexpr const char* kAnswerStation = "wait \"Jatkan k/e ?\"\nkey k\n";

inline RunResult runStartUp(const std::vector<std::string>& parameters, const std::string& script,
                            const ConfigValues& config = {}, bool vga = true) {
    TempDirectory data;
    writeConfig(data, config);
    writeStationBasics(data);
    RunSettings settings;
    settings.parameters = parameters;
    settings.script = script;
    settings.vga = vga;
    return runHeadless(data, settings);
}

// The text at its place, every character of it in the colour.
inline void expectText(const ScreenCapture& screen, int column, int row, const std::string& utf8, int colour) {
    const int length = static_cast<int>(platform::toCp437(utf8).size());
    EXPECT_EQ(screen.text(column, row, length), utf8) << "at (" << column << "," << row << ")\n" << screen.dump();
    for (int c = column; c < column + length; ++c)
        EXPECT_EQ(screen.cell(c, row).foreground, colour) << "colour at (" << c << "," << row << ") of " << utf8;
}

// Blank from the column to the end of the row.
inline void expectBlankFrom(const ScreenCapture& screen, int column, int row) {
    EXPECT_EQ(screen.text(column, row, 81 - column), std::string(static_cast<std::size_t>(81 - column), ' '))
        << "row " << row << "\n" << screen.dump();
}

// After the start the screen is cleared for the choice of the first
// satellite: the element file's list (the ISS of writeStationBasics) and the
// question whether two satellites alternate.
inline void expectFirstSatelliteChoice(const ScreenCapture& screen) {
    EXPECT_EQ(screen.row(3), "Tiedostossa \"RADAT.SAT\" on seuraavien satelliittien ratatiedot:") << screen.dump();
    EXPECT_EQ(screen.row(5), "           ISS *  1");
    expectText(screen, 1, 7, "Kahden satelliitin vuorottelu seurannassa k/e ? ", 14);
    expectText(screen, 1, 9, "Pulssiohjauksessa Rx-alkuviritys  435.1500 MHz", 12);
    for (const int row : {1, 2, 4, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})
        EXPECT_EQ(screen.row(row), "") << "row " << row << "\n" << screen.dump();
}

}  // namespace kiertola::testing
