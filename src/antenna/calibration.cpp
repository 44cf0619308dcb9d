/*
 * Turns the stored azimuth and elevation calibrations into the numbers that drive the rotators. A
 * record is decoded to doubles, checked for faults, and then reduced to whole-number limits for
 * each axis. A target angle goes through the raw command functions, which may give a fraction, and
 * then through axisValue, which rounds it and holds it within those limits; the measured functions
 * go the other way, from raw value to degrees. The limits and azimuthRawCommand count on a
 * calibration that passed its fault check, so the start-up routine stores limits after both checks
 * succeed and otherwise switches antenna control off.
 */
#include "antenna/calibration.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/numbers.h"
#include "data/record_file.h"
#include "data/record_layouts.h"
#include "platform/colours.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::antenna {

namespace {

constexpr double kHighestRaw = 255;
constexpr double kHighestElevation = 180;
constexpr int kNoticeColour = platform::kLightRed;
constexpr int kReasonColour = platform::kYellow;

constexpr std::string_view kAzimuthTool = "ROTKAL.COM/SUUNTA";
constexpr std::string_view kElevationTool = "ROTKAL.COM/KORKEUS";

// The size is checked before the span is cut, since first() on a shorter buffer is undefined.
// Bytes after the first record are ignored. The error carries the file name so that the caller can
// show it.
template <typename Record>
data::FileResult<Record> readFirstRecord(const platform::Files& files, const data::RecordLayout& layout,
                                         Record (*decode)(std::span<const std::uint8_t>)) {
    const std::string name(layout.fileName);
    const auto bytes = files.read(name);
    if (!bytes) return data::FileError{data::FileFault::Missing, name};
    if (bytes->size() < layout.recordSize) return data::FileError{data::FileFault::TooShort, name};
    return decode(std::span<const std::uint8_t>(*bytes).first(layout.recordSize));
}

AzCalibration decodeAz(std::span<const std::uint8_t> record) {
    const auto field = [&](std::string_view name) {
        return data::real6Field(record, data::fieldOf(data::kAzCalibrationLayout, name));
    };
    AzCalibration az;
    az.azRawStart = field("azRawStart");
    az.azRawEnd = field("azRawEnd");
    az.azRawPerDegree = field("azRawPerDegree");
    az.azStartAngle = field("azStartAngle");
    az.azSpare = field("azSpare");
    az.azEndMargin = field("azEndMargin");
    // The span is derived here, not stored in the record, so code that changes either end must
    // recompute it.
    az.azRawSpan = az.azRawEnd - az.azRawStart;
    return az;
}

ElCalibration decodeEl(std::span<const std::uint8_t> record) {
    const auto field = [&](std::string_view name) {
        return data::real6Field(record, data::fieldOf(data::kElCalibrationLayout, name));
    };
    ElCalibration el;
    el.elStartElevation = field("elStartElevation");
    el.elMaxElevation = field("elMaxElevation");
    el.elRawZero = field("elRawZero");
    el.elRawPerDegree = field("elRawPerDegree");
    return el;
}

std::string number(double value) { return data::formatReal(value, 0, 3); }

// Converts a finished sentence once. The texts returned by the fault checks are therefore CP437
// already, and converting them again would spoil the letters outside ASCII.
std::string fault(std::string_view utf8) { return platform::toCp437(utf8); }

// Only the first record of a calibration file is read.
const std::string kRecord = "tietue 0, ";

std::string named(std::string_view field, double value) { return std::string(field) + " = " + number(value); }

// Infinities count as not a number here, as NaN does. The first such field in array order is the
// one reported.
template <std::size_t N>
std::optional<std::string> firstNotNumber(const std::pair<const char*, double> (&fields)[N]) {
    for (const auto& [name, value] : fields)
        if (!std::isfinite(value)) return std::string(name);
    return std::nullopt;
}

// The whole values within [low, high]. The file's reals are six-byte reals:
// 2.6 x 90 + 12 is 245.9999999 there, and still means 246.
AxisLimits wholeValuesWithin(double low, double high) {
    // The result can be empty, with lowest above highest: 10.2 to 10.8 gives 11 and 10. The casts
    // need bounds that fit an int, so callers check the range first.
    constexpr double kRealPrecision = 1e-6;
    return {static_cast<int>(std::ceil(low - kRealPrecision)), static_cast<int>(std::floor(high + kRealPrecision))};
}

}  // namespace

data::FileResult<AzCalibration> readAzCalibration(const platform::Files& files) {
    return readFirstRecord<AzCalibration>(files, data::kAzCalibrationLayout, decodeAz);
}

data::FileResult<ElCalibration> readElCalibration(const platform::Files& files) {
    return readFirstRecord<ElCalibration>(files, data::kElCalibrationLayout, decodeEl);
}

// With a start of 10, an end of 190 and a margin of 5 the limits are 15 and 185.
AxisLimits azimuthLimits(const AzCalibration& az) {
    return wholeValuesWithin(az.azRawStart + az.azEndMargin, az.azRawEnd - az.azEndMargin);
}

AxisLimits elevationLimits(const ElCalibration& el) {
    return wholeValuesWithin(el.elRawZero, elevationRawCommand(el, el.elMaxElevation));
}

// Faults are told as the record layout names the fields, as kiertola-data
// shows and builds them: "tietue 0, azRawPerDegree = 0.000, pitää olla yli 0".
std::optional<std::string> azCalibrationFault(const AzCalibration& az) {
    const std::pair<const char*, double> fields[] = {{"azRawStart", az.azRawStart},
                                                     {"azRawEnd", az.azRawEnd},
                                                     {"azRawPerDegree", az.azRawPerDegree},
                                                     {"azStartAngle", az.azStartAngle},
                                                     {"azEndMargin", az.azEndMargin}};
    // Comes first because an infinite azRawPerDegree would pass the test for being above 0.
    if (const auto notNumber = firstNotNumber(fields)) return fault(kRecord + *notNumber + " ei ole luku");
    if (!(az.azRawPerDegree > 0))
        return fault(kRecord + named("azRawPerDegree", az.azRawPerDegree) + ", pitää olla yli 0");
    if (!(0 <= az.azRawStart && az.azRawStart < az.azRawEnd && az.azRawEnd <= kHighestRaw))
        return fault(kRecord + "azRawStart .. azRawEnd = " + number(az.azRawStart) + " .. " + number(az.azRawEnd) +
                     ", sallittu nouseva 0 .. 255");
    // The commands near an end are set two margins from it, inside the
    // limits. The limits are whole raw values: taken only once the margins
    // leave them within 0..255, where every value is an int.
    const auto marginFault = [&] {
        return fault(kRecord + named("azEndMargin", az.azEndMargin) + ", sallittu 0 .. alle " +
                     number(az.azRawSpan / 4) + " (neljännes alueesta)");
    };
    // The strict comparison keeps start + 2 margins below end - 2 margins, so the two end
    // corrections in azimuthRawCommand cannot undo each other. With a span of 180 a margin of 45
    // is refused and 44 is taken.
    if (!(az.azEndMargin >= 0) || !(az.azRawSpan > 4 * az.azEndMargin)) return marginFault();
    const AxisLimits limits = azimuthLimits(az);
    // A narrow range can pass the margin test and still hold no whole raw value, as 10.2 to 10.8
    // with a margin of 0 does.
    if (limits.lowest > limits.highest) return marginFault();
    return std::nullopt;
}

std::optional<std::string> elCalibrationFault(const ElCalibration& el) {
    const std::pair<const char*, double> fields[] = {{"elStartElevation", el.elStartElevation},
                                                     {"elMaxElevation", el.elMaxElevation},
                                                     {"elRawZero", el.elRawZero},
                                                     {"elRawPerDegree", el.elRawPerDegree}};
    if (const auto notNumber = firstNotNumber(fields)) return fault(kRecord + *notNumber + " ei ole luku");
    if (!(el.elRawPerDegree > 0))
        return fault(kRecord + named("elRawPerDegree", el.elRawPerDegree) + ", pitää olla yli 0");
    if (!(el.elMaxElevation > 0 && el.elMaxElevation <= kHighestElevation))
        return fault(kRecord + named("elMaxElevation", el.elMaxElevation) + ", sallittu yli 0 .. 180");
    // The antennas are driven from the start elevation up to the highest
    // elevation the calibration commands: a start at or above it would
    // never drive them, one below the horizon is no elevation they take.
    if (!(el.elStartElevation >= 0 && el.elStartElevation < el.elMaxElevation))
        return fault(kRecord + named("elStartElevation", el.elStartElevation) + ", sallittu 0 .. alle " +
                     number(el.elMaxElevation) + " (elMaxElevation)");
    // The slope is positive by now, so the raw value rises with elevation, and checking the
    // horizon and this top value covers everything between them.
    const double top = elevationRawCommand(el, el.elMaxElevation);
    const auto rangeFault = [&] {
        return fault(kRecord + "elRawZero .. elMaxElevation = " + number(el.elRawZero) + " .. " + number(top) +
                     ", sallittu 0 .. 255");
    };
    if (!(0 <= el.elRawZero && top <= kHighestRaw)) return rangeFault();
    // Reached once both ends lie within 0..255, which makes the int casts behind the limits valid.
    if (const AxisLimits limits = elevationLimits(el); limits.lowest > limits.highest) return rangeFault();
    return std::nullopt;
}

// One turn at most is taken off, and exactly 360 stays 360. With a start angle of 180, a raw start
// of 10 and 0.5 steps per degree, raw 110 gives 180 + 200 = 380, shown as 20.
double measuredAzimuth(const AzCalibration& az, double raw) {
    const double azimuth = az.azStartAngle + (raw - az.azRawStart) / az.azRawPerDegree;
    return azimuth > 360 ? azimuth - 360 : azimuth;
}

double measuredElevation(const ElCalibration& el, double raw) { return (raw - el.elRawZero) / el.elRawPerDegree; }

// Example with start angle 180, raw range 10..190, 0.5 steps per degree and margin 5. Target 90
// gives x = 270 and raw 145. Target 178 gives x = 358 and raw 189, within a margin of the end, so
// 180 is commanded. Target 182 gives x = 2 and raw 11, so 20 is commanded.
double azimuthRawCommand(const AzCalibration& az, double azimuthTarget) {
    // Into 0 <= x < 360 from the start angle; fmod rather than adding turns
    // one by one, which would never end for a huge negative correction.
    double x = std::fmod(azimuthTarget - az.azStartAngle, 360.0);
    if (x < 0) x += 360;
    // A tiny negative x plus 360 can round to exactly 360; taking the fraction of the turn brings
    // that back to 0.
    x = 360 * data::fractionPart(x / 360);
    double raw = az.azRawPerDegree * x + az.azRawStart;
    if (raw > az.azRawEnd) raw -= az.azRawSpan;
    if (raw < az.azRawStart) raw += az.azRawSpan;
    if (raw >= az.azRawEnd - az.azEndMargin) raw = az.azRawEnd - 2 * az.azEndMargin;
    if (raw <= az.azRawStart + az.azEndMargin) raw = az.azRawStart + 2 * az.azEndMargin;
    return raw;
}

// No limits are applied here, so a target above elMaxElevation gives a raw value above the top
// limit until axisValue holds it.
double elevationRawCommand(const ElCalibration& el, double elevationTarget) {
    return el.elRawPerDegree * elevationTarget + el.elRawZero;
}

// Both comparisons come before the cast, because converting a NaN or a double too large for int is
// undefined. With limits 15..185, 100.5 gives 101 and 300 gives 185. The limits must not be empty,
// as std::clamp requires lowest <= highest.
int axisValue(double rawCommand, const AxisLimits& limits) {
    if (!(rawCommand >= limits.lowest)) return limits.lowest;  // a NaN too
    if (rawCommand > limits.highest) return limits.highest;
    return std::clamp(static_cast<int>(data::roundHalfAway(rawCommand)), limits.lowest, limits.highest);
}

namespace {

// Must not return: loadCalibration dereferences the result straight after calling it. A fault
// other than a missing file ends as a disk read error.
[[noreturn]] void stopMissingCalibration(Tracker& tracker, const data::FileError& error, std::string_view tool) {
    if (error.fault == data::FileFault::Missing) screen::stopMissingFile(tracker, error.fileName, tool);
    runtimeError(tracker, platform::kDiskReadError, error.fileName);
}

// Told on the message rows; the operator goes on with any key.
void showUnusableCalibration(Tracker& tracker, std::string_view fileName, const std::string& reason,
                             std::string_view tool) {
    auto& video = tracker.pc.video;
    const screen::MessageRows& rows = tracker.messageRows;
    screen::clearRowA(tracker);
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
    video.gotoXY(1, rows.rowA);
    video.setTextColor(kNoticeColour);
    video.write('\a');
    video.write(platform::toCp437("Tiedoston " + std::string(fileName) + " kalibrointi on kelvoton, antenneja ei ohjata !"));
    video.gotoXY(1, rows.rowB);
    video.setTextColor(kReasonColour);
    // A value of 39 digits stays on its row.
    video.write(screen::withinRow(1, reason));
    video.gotoXY(1, rows.rowC);
    video.write(platform::toCp437("Käytä ohjelmaa " + std::string(tool) + ". Jatkuu, kun painat näppäintä."));
    video.gotoXY(79, 24);
    // The rows stay up until a key is read, and are then cleared so that the notice does not
    // linger.
    screen::readAnswerKey(tracker);
    screen::clearRowA(tracker);
    screen::clearRowB(tracker);
    screen::clearRowC(tracker);
}

}  // namespace

// Both files are read before either is judged, so a missing elevation file stops the program even
// when the azimuth calibration is faulty too.
void loadCalibration(Tracker& tracker) {
    const auto az = readAzCalibration(tracker.pc.files);
    if (az.isError()) stopMissingCalibration(tracker, az.error(), kAzimuthTool);
    const auto el = readElCalibration(tracker.pc.files);
    if (el.isError()) stopMissingCalibration(tracker, el.error(), kElevationTool);
    RotatorCalibration& calibration = tracker.calibration;
    // The values are stored before the checks, so a faulty calibration remains in the tracker;
    // what marks it unusable is antennaControl being off, with the limits left as they were.
    calibration.az = *az;
    calibration.el = *el;
    tracker.rotators.controlStartEl = el->elStartElevation;
    // One notice at most is shown: when both calibrations are faulty, the elevation fault is not
    // told until the azimuth one has been put right.
    if (const auto azFault = azCalibrationFault(*az)) {
        showUnusableCalibration(tracker, data::kAzCalibrationLayout.fileName, *azFault, kAzimuthTool);
    } else if (const auto elFault = elCalibrationFault(*el)) {
        showUnusableCalibration(tracker, data::kElCalibrationLayout.fileName, *elFault, kElevationTool);
    } else {
        calibration.azLimits = azimuthLimits(*az);
        calibration.elLimits = elevationLimits(*el);
        return;
    }
    // Reached after either notice; the good path has returned above with antennaControl untouched.
    tracker.antenna.antennaControl = false;
}

}  // namespace kiertola::antenna
