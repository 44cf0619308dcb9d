#pragma once
// The interface unit on the parallel port, register by register. Nothing is
// cached: every status question is a fresh read of the status register, and
// every write reaches the port at once and in order, since the strobe and the
// comparator reading depend on the exact sequence.
//
//   data     bits 0-7  command value for the selected axis (pins 2-9)
//   control  bit 0     strobe: set, then cleared, and the selected axis takes the data lines
//            bit 1     tuning down line: 1 pulls pin 14 low
//            bit 2     tuning up line: 0 pulls pin 16 low
//            bit 3     axis select: 1 azimuth, 0 elevation
//   status   bit 3     the unit is switched to manual control
//            bit 4     comparator: the selected axis's rotator is at its value
//            bit 7     the unit is ready for automatic control

#include <cstdint>

#include "antenna/port_state.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::antenna {

inline constexpr std::uint8_t kControlStrobe = 0x01;
inline constexpr std::uint8_t kControlTuningDown = 0x02;  // active when set
inline constexpr std::uint8_t kControlTuningUp = 0x04;    // active when cleared
inline constexpr std::uint8_t kControlAzimuthSelected = 0x08;
inline constexpr std::uint8_t kStatusManualMode = 0x08;
inline constexpr std::uint8_t kStatusPositionReached = 0x10;
inline constexpr std::uint8_t kStatusControlPresent = 0x80;

// The highest command value; a ramp tries every value from 0 up to it.
inline constexpr int kHighestAxisValue = 255;
// The step delays of the position ramps.
inline constexpr int kAzimuthRampStepMilliseconds = 1;
inline constexpr int kStopRampStepMilliseconds = 1;
inline constexpr int kElevationRampStepMilliseconds = 0;
// How long both rotators are held before the first command after a satellite choice.
inline constexpr int kFirstCommandPauseMilliseconds = 500;

// The three register addresses from the configured printer port (the base
// rule is data::parallelPortBase). Once at start-up, before any other
// operation here.
void openPort(Tracker& tracker);

// Reads the control register into savedControlByte and writes it back with
// the axis select bit for the axis, every other bit as found.
void selectAxis(Tracker& tracker, RotatorAxis axis);

// Selects the axis, puts the low 8 bits of the value on the data lines and
// pulses the strobe for one port write.
void writeAxisValue(Tracker& tracker, RotatorAxis axis, int value);

bool isControlPresent(Tracker& tracker);
bool isPositionReached(Tracker& tracker);
bool isManualMode(Tracker& tracker);

// The whole control register, as the tuning pulses write it.
void writeControlByte(Tracker& tracker, std::uint8_t value);

struct RampResult {
    bool found = false;
    int value = 0;  // the lowest value at which the comparator answered
};

// The position ramp: values 0, 1, ... strobed into the axis, each followed by
// the step delay, until the comparator answers. The axis keeps the value
// found, or 255 when it never answered.
RampResult findPosition(Tracker& tracker, RotatorAxis axis, int stepDelayMilliseconds);

// Stops the rotator of the selected axis where it stands, by setting it to
// its own position (a ramp with 1 ms steps); in manual mode nothing is
// written. Either way a pending first-command pause holds here for 500 ms.
// True when the ramp found the position.
bool stopRotator(Tracker& tracker);

}  // namespace kiertola::antenna
