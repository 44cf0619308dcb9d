#pragma once
// Runs of the whole program into the tracking cycle: the real amateur
// satellites of November 2026, Helsinki as the station (taken without
// asking), a small map, and scripts that get through the start to the
// satellite choice. Screens met on the way are dumped into files the test
// reads afterwards.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/config_fixture.h"
#include "support/data_files.h"
#include "support/frequency_files.h"
#include "support/headless_run.h"
#include "support/pass_fixture.h"

namespace kiertola::testing {

struct TrackingData {
    explicit TrackingData(const std::vector<StoredElements>& satellites = amateurSatellites2026(),
                          const ConfigValues& config = {}) {
        writeConfig(directory, config);
        writeElementFile(directory, satellites);
        writeStationFile(directory, {{"Helsinki", 60.17, 24.94, 20}});
        writeModeFile(directory, true);
        directory.write("KARPISTE.DTA", smallMap());
        writeFrequencyList(directory, {});  // no satellite listed: no frequencies, no notice
    }
    TempDirectory directory;
};

// Start mode "s": no dialogues; F2 leaves the rotators alone.
inline constexpr const char* kToChoice = "wait \"POISSA\"\nkey F2\n";
// Before the map: no alternation, then the satellite's list number.
inline std::string chooseOne(int number) {
    return "wait \"vuorottelu\"\nkey e\nwait \"Valitaan\"\ntype " + std::to_string(number) + "\n";
}
inline std::string choosePair(int first, int second) {
    return "wait \"vuorottelu\"\nkey k\nwait \"Valitaan 1.\"\ntype " + std::to_string(first) +
           "\nwait \"Valitaan 2.\"\ntype " + std::to_string(second) + "\n";
}
// Without a start mode: the station summary, the start dialogue with test
// mode and its step, the tuning notes and the rotator dialogue.
inline std::string toChoiceInTestMode(int stepSeconds) {
    return "wait \"Jatkan k/e ?\"\nkey k\nwait \"Ohjelman testaus k/e ?\"\nkey k\nwait \"sekuntia ?\"\ntype " +
           std::to_string(stepSeconds) + "\nwait \"PC-ohjaus\"\nkey Enter\nwait \"POISSA\"\nkey F2\n";
}

// The rows of a dump file, as UTF-8.
struct DumpedScreen {
    std::vector<std::string> rows;  // 25
    // `length` characters from the column (1-based), counted in characters.
    std::string text(int column, int row, int length) const {
        const std::string line = platform::toCp437(rows.at(static_cast<std::size_t>(row - 1)));
        const std::string padded = line + std::string(80, ' ');
        return platform::toUtf8(padded.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length)));
    }
    std::string all() const {
        std::string out;
        for (std::size_t i = 0; i < rows.size(); ++i) out += std::to_string(i + 1) + "|" + rows[i] + "\n";
        return out;
    }
};

inline DumpedScreen readDump(const TempDirectory& directory, const std::string& name) {
    DumpedScreen screen;
    std::ifstream in(directory / name);
    for (std::string line; std::getline(in, line);) screen.rows.push_back(line);
    screen.rows.resize(25);
    return screen;
}

inline std::string dumpLine(const TempDirectory& directory, const std::string& name) {
    return "dump " + (directory / name).string() + "\n";
}

// The minutes of the day of an "hhmm" text.
inline int minutesOf(const std::string& hhmm) { return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(2, 2)); }

}  // namespace kiertola::testing
