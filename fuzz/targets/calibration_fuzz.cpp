// The rotator calibration files ROTKALA.DTA and ROTKALE.DTA (the input's
// first byte says how many of the bytes after it are the azimuth file, the
// rest is the elevation file): the loader of start-up, and for every
// calibration that can drive its rotator, commands held within its limits
// whatever the target, readings back in degrees that are numbers, and a
// start elevation within the elevations it commands.

#include <cmath>
#include <limits>

#include "antenna/calibration.h"
#include "data/numbers.h"
#include "data/record_layouts.h"
#include "support/fuzz_station.h"

using namespace kiertola;

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kTargets[] = {-1e300, -720, -360, -0.5, 0, 0.49, 1, 45.5, 89.9, 90, 179.5, 180, 270, 359.99,
                               360, 360.5, 725, 1e300, kNotANumber};

// One axis: its fault check, its limits, its commands and its readings.
template <typename Calibration>
struct Axis {
    std::optional<std::string> (*fault)(const Calibration&);
    antenna::AxisLimits (*limits)(const Calibration&);
    double (*rawCommand)(const Calibration&, double);
    double (*measured)(const Calibration&, double);
};

template <typename Calibration>
void checkAxis(const Calibration& calibration, const Axis<Calibration>& axis) {
    if (axis.fault(calibration)) return;
    const antenna::AxisLimits limits = axis.limits(calibration);
    FUZZ_EXPECT(limits.lowest >= 0 && limits.highest <= 255 && limits.lowest <= limits.highest);
    for (const double target : kTargets) {
        const int value = antenna::axisValue(axis.rawCommand(calibration, target), limits);
        FUZZ_EXPECT(value >= limits.lowest && value <= limits.highest);
    }
    for (int raw = 0; raw <= 255; ++raw) FUZZ_EXPECT(std::isfinite(axis.measured(calibration, raw)));
}

constexpr Axis<antenna::AzCalibration> kAzimuth{antenna::azCalibrationFault, antenna::azimuthLimits,
                                                antenna::azimuthRawCommand, antenna::measuredAzimuth};
constexpr Axis<antenna::ElCalibration> kElevation{antenna::elCalibrationFault, antenna::elevationLimits,
                                                  antenna::elevationRawCommand, antenna::measuredElevation};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto files = fuzzing::bytesOf(data + 1, size - 1);
    const std::size_t azimuthSize = std::min<std::size_t>(data[0], files.size());
    fuzzing::putFile(data::kAzCalibrationLayout.fileName, files.first(azimuthSize));
    fuzzing::putFile(data::kElCalibrationLayout.fileName, files.subspan(azimuthSize));
    // Any key goes on after a notice.
    fuzzing::FuzzStation station("key Enter\nkey Enter\n");
    station.run([](Tracker& t) {
        const auto az = antenna::readAzCalibration(t.pc.files);
        if (!az.isError()) checkAxis(*az, kAzimuth);
        const auto el = antenna::readElCalibration(t.pc.files);
        if (!el.isError()) checkAxis(*el, kElevation);
        // The antennas of a calibration that drives them are driven from a
        // start elevation they can reach, shown in its three columns of
        // "Ohjaus, kun korkeus > ".
        if (!el.isError() && !antenna::elCalibrationFault(*el)) {
            FUZZ_EXPECT(el->elStartElevation >= 0 && el->elStartElevation < el->elMaxElevation);
            FUZZ_EXPECT(data::formatReal(el->elStartElevation, 3, 0).size() == 3);
        }
        antenna::loadCalibration(t);
    });
    return 0;
}
