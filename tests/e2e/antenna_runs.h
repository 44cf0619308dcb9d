#pragma once
// Runs of a pass followed with antenna control: the station with its rotator
// calibration, the device panel's state lines, and how close directions are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "e2e/tracking_runs.h"
#include "support/calibration_files.h"

namespace kiertola::testing {

// AO-7 passes from Helsinki at 13.29 UTC (41 degrees high) in the south;
// this station's azimuth rotator has its end stop in the north.
inline antenna::AzCalibration northStop() {
    antenna::AzCalibration az = demoAzCalibration();
    az.azStartAngle = 0;
    return az;
}
constexpr double kRawPerDegreeAz = 0.6666667;
constexpr double kRawPerDegreeEl = 2.6;

struct AntennaData : TrackingData {
    explicit AntennaData(const ConfigValues& config = {}) : TrackingData(amateurSatellites2026(), config) {
        writeAzCalibration(directory, northStop());
        writeElCalibration(directory);
    }
};

inline std::map<std::string, std::string> readDevices(const TempDirectory& directory, const std::string& name) {
    std::map<std::string, std::string> values;
    std::ifstream in(directory / name);
    for (std::string line; std::getline(in, line);) {
        const auto space = line.find(' ');
        values[line.substr(0, space)] = line.substr(space + 1);
    }
    return values;
}

// A sample of a run: the screen and the devices' state lines, numbered.
inline std::string sampleLines(const TempDirectory& out, int index) {
    return dumpLine(out, "screen" + std::to_string(index) + ".txt") + "devices " +
           (out / ("devices" + std::to_string(index) + ".txt")).string() + "\n";
}

// The text at its place as the dump shows it, blanks included.
inline ::testing::AssertionResult shows(const DumpedScreen& screen, int column, int row, const std::string& utf8) {
    const std::string shown = screen.text(column, row, static_cast<int>(platform::toCp437(utf8).size()));
    if (shown == utf8) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << shown << "\" at (" << column << "," << row << ") is not \"" << utf8
                                         << "\"\n" << screen.all();
}

inline double angleBetween(double a, double b) {
    const double difference = std::fmod(std::abs(a - b), 360.0);
    return std::min(difference, 360 - difference);
}

}  // namespace kiertola::testing
