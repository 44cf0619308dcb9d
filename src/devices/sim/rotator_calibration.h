#pragma once
// How the simulated unit's rotators really are: where each potentiometer
// reads what, in the terms of the station's calibration files. By default the
// files of the data directory describe them truly; a different truth makes
// the antennas point where a wrongly calibrated station would.

#include <optional>
#include <string>

namespace kiertola::devices::sim {

struct RotatorCalibration {
    // Azimuth: raw azRawStart at azStartAngle, rising by azRawPerDegree
    // clockwise to azRawEnd; the end stops are at the two ends.
    double azRawStart = 10;
    double azRawEnd = 250;
    double azRawPerDegree = 240.0 / 360.0;
    double azStartAngle = 180;
    // Elevation: raw elRawZero at the horizon, rising by elRawPerDegree;
    // the end stops are at 0 and 180 degrees.
    double elRawZero = 12;
    double elRawPerDegree = 2.6;

    // Why these cannot describe a rotator on the 0..255 scale, if they cannot.
    std::optional<std::string> fault() const;

    double azimuthDegrees(double raw) const;  // 0 <= result < 360
    double elevationDegrees(double raw) const;
    double azimuthRaw(double degrees) const;  // within the range, the nearer end for a gap
    double elevationRaw(double degrees) const;
    double elevationHighStop() const;
};

}  // namespace kiertola::devices::sim
