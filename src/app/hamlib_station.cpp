/*
 * Turns the station's two calibration files into the scale of a Hamlib-driven unit. Azimuth is
 * read and checked first, then elevation; the first failure ends the work with a problem text and
 * no station.
 */
#include "app/hamlib_station.h"

#include <algorithm>

#include "antenna/calibration.h"
#include "platform/cp437.h"
#include "platform/files.h"

namespace kiertola::app {

namespace {

template <typename Calibration>
HamlibStation calibrationProblem(const data::FileResult<Calibration>& file, const std::optional<std::string>& fault) {
    // Callers come here only with a read error or a fault, so a file that was read has a fault to
    // dereference.
    constexpr std::string_view kWhy = " (the unit turns axis values into directions by the station's calibration)";
    if (!file.isError()) return {std::nullopt, "the calibration cannot drive a rotator: " + platform::toUtf8(*fault), {}};
    const std::string& name = file.error().fileName;
    // A short file leaves missingFile empty, so run() adds no hint on making it.
    if (file.error().fault == data::FileFault::TooShort)
        return {std::nullopt, name + " is shorter than one record" + std::string(kWhy), {}};
    return {std::nullopt, name + " is missing" + std::string(kWhy), name};
}

}  // namespace

HamlibStation hamlibStation(const platform::Files& files) {
    constexpr double kHighestRaw = 255;
    constexpr double kElevationTravel = 180;
    const auto az = antenna::readAzCalibration(files);
    const auto azFault = az.isError() ? std::nullopt : antenna::azCalibrationFault(*az);
    if (az.isError() || azFault) return calibrationProblem(az, azFault);
    const auto el = antenna::readElCalibration(files);
    const auto elFault = el.isError() ? std::nullopt : antenna::elCalibrationFault(*el);
    if (el.isError() || elFault) return calibrationProblem(el, elFault);
    devices::hamlib::Station station;
    // Each closure holds its own copy of the calibration, because the station outlives the locals
    // az and el.
    station.scale.azimuthDegrees = [az = *az](double raw) { return antenna::measuredAzimuth(az, raw); };
    station.scale.elevationDegrees = [el = *el](double raw) { return antenna::measuredElevation(el, raw); };
    station.scale.azimuth = {az->azRawStart, az->azRawEnd};
    // If 180 degrees came out at raw 270, the upper stop would be 255.
    station.scale.elevation = {el->elRawZero,
                               std::min(kHighestRaw, antenna::elevationRawCommand(*el, kElevationTravel))};
    return {station, {}, {}};
}

}  // namespace kiertola::app
