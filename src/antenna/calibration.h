#pragma once
// The rotator calibration files and what the calibration allows: the readers,
// the check that a calibration can drive the rotators at all, the mappings
// between raw values and degrees, and loadCalibration for start-up.

#include <optional>
#include <string>

#include "antenna/calibration_state.h"
#include "data/file_error.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::platform {
class Files;
}

namespace kiertola::antenna {

// The first record of each file, or why it cannot be read.
data::FileResult<AzCalibration> readAzCalibration(const platform::Files& files);
data::FileResult<ElCalibration> readElCalibration(const platform::Files& files);

// Why a calibration cannot drive its rotator, naming the fields as the record
// layout does (CP437, "tietue 0, azRawPerDegree = 0.000, pitää olla yli 0"):
// raw steps per degree of 0 or less; an azimuth range that does not rise
// within 0..255, or end margins below 0 or of a quarter of the range or more;
// a highest elevation of 0 or less or above 180, elevation raw values from the
// horizon to it outside 0..255, a start elevation outside 0 .. below the
// highest; a value that is not a number.
std::optional<std::string> azCalibrationFault(const AzCalibration& az);
std::optional<std::string> elCalibrationFault(const ElCalibration& el);

// The command values allowed by a calibration without faults.
AxisLimits azimuthLimits(const AzCalibration& az);
AxisLimits elevationLimits(const ElCalibration& el);

// Degrees measured from a raw value: azimuth less 360 when above 360.
double measuredAzimuth(const AzCalibration& az, double raw);
double measuredElevation(const ElCalibration& el, double raw);
// The raw command for an azimuth target: brought into 0..360 from the start
// angle, onto the range, and two margins away from an end it comes within
// one margin of.
double azimuthRawCommand(const AzCalibration& az, double azimuthTarget);
double elevationRawCommand(const ElCalibration& el, double elevationTarget);
// A raw command as the axis takes it: rounded, halves away from zero, and
// held within the limits whatever it was.
int axisValue(double rawCommand, const AxisLimits& limits);

// Start-up, when antenna control is on: both files, ROTKALA.DTA first.
// Without a file, its stop screen naming ROTKAL.COM/SUUNTA or
// ROTKAL.COM/KORKEUS; a file shorter than a record, "Runtime error 100".
// A calibration that cannot drive its rotator is told on the message rows
// (any key goes on) and antenna control is switched off.
void loadCalibration(Tracker& tracker);

}  // namespace kiertola::antenna
