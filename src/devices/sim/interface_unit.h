#pragma once
// The simulated rotator and tuning interface unit on the parallel port: what
// a station's unit does, line by line.
//
//   data lines      the command value; when the strobe (control bit 0) ends,
//                   the axis that axis select (control bit 3: 1 azimuth)
//                   names takes it into its latch
//   rotators        each turns towards its latched value at its own speed
//                   (azimuth a full turn in 60 s, elevation 90 degrees in
//                   30 s unless told otherwise) between its end stops
//   comparator      status bit 4: the selected axis's rotator is within half
//                   a raw step of its latched value
//   manual switches status bit 3: the selected axis is switched to manual
//                   (hand) control; its motor no longer follows the latch
//   ready line      status bit 7: the unit is ready for automatic control;
//                   while it is not, neither motor runs
//   tuning lines    control bit 2 cleared pulls pin 16 low (up), bit 1 set
//                   pulls pin 14 low (down); every pulse is counted and told
//                   to the listener (the receiver)
//
// The unit starts with both axes switched to manual control, as a station
// leaves it between passes; the operator switches them to automatic when the
// program asks for it. Time comes from the frontend's device clock, so the
// rotators turn in virtual time in headless runs.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "devices/device_clock.h"
#include "devices/parallel_port.h"
#include "devices/sim/rotator.h"
#include "devices/sim/rotator_calibration.h"

namespace kiertola::devices::sim {

enum class Axis { Azimuth = 0, Elevation = 1 };
enum class TuningDirection { Up, Down };

// The receiver behind the tuning lines.
class TuningListener {
public:
    virtual ~TuningListener() = default;
    virtual void tuningPulse(TuningDirection direction) = 0;
};

using devices::MillisecondClock;

inline constexpr double kAzimuthFullTurnSeconds = 60;
inline constexpr double kElevationQuarterTurnSeconds = 30;

class InterfaceUnit final : public ParallelPortDevice {
public:
    // A truth that cannot describe a rotator (RotatorCalibration::fault) gives the default one.
    explicit InterfaceUnit(MillisecondClock clock, const RotatorCalibration& truth = {});

    // ---- the operator's switches ----
    void setManual(Axis axis, bool manual);
    bool manual(Axis axis) const { return manual_[index(axis)]; }
    void setReady(bool ready);
    bool ready() const { return ready_; }
    // Seconds for a full turn (azimuth) or for 90 degrees (elevation); 0 for a
    // stuck rotator.
    void setSpeed(Axis axis, double seconds);
    // The rotator turned by hand to the angle, at once.
    void placeAt(Axis axis, double degrees);
    // Another truth: the rotators stay where they point.
    void setCalibration(const RotatorCalibration& truth);

    // ---- what an observer sees ----
    double degrees(Axis axis) const;      // where the antenna points now
    double rawPosition(Axis axis) const;  // what its potentiometer reads now
    // The value in the axis's latch; -1 before the first strobe.
    int latchedValue(Axis axis) const;
    Axis selectedAxis() const;
    long tuningPulsesUp() const { return pulsesUp_; }
    long tuningPulsesDown() const { return pulsesDown_; }
    void setTuningListener(TuningListener* listener) { listener_ = listener; }

    // az_degrees, el_degrees, az_value, el_value, manual, ready, and the rest.
    void appendState(std::vector<std::string>& lines, std::string_view name) const override;
    // "manual on|off|az|el", "ready on|off", "speed az|el SECONDS",
    // "position az|el DEGREES", "calibration az START END PERDEGREE ANGLE",
    // "calibration el ZERO PERDEGREE".
    std::string command(std::string_view words) override;

protected:
    std::uint8_t status() override;
    void controlWritten(std::uint8_t value) override;

private:
    static std::size_t index(Axis axis) { return static_cast<std::size_t>(axis); }
    bool driven(Axis axis) const { return ready_ && !manual_[index(axis)]; }
    // Every rotator moved on to now, before anything changes or is looked at.
    void advance();
    double rawPerSecond(Axis axis, double seconds) const;
    void countPulse(TuningDirection direction);

    MillisecondClock clock_;
    RotatorCalibration truth_;
    std::array<Rotator, 2> rotators_;
    std::array<double, 2> speedSeconds_{kAzimuthFullTurnSeconds, kElevationQuarterTurnSeconds};
    std::array<bool, 2> manual_{true, true};
    bool ready_ = true;
    std::uint8_t lastControl_ = kControlAtPowerOn;
    long pulsesUp_ = 0;
    long pulsesDown_ = 0;
    TuningListener* listener_ = nullptr;
};

}  // namespace kiertola::devices::sim
