/*
 * Turns register writes and operator changes into the motion of two rotators and into counted
 * tuning pulses, with positions worked out from the clock on demand and not by a timer. A control
 * write may latch the data register into the selected axis; a status read then compares that
 * axis's position with its latch. Whatever changes a switch, speed, calibration or latch calls
 * advance() first, so that elapsed time is settled under the old conditions. Panel readings
 * compute the present position without storing it, and text commands end in the same setters the
 * operator's switches use.
 */
#include "devices/sim/interface_unit.h"

#include <cmath>

#include "devices/panel_words.h"
#include "devices/state_lines.h"

namespace kiertola::devices::sim {

namespace {

constexpr double kLongestSeconds = 1e6;

Rotator azimuthRotator(const RotatorCalibration& truth, double seconds) {
    return Rotator(truth.azRawStart, truth.azRawEnd, truth.azRawPerDegree * 360.0 / seconds, truth.azimuthRaw(0));
}

Rotator elevationRotator(const RotatorCalibration& truth, double seconds) {
    return Rotator(truth.elRawZero, truth.elevationHighStop(), truth.elRawPerDegree * 90.0 / seconds,
                   truth.elevationRaw(0));
}

}  // namespace

// truth_ is declared before rotators_, so the rotators are built from the checked calibration. The
// first advance() gives them a starting time; a rotator without one does not move.
InterfaceUnit::InterfaceUnit(MillisecondClock clock, const RotatorCalibration& truth)
    : clock_(std::move(clock)), truth_(truth.fault() ? RotatorCalibration{} : truth),
      rotators_{azimuthRotator(truth_, kAzimuthFullTurnSeconds),
                elevationRotator(truth_, kElevationQuarterTurnSeconds)} {
    advance();
}

void InterfaceUnit::advance() {
    const std::int64_t now = clock_ ? clock_() : 0;
    for (const Axis axis : {Axis::Azimuth, Axis::Elevation}) rotators_[index(axis)].advanceTo(now, driven(axis));
}

// Converts seconds per turn into the rotator's raw steps per second: at 0.5 raw per degree, an
// azimuth turn in 60 s is 0.5 * 360 / 60 = 3. Zero seconds means stuck, which becomes speed 0
// instead of a division by zero.
double InterfaceUnit::rawPerSecond(Axis axis, double seconds) const {
    if (seconds <= 0) return 0;
    return axis == Axis::Azimuth ? truth_.azRawPerDegree * 360.0 / seconds : truth_.elRawPerDegree * 90.0 / seconds;
}

void InterfaceUnit::setManual(Axis axis, bool manual) {
    // Time up to now counts under the old switch. Without this, ten seconds in manual with no
    // status read between would become motor travel once the axis went back to automatic.
    advance();
    manual_[index(axis)] = manual;
}

void InterfaceUnit::setReady(bool ready) {
    advance();
    ready_ = ready;
}

void InterfaceUnit::setSpeed(Axis axis, double seconds) {
    advance();
    speedSeconds_[index(axis)] = seconds;
    rotators_[index(axis)].setSpeed(rawPerSecond(axis, seconds));
}

// The latch is untouched, so a driven axis sets off from the new place towards its latched value.
void InterfaceUnit::placeAt(Axis axis, double degrees) {
    advance();
    rotators_[index(axis)].place(axis == Axis::Azimuth ? truth_.azimuthRaw(degrees) : truth_.elevationRaw(degrees));
}

void InterfaceUnit::setCalibration(const RotatorCalibration& truth) {
    advance();
    // Both angles are read before truth_ changes, because the same raw value can mean another
    // angle under the new calibration.
    const double azimuth = degrees(Axis::Azimuth);
    const double elevation = degrees(Axis::Elevation);
    truth_ = truth;
    Rotator& az = rotators_[index(Axis::Azimuth)];
    Rotator& el = rotators_[index(Axis::Elevation)];
    // The stops come before place(), which clamps to them; the old stops could cut a valid new
    // position short.
    az.setStops(truth.azRawStart, truth.azRawEnd);
    el.setStops(truth.elRawZero, truth.elevationHighStop());
    az.place(truth.azimuthRaw(azimuth));
    el.place(truth.elevationRaw(elevation));
    // Speeds are remembered in seconds per turn, so the raw steps per second must be worked out
    // again for the new scale.
    for (const Axis axis : {Axis::Azimuth, Axis::Elevation})
        rotators_[index(axis)].setSpeed(rawPerSecond(axis, speedSeconds_[index(axis)]));
}

double InterfaceUnit::rawPosition(Axis axis) const {
    const std::int64_t now = clock_ ? clock_() : 0;
    return rotators_[index(axis)].positionAt(now, driven(axis));
}

double InterfaceUnit::degrees(Axis axis) const {
    const double raw = rawPosition(axis);
    return axis == Axis::Azimuth ? truth_.azimuthDegrees(raw) : truth_.elevationDegrees(raw);
}

int InterfaceUnit::latchedValue(Axis axis) const { return rotators_[index(axis)].latched().value_or(-1); }

Axis InterfaceUnit::selectedAxis() const { return selectedAxisOf(controlRegister()); }

std::uint8_t InterfaceUnit::status() {
    // The comparator looks at the stored position, so without this step a polling program could
    // miss the arrival.
    advance();
    const std::size_t selected = index(selectedAxis());
    std::uint8_t lines = 0;
    if (rotators_[selected].atLatchedValue()) lines |= kComparatorLine;
    if (manual_[selected]) lines |= kManualLine;
    if (ready_) lines |= kReadyLine;
    return lines;
}

// The pulse is counted even when no listener is set. The listener is not owned and must outlive
// its use here.
void InterfaceUnit::countPulse(TuningDirection direction) {
    (direction == TuningDirection::Up ? pulsesUp_ : pulsesDown_) += 1;
    if (listener_) listener_->tuningPulse(direction);
}

void InterfaceUnit::controlWritten(std::uint8_t value) {
    advance();
    // controlRegister() already holds the new value here, so the previous one is kept separately
    // to find the edges.
    const std::uint8_t before = lastControl_;
    lastControl_ = value;
    // The axis that is selected as the strobe ends takes the data lines.
    if (strobeEnds(before, value)) rotators_[index(selectedAxis())].latch(dataRegister());
    const TuningPulses pulses = tuningPulsesBegun(before, value);
    if (pulses.up) countPulse(TuningDirection::Up);
    if (pulses.down) countPulse(TuningDirection::Down);
}

void InterfaceUnit::appendState(std::vector<std::string>& lines, std::string_view) const {
    lines.push_back(nameValue("az_degrees", fixedText(degrees(Axis::Azimuth), 2)));
    lines.push_back(nameValue("el_degrees", fixedText(degrees(Axis::Elevation), 2)));
    lines.push_back(nameValue("az_value", std::to_string(latchedValue(Axis::Azimuth))));
    lines.push_back(nameValue("el_value", std::to_string(latchedValue(Axis::Elevation))));
    lines.push_back(nameValue("az_raw", fixedText(rawPosition(Axis::Azimuth), 2)));
    lines.push_back(nameValue("el_raw", fixedText(rawPosition(Axis::Elevation), 2)));
    lines.push_back(nameValue("manual", manualSwitchesText(manual_)));
    lines.push_back(nameValue("ready", ready_ ? "on" : "off"));
    lines.push_back(nameValue("selected", selectedAxis() == Axis::Azimuth ? "az" : "el"));
    lines.push_back(nameValue("az_speed", fixedText(speedSeconds_[0], 1)));
    lines.push_back(nameValue("el_speed", fixedText(speedSeconds_[1], 1)));
    appendRegisterLines(lines);
}

// An empty result means the command was carried out; otherwise the text is the complaint and
// nothing in the unit has changed.
std::string InterfaceUnit::command(std::string_view text) {
    const std::vector<std::string_view> words = wordsOf(text);
    const auto wrong = [&](std::string_view usage) { return unitCommandWants(text, usage); };
    const std::string_view verb = words.empty() ? std::string_view{} : words[0];
    if (verb == "manual") {
        const auto switches = manualCommandSwitches(words);
        if (!switches) return wrong("manual on|off|az|el");
        setManual(Axis::Azimuth, (*switches)[0]);
        setManual(Axis::Elevation, (*switches)[1]);
        return {};
    }
    if (verb == "ready") {
        const auto on = words.size() == 2 ? switchOf(words[1]) : std::nullopt;
        if (!on) return wrong("ready on|off");
        setReady(*on);
        return {};
    }
    if (verb == "speed" || verb == "position") {
        const bool speed = verb == "speed";
        const std::string_view usage = speed ? "speed az|el SECONDS (0: stuck)" : "position az|el DEGREES";
        if (words.size() != 3) return wrong(usage);
        const auto axis = axisOf(words[1]);
        const auto number = numberOf(words[2]);
        if (!axis.has_value() || !number.has_value()) return wrong(usage);
        const double value = number.value();
        if (!speed) {
            // The angle's range is not checked here; Rotator::place() holds the resulting raw
            // value between the stops.
            placeAt(axis.value(), value);
            return {};
        }
        if (value < 0 || value > kLongestSeconds) return wrong(usage);
        setSpeed(axis.value(), value);
        return {};
    }
    if (verb == "calibration") {
        const auto axis = words.size() >= 2 ? axisOf(words[1]) : std::nullopt;
        const std::size_t count = axis == Axis::Azimuth ? 4 : 2;
        std::vector<double> numbers;
        // A word that is not a number is left out of the list, so the count check below turns the
        // command down.
        for (std::size_t i = 2; i < words.size(); ++i)
            if (const auto number = numberOf(words[i])) numbers.push_back(*number);
        if (!axis || words.size() != count + 2 || numbers.size() != count)
            return wrong("calibration az START END PERDEGREE ANGLE, or calibration el ZERO PERDEGREE");
        // The new numbers go into a copy that keeps the other axis's values, so a refused
        // calibration leaves the unit as it was.
        RotatorCalibration truth = truth_;
        if (*axis == Axis::Azimuth) {
            truth.azRawStart = numbers[0];
            truth.azRawEnd = numbers[1];
            truth.azRawPerDegree = numbers[2];
            truth.azStartAngle = numbers[3];
        } else {
            truth.elRawZero = numbers[0];
            truth.elRawPerDegree = numbers[1];
        }
        if (const auto fault = truth.fault()) return "lpt " + std::string(text) + ": " + *fault;
        setCalibration(truth);
        return {};
    }
    return wrong("manual, ready, speed, position or calibration");
}

}  // namespace kiertola::devices::sim
