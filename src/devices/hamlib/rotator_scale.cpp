/*
 * Converts between raw axis values, the calibration's degrees and a controller's own degrees, and
 * judges what a controller tells. A told travel is checked by plausibleTravel and completed by
 * heldTravel, and positions are then held against it with withinTravel. On the way out,
 * degreesOfValue gives a direction, which controllerAzimuth and controllerElevation fit into the
 * travel. Nothing here keeps state.
 */
#include "devices/hamlib/rotator_scale.h"

#include <algorithm>
#include <cmath>

namespace kiertola::devices::hamlib {

namespace {

constexpr double kHalfStep = 0.5;

const RawRange& rangeOf(const RotatorScale& scale, Axis axis) {
    return axis == Axis::Azimuth ? scale.azimuth : scale.elevation;
}

double rawDegrees(const RotatorScale& scale, Axis axis, double raw) {
    return axis == Axis::Azimuth ? scale.azimuthDegrees(raw) : scale.elevationDegrees(raw);
}

double apart(Axis axis, double a, double b) { return axis == Axis::Azimuth ? azimuthApart(a, b) : std::abs(a - b); }

}  // namespace

// The order of the limits is not looked at: a lowest above its highest passes, and heldTravel then
// takes that axis as not told.
bool plausibleTravel(const Travel& travel) {
    const auto azimuth = [](double limit) { return std::abs(limit) <= kFarthestAzimuthDegrees; };
    const auto elevation = [](double limit) {
        return limit >= kLowestElevationDegrees && limit <= kHighestElevationDegrees;
    };
    // A limit that is not a number fails every comparison.
    return azimuth(travel.lowestAzimuth) && azimuth(travel.highestAzimuth) && elevation(travel.lowestElevation) &&
           elevation(travel.highestElevation);
}

Travel heldTravel(const Travel& told, const RotatorScale& scale) {
    Travel held = told;
    // Negated so that equal limits, 0 and 0 say, also count as no travel told.
    if (!(told.lowestAzimuth < told.highestAzimuth)) {
        held.lowestAzimuth = 0;
        held.highestAzimuth = 360;
    }
    if (!(told.lowestElevation < told.highestElevation)) {
        held.lowestElevation = rawDegrees(scale, Axis::Elevation, scale.elevation.lowest);
        held.highestElevation = rawDegrees(scale, Axis::Elevation, scale.elevation.highest);
    }
    return held;
}

bool withinTravel(const Direction& direction, const Travel& travel, double margin) {
    const auto within = [margin](double degrees, double lowest, double highest) {
        return degrees >= lowest - margin && degrees <= highest + margin;  // false for a NaN
    };
    return within(direction.azimuth, travel.lowestAzimuth, travel.highestAzimuth) &&
           within(direction.elevation, travel.lowestElevation, travel.highestElevation);
}

double aroundCircle(double degrees) {
    // fmod keeps the sign of its first argument: -450 gives -90, which becomes 270 below.
    const double turned = std::fmod(degrees, 360.0);
    return turned < 0 ? turned + 360.0 : turned;
}

double azimuthApart(double a, double b) {
    const double difference = aroundCircle(a - b);
    return std::min(difference, 360.0 - difference);
}

double degreesOfValue(const RotatorScale& scale, Axis axis, int value) {
    const RawRange& range = rangeOf(scale, axis);
    return rawDegrees(scale, axis, std::clamp(static_cast<double>(value), range.lowest, range.highest));
}

bool atValue(const RotatorScale& scale, Axis axis, int value, double degrees, bool sent) {
    const RawRange& range = rangeOf(scale, axis);
    // The stops need not be whole numbers: with the highest at 254.6, 255 still counts and 256
    // does not.
    if (value < range.lowest - kHalfStep || value > range.highest + kHalfStep) return false;
    const double there = rawDegrees(scale, axis, value);
    const double halfStep = apart(axis, there, rawDegrees(scale, axis, value + kHalfStep));
    // At 2.6 steps a degree half a step is about 0.19 degrees, so a report 0.4 off passes only for
    // the value sent.
    return apart(axis, degrees, there) <= (sent ? std::max(halfStep, kLeastBandDegrees) : halfStep);
}

double controllerAzimuth(double azimuth, const Travel& travel, double pointingNow) {
    const double low = travel.lowestAzimuth;
    const double high = travel.highestAzimuth;
    if (!(high > low)) return aroundCircle(azimuth);  // a controller that says nothing sensible of its travel
    // The first turn of the azimuth at or above the travel's start, and every
    // later one within it.
    double candidate = low + aroundCircle(azimuth - low);
    // No turn fits. With a travel of 0 to 300, 320 lies 20 past the end and 40 before the start,
    // so it becomes 300; 340 becomes 0.
    if (candidate > high) {
        const double pastEnd = candidate - high;
        const double beforeStart = low + 360.0 - candidate;
        return pastEnd < beforeStart ? high : low;
    }
    double best = candidate;
    constexpr int kMostTurns = static_cast<int>(2 * kFarthestAzimuthDegrees / 360.0);  // no rotator turns further
    // With a travel of 0 to 450, azimuth 30 can be 30 or 390; a rotator at 400 is given 390, which
    // spares it a turn back.
    for (int turn = 1; turn <= kMostTurns && (candidate += 360.0) <= high; ++turn)
        if (std::abs(candidate - pointingNow) < std::abs(best - pointingNow)) best = candidate;
    return best;
}

double controllerElevation(double elevation, const Travel& travel) {
    // std::clamp needs its lower bound first, and the limits may have been told in reverse.
    const double low = std::min(travel.lowestElevation, travel.highestElevation);
    return std::clamp(elevation, low, std::max(travel.lowestElevation, travel.highestElevation));
}

}  // namespace kiertola::devices::hamlib
