#pragma once
// The rotator calibration files ROTKALA.DTA and ROTKALE.DTA as the
// calibration tool writes them, field by field through the record layouts.

#include "antenna/calibration_state.h"
#include "support/fixtures.h"

namespace kiertola::testing {

// The demo station's rotators: azimuth raw 10 at 180 degrees, 240 steps for a
// clockwise turn through north to raw 250, margin 2; elevation raw 12 at the
// horizon and 2.6 a degree, driven from 5 degrees up to 90.
antenna::AzCalibration demoAzCalibration();
antenna::ElCalibration demoElCalibration();

void writeAzCalibration(const TempDirectory& directory, const antenna::AzCalibration& az = demoAzCalibration());
void writeElCalibration(const TempDirectory& directory, const antenna::ElCalibration& el = demoElCalibration());
inline void writeCalibrationFiles(const TempDirectory& directory) {
    writeAzCalibration(directory);
    writeElCalibration(directory);
}

}  // namespace kiertola::testing
