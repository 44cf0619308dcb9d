#pragma once
// The rotator and tuning interface unit's lines on the parallel port's
// registers, as every unit behind the port (the simulated one, the one on
// Hamlib) sees them:
//
//   control bit 0  strobe: the axis that axis select names takes the data
//                  lines as the strobe ends
//   control bit 1  set: the tuning-down line (pin 14) pulled low
//   control bit 2  cleared: the tuning-up line (pin 16) pulled low
//   control bit 3  axis select: 1 azimuth, 0 elevation
//   status bit 3   the selected axis is switched to manual (hand) control
//   status bit 4   comparator: the selected axis's rotator is at its value
//   status bit 7   the unit is ready for automatic control

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kiertola::devices {

enum class Axis { Azimuth = 0, Elevation = 1 };
enum class TuningDirection { Up, Down };

inline constexpr std::uint8_t kStrobeLine = 0x01;
inline constexpr std::uint8_t kTuningDownActive = 0x02;
inline constexpr std::uint8_t kTuningUpInactive = 0x04;
inline constexpr std::uint8_t kAzimuthSelected = 0x08;
inline constexpr std::uint8_t kManualLine = 0x08;
inline constexpr std::uint8_t kComparatorLine = 0x10;
inline constexpr std::uint8_t kReadyLine = 0x80;

// The control-register values the program writes whole for tuning: both
// lines idle, the up line active, the down line active (the strobe off, axis
// select at elevation).
inline constexpr std::uint8_t kTuningIdle = kTuningUpInactive;
inline constexpr std::uint8_t kTuningUp = 0x00;
inline constexpr std::uint8_t kTuningDown = kTuningUpInactive | kTuningDownActive;
inline bool isTuningValue(std::uint8_t control) {
    return control == kTuningIdle || control == kTuningUp || control == kTuningDown;
}

inline std::size_t axisIndex(Axis axis) { return static_cast<std::size_t>(axis); }

// The axis that a control-register value selects.
inline Axis selectedAxisOf(std::uint8_t control) {
    return (control & kAzimuthSelected) ? Axis::Azimuth : Axis::Elevation;
}

// Whether the strobe ends between two control-register values.
inline bool strobeEnds(std::uint8_t before, std::uint8_t after) {
    return (before & kStrobeLine) && !(after & kStrobeLine);
}

// The tuning pulses that begin between two control-register values: a line
// that goes active counts as one pulse (both may begin at once).
struct TuningPulses {
    bool up = false;
    bool down = false;
};
inline TuningPulses tuningPulsesBegun(std::uint8_t before, std::uint8_t after) {
    return {(before & kTuningUpInactive) && !(after & kTuningUpInactive),
            !(before & kTuningDownActive) && (after & kTuningDownActive)};
}

}  // namespace kiertola::devices
