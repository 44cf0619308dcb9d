/*
 * Converts azimuth and elevation between degrees and raw potentiometer readings, using one set of
 * calibration values. The conversions divide by the slopes and clamp without checks, so they rely
 * on values for which fault() returns nothing. Raw to degrees is purely linear, while degrees to
 * raw stays within the end stops.
 */
#include "devices/sim/rotator_calibration.h"

#include <algorithm>
#include <cmath>

namespace kiertola::devices::sim {

namespace {

constexpr double kHighestRaw = 255;
constexpr double kElevationTravel = 180;  // degrees from stop to stop

// fmod keeps the sign of its argument, so a negative remainder gets a turn added: -90 becomes 270.
double wrapped(double degrees) {
    const double turned = std::fmod(degrees, 360.0);
    return turned < 0 ? turned + 360.0 : turned;
}

}  // namespace

std::optional<std::string> RotatorCalibration::fault() const {
    for (const double value : {azRawStart, azRawEnd, azRawPerDegree, azStartAngle, elRawZero, elRawPerDegree})
        if (!std::isfinite(value)) return "a value is not a number";
    if (!(azRawPerDegree > 0) || !(elRawPerDegree > 0)) return "raw steps per degree must be above 0";
    if (!(0 <= azRawStart && azRawStart < azRawEnd && azRawEnd <= kHighestRaw))
        return "the azimuth range must rise within 0..255";
    if (!(0 <= elRawZero && elRawZero <= kHighestRaw)) return "the elevation zero must lie within 0..255";
    return std::nullopt;
}

double RotatorCalibration::azimuthDegrees(double raw) const {
    return wrapped(azStartAngle + (raw - azRawStart) / azRawPerDegree);
}

double RotatorCalibration::elevationDegrees(double raw) const { return (raw - elRawZero) / elRawPerDegree; }

double RotatorCalibration::azimuthRaw(double degrees) const {
    const double raw = azRawStart + azRawPerDegree * wrapped(degrees - azStartAngle);
    if (raw <= azRawEnd) return raw;
    // Beyond the end of a range shorter than a turn: the nearer end stop.
    const double pastEnd = raw - azRawEnd;
    // The start stop comes round again one turn above azRawStart. With azRawEnd 200 and the other
    // defaults, raw 220 is 20 past the end and 30 before the start, so the end is chosen.
    const double beforeStart = azRawStart + azRawPerDegree * 360.0 - raw;
    return pastEnd < beforeStart ? azRawEnd : azRawStart;
}

double RotatorCalibration::elevationRaw(double degrees) const {
    return std::clamp(elRawZero + elRawPerDegree * degrees, elRawZero, elevationHighStop());
}

double RotatorCalibration::elevationHighStop() const {
    return std::min(kHighestRaw, elRawZero + elRawPerDegree * kElevationTravel);
}

}  // namespace kiertola::devices::sim
