// What one tracking step costs with antenna control, against the same step
// without it: AO-7 high over Helsinki (12 November 2026, 13.35 UTC), the
// simulated interface unit on the first port with both axes automatic, the
// rotators following on the virtual clock. A step reads the unit's status
// lines and writes a command when the satellite has moved beyond the
// threshold; its delays (the ramps of manual readings, the first-command
// pause) are virtual, so what is measured is CPU.

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "antenna/calibration.h"
#include "antenna/parallel_port.h"
#include "antenna/rotator_probe.h"
#include "devices/sim/interface_unit.h"
#include "support/calibration_files.h"
#include "support/headless_station.h"
#include "tracker/tracker.h"

namespace {

using namespace kiertola;

// Virtual milliseconds a keyboard poll takes: three polls a step, so a
// benchmark's steps stay within the pass.
constexpr int kTickMilliseconds = 1;

class Station {
public:
    explicit Station(bool antennaControl)
        : station_({"2026-11-12T15:35:00", kTickMilliseconds, testing::writeCalibrationFiles}),
          unit_([this] { return station_.host().deviceMilliseconds(); }) {
        unit_.attachAt(station_.pc().ports, 0x378);
        if (!unit_.command("manual off").empty()) throw std::logic_error("the unit takes no switch");
        Tracker& t = station_.tracker();
        antenna::openPort(t);
        antenna::endProbeMode(t);
        antenna::setAntennaControl(t, antennaControl);
        if (antennaControl) antenna::loadCalibration(t);
        station_.follow("AO-7");
        for (int i = 0; i < 200; ++i) step();
        if (t.look.elevationWhole < 20) throw std::logic_error("AO-7 is not high");
    }
    void step() { station_.step(); }
    Tracker& tracker() { return station_.tracker(); }

private:
    testing::HeadlessStation station_;
    devices::sim::InterfaceUnit unit_;
};

void trackingStep(benchmark::State& state) {
    const bool antennaControl = state.range(0) != 0;
    Station station(antennaControl);
    for (auto _ : state) station.step();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(antennaControl ? "with antenna control" : "without antenna control");
}
BENCHMARK(trackingStep)->Arg(1)->Arg(0)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
