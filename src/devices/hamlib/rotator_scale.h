#pragma once
// How the Hamlib unit turns the values strobed into its axes into directions
// and back: by the station's own calibration (ROTKALA.DTA, ROTKALE.DTA), the
// very mappings the program uses, handed over by app/; and how a direction
// is written for a controller that has its own travel (a rotator of -180 to
// 180 degrees, or one that turns 450 degrees).

#include <functional>

#include "devices/unit_lines.h"

namespace kiertola::devices::hamlib {

// Raw values (the 0..255 scale of the axes) between a rotator's end stops.
struct RawRange {
    double lowest = 0;
    double highest = 255;
};

struct RotatorScale {
    std::function<double(double raw)> azimuthDegrees;    // the program's measured azimuth
    std::function<double(double raw)> elevationDegrees;  // the program's measured elevation
    RawRange azimuth;
    RawRange elevation;
};

// Degrees.
struct Direction {
    double azimuth = 0;
    double elevation = 0;
};

// The travel a controller allows, in its own degrees.
struct Travel {
    double lowestAzimuth = 0;
    double highestAzimuth = 360;
    double lowestElevation = 0;
    double highestElevation = 90;
};

// Around the value a rotator was sent, a band of at least this many degrees
// counts as being there: a controller that reports whole degrees reaches
// every command of a finer calibration (2.6 steps a degree) too. Other
// values, those of a position ramp, keep the band of half a raw step, so a
// ramp finds the value nearest to where the rotator points.
inline constexpr double kLeastBandDegrees = 0.5;

// How far beyond the travel the unit holds a rotator to a controller's
// position may lie and still be taken: a rotator overshoots its ends a little
// and reads a degree or two past them. Farther, or not finite, it is no answer.
inline constexpr double kAnswerMarginDegrees = 5;
// A travel a rotator can have: azimuth limits within two turns of north
// either way, elevation limits from the nadir to the far horizon. A controller
// that tells another gives no answer.
inline constexpr double kFarthestAzimuthDegrees = 720;
inline constexpr double kLowestElevationDegrees = -90;
inline constexpr double kHighestElevationDegrees = 180;

bool plausibleTravel(const Travel& travel);
// The travel the unit holds the rotator to: the controller's, for an axis
// where it tells one (its lowest below its highest), and the calibration's
// where it does not (azimuth a turn from north, elevation the horizon to the
// elevation stop).
Travel heldTravel(const Travel& told, const RotatorScale& scale);
// Whether both axes are finite and within the travel, or no more than
// `margin` degrees beyond it.
bool withinTravel(const Direction& direction, const Travel& travel, double margin = 0);

// Into 0 <= degrees < 360.
double aroundCircle(double degrees);
// The angle between two directions of azimuth, 0..180.
double azimuthApart(double a, double b);

// The direction of an axis value, a value beyond the stops taken at the stop.
double degreesOfValue(const RotatorScale& scale, Axis axis, int value);
// Whether a rotator reported at `degrees` is at the value: within half a raw
// step of the value's direction (or kLeastBandDegrees, if more, for the value
// it was sent). A value beyond the stops by more than half a step is never
// reached.
bool atValue(const RotatorScale& scale, Axis axis, int value, double degrees, bool sent = false);

// The azimuth in the controller's own degrees: within its travel and, where
// more than one turn fits, the one nearest to where it points now; beyond the
// travel, the nearer end.
double controllerAzimuth(double azimuth, const Travel& travel, double pointingNow);
double controllerElevation(double elevation, const Travel& travel);

}  // namespace kiertola::devices::hamlib
