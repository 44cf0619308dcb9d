/*
 * Drives the interface unit through its three port registers: choosing an axis, strobing a value
 * into it and asking the status lines. openPort has to run first, as the addresses are 0 until
 * then. findPosition builds on writeAxisValue, and stopRotator on findPosition; the comparator
 * answers for the axis last selected.
 */
#include "antenna/parallel_port.h"

#include "data/config.h"
#include "tracker/tracker.h"

namespace kiertola::antenna {

namespace {

std::uint8_t readStatus(Tracker& tracker) { return tracker.pc.ports.in8(tracker.port.statusPort); }

bool anyPauseArmed(const RotatorControl& rotators) { return rotators.azPauseArmed || rotators.elPauseArmed; }

}  // namespace

void openPort(Tracker& tracker) {
    ParallelPort& port = tracker.port;
    port.dataPort = data::parallelPortBase(tracker.config);
    port.statusPort = static_cast<std::uint16_t>(port.dataPort + 1);
    port.controlPort = static_cast<std::uint16_t>(port.dataPort + 2);
}

void selectAxis(Tracker& tracker, RotatorAxis axis) {
    ParallelPort& port = tracker.port;
    auto& ports = tracker.pc.ports;
    // Read afresh so that the tuning lines, which share this register, keep their state.
    const std::uint8_t found = ports.in8(port.controlPort);
    port.savedControlByte = found;
    const std::uint8_t selected = axis == RotatorAxis::Azimuth ? static_cast<std::uint8_t>(found | kControlAzimuthSelected)
                                                               : static_cast<std::uint8_t>(found & ~kControlAzimuthSelected);
    ports.out8(port.controlPort, selected);
    port.selectedAxis = axis;
}

void writeAxisValue(Tracker& tracker, RotatorAxis axis, int value) {
    selectAxis(tracker, axis);
    const ParallelPort& port = tracker.port;
    auto& ports = tracker.pc.ports;
    // The value must be on the data lines before the strobe pulse, which makes the selected axis
    // take it.
    ports.out8(port.dataPort, static_cast<std::uint8_t>(value & 0xFF));
    const std::uint8_t control = ports.in8(port.controlPort);
    ports.out8(port.controlPort, static_cast<std::uint8_t>(control | kControlStrobe));
    ports.out8(port.controlPort, static_cast<std::uint8_t>(control & ~kControlStrobe));
}

bool isControlPresent(Tracker& tracker) { return (readStatus(tracker) & kStatusControlPresent) != 0; }
bool isPositionReached(Tracker& tracker) { return (readStatus(tracker) & kStatusPositionReached) != 0; }
bool isManualMode(Tracker& tracker) { return (readStatus(tracker) & kStatusManualMode) != 0; }

void writeControlByte(Tracker& tracker, std::uint8_t value) { tracker.pc.ports.out8(tracker.port.controlPort, value); }

RampResult findPosition(Tracker& tracker, RotatorAxis axis, int stepDelayMilliseconds) {
    for (int value = 0;; ++value) {
        writeAxisValue(tracker, axis, value);
        tracker.pc.clock.delay(stepDelayMilliseconds);
        if (isPositionReached(tracker)) return {true, value};
        // Tested after the comparator, so 255 is tried as well: 256 writes at most.
        if (value == kHighestAxisValue) return {false, value};
    }
}

bool stopRotator(Tracker& tracker) {
    bool found = false;
    if (!isManualMode(tracker)) found = findPosition(tracker, tracker.port.selectedAxis, kStopRampStepMilliseconds).found;
    // commandAzimuth and commandElevation each clear their own flag afterwards, so with both armed
    // each axis's first command waits 500 ms.
    if (anyPauseArmed(tracker.rotators)) tracker.pc.clock.delay(kFirstCommandPauseMilliseconds);
    return found;
}

}  // namespace kiertola::antenna
