#pragma once
// A tracking screen with antenna control on a headless PC, for the rotator
// control's own operations: the ISS set up over the small map, Helsinki as
// the station, the demo calibration loaded, and the simulated interface unit
// on the first parallel port, keeping time by the virtual clock and switched
// to automatic control. The test sets the satellite's whole-degree direction
// and runs the rotator operations one at a time.

#include <string>

#include "devices/sim/interface_unit.h"
#include "support/cycle_fixture.h"

namespace kiertola::testing {

class RotatorStation {
public:
    explicit RotatorStation(const std::string& script = "sleep 864000\n");

    Tracker& tracker() { return cycle_.tracker(); }
    Cycle& cycle() { return cycle_; }
    devices::sim::InterfaceUnit& unit() { return unit_; }
    // The satellite's direction for the next operations, whole degrees.
    void point(double azimuth, double elevation);
    // Runs an operation; the test fails when it ends the program.
    void run(const std::function<void(Tracker&)>& operation) { Cycle::expectRunning(cycle_.run(operation)); }
    void rotatorCycle();
    // Virtual seconds pass (the rotators turn meanwhile).
    void pass(double seconds);
    // The text at (column, row), UTF-8.
    std::string text(int column, int row, int length) { return cycle_.text(column, row, length); }
    // The log so far; ends it (call once).
    std::string log() { return cycle_.harness().log(); }

private:
    Cycle cycle_;
    devices::sim::InterfaceUnit unit_;
};

}  // namespace kiertola::testing
