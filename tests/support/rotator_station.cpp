/*
 * Builds a tracking screen whose antenna control drives a simulated interface unit, and gives the
 * tests single steps on it. The unit turns by the virtual clock of the cycle's host, so rotators
 * move as pass() or an operation lets time go by. A test sets a direction with point() and then
 * runs rotatorCycle().
 */
#include "support/rotator_station.h"

#include "antenna/calibration.h"
#include "antenna/parallel_port.h"
#include "antenna/rotator_control.h"
#include "support/calibration_files.h"

namespace kiertola::testing {

namespace {

// The simulated unit gets the same figures as the calibration files written below, so program and
// unit agree on the raw value of an angle.
devices::sim::RotatorCalibration demoTruth() {
    const antenna::AzCalibration az = demoAzCalibration();
    const antenna::ElCalibration el = demoElCalibration();
    devices::sim::RotatorCalibration truth;
    truth.azRawStart = az.azRawStart;
    truth.azRawEnd = az.azRawEnd;
    truth.azRawPerDegree = az.azRawPerDegree;
    truth.azStartAngle = az.azStartAngle;
    truth.elRawZero = el.elRawZero;
    truth.elRawPerDegree = el.elRawPerDegree;
    return truth;
}

}  // namespace

RotatorStation::RotatorStation(const std::string& script)
    : cycle_(kCycleClock, script), unit_([this] { return cycle_.harness().host().deviceMilliseconds(); }, demoTruth()) {
    writeCalibrationFiles(cycle_.data());
    cycle_.follow("ISS");
    Tracker& t = tracker();
    unit_.attachAt(t.pc.ports, 0x378);
    EXPECT_EQ(unit_.command("manual off"), "");
    t.antenna.antennaControl = true;
    t.antenna.probeMode = false;
    // The unit is attached and in automatic control before the port is opened.
    run([](Tracker& started) {
        antenna::openPort(started);
        antenna::loadCalibration(started);
    });
}

void RotatorStation::point(double azimuth, double elevation) {
    tracker().look.azimuthWhole = azimuth;
    tracker().look.elevationWhole = elevation;
}

void RotatorStation::rotatorCycle() { run(antenna::rotatorCycle); }

// The delay takes whole milliseconds; a smaller fraction is dropped, so 0.0005 s passes no time.
void RotatorStation::pass(double seconds) { run([seconds](Tracker& t) { t.pc.clock.delay(static_cast<int>(seconds * 1000)); }); }

}  // namespace kiertola::testing
