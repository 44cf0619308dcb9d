#pragma once
// The rotator calibration of the station, as the calibration files hold it
// (ROTKALA.DTA for azimuth, ROTKALE.DTA for elevation), and the command
// values it allows. Raw values are DAC settings on the 0..255 scale.

namespace kiertola::antenna {

struct AzCalibration {
    double azRawStart = 0;      // raw value at the start of the azimuth range
    double azRawEnd = 0;        // raw value at its end
    double azRawPerDegree = 0;  // raw steps per degree of azimuth
    double azStartAngle = 0;    // degrees at which the rotator reads azRawStart
    double azSpare = 0;         // not used
    double azEndMargin = 0;     // raw steps kept clear of either end
    double azRawSpan = 0;       // azRawEnd - azRawStart
};

struct ElCalibration {
    double elStartElevation = 0;  // satellite elevation, degrees, from which the antennas are driven
    double elMaxElevation = 0;    // highest elevation, degrees, ever commanded
    double elRawZero = 0;         // raw value at 0 degrees
    double elRawPerDegree = 0;    // raw steps per degree of elevation
};

// The whole command values an axis may be given: its calibrated range, for
// azimuth less its end margins. Every command is held within them.
struct AxisLimits {
    int lowest = 0;
    int highest = 0;
};

struct RotatorCalibration {
    AzCalibration az;
    ElCalibration el;
    AxisLimits azLimits;
    AxisLimits elLimits;
};

}  // namespace kiertola::antenna
