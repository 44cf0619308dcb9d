// What one tracking step costs with antenna control, against the same step
// without it: AO-7 high over Helsinki (12 November 2026, 13.35 UTC), the
// simulated interface unit on the first port with both axes automatic, the
// rotators following on the virtual clock. A step reads the unit's status
// lines and writes a command when the satellite has moved beyond the
// threshold; its delays (the ramps of manual readings, the first-command
// pause) are virtual, so what is measured is CPU.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "antenna/calibration.h"
#include "antenna/parallel_port.h"
#include "antenna/rotator_probe.h"
#include "core/loaders.h"
#include "core/station_choice.h"
#include "core/startup_state.h"
#include "core/satellite_choice.h"
#include "core/satellite_setup.h"
#include "core/tracking_cycle.h"
#include "data/config.h"
#include "data/station.h"
#include "devices/sim/interface_unit.h"
#include "frontends/headless/headless_host.h"
#include "map/world_map.h"
#include "orbit/clock_reading.h"
#include "orbit/element_file.h"
#include "orbit/propagation.h"
#include "platform/pc.h"
#include "screen/screen.h"
#include "support/amateur_satellites.h"
#include "support/calibration_files.h"
#include "support/config_fixture.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "tracker/tracker.h"

namespace {

using namespace kiertola;

// Virtual milliseconds a keyboard poll takes: three polls a step, so a
// benchmark's steps stay within the pass.
constexpr int kTickMilliseconds = 1;

class Station {
public:
    explicit Station(bool antennaControl) {
        testing::writeConfig(data_);
        testing::writeElementFile(data_, testing::amateurSatellites2026());
        testing::writeStationFile(data_, {{"Helsinki", 60.17, 24.94, 20}});
        testing::writeModeFile(data_, true);
        testing::writeCalibrationFiles(data_);
        data_.write("KARPISTE.DTA", testing::smallMap());
        frontends::headless::HeadlessOptions options;
        options.start = *frontends::headless::parseClock("2026-11-12T15:35:00");
        options.tickMilliseconds = kTickMilliseconds;
        // The keyboard polls go on as long as the script lasts.
        options.script = std::get<std::vector<frontends::headless::ScriptLine>>(
            frontends::headless::parseScript("sleep 10000000\n"));
        host_ = std::make_unique<frontends::headless::HeadlessHost>(options);
        pc_ = std::make_unique<platform::Pc>(*host_, data_.path());
        host_->attach(*pc_);
        unit_ = std::make_unique<devices::sim::InterfaceUnit>([this] { return host_->deviceMilliseconds(); });
        unit_->attachAt(pc_->ports, 0x378);
        if (!unit_->command("manual off").empty()) throw std::logic_error("the unit takes no switch");
        tracker_ = std::make_unique<Tracker>(*pc_, std::vector<std::string>{"k"});
        Tracker& t = *tracker_;
        t.startup.startMode = core::startModeOf("k");
        data::loadConfig(t);
        orbit::readDate(t);
        orbit::siderealAtYearStart(t);
        core::checkElementFile(t);
        core::chooseStation(t);
        map::computeProjection(t);
        antenna::openPort(t);
        antenna::endProbeMode(t);
        antenna::setAntennaControl(t, antennaControl);
        if (antennaControl) antenna::loadCalibration(t);
        screen::setVersionText(t, "08.03.94");
        pc_->video.setDirectVideo(false);
        t.startup.requestedPairFirst = "AO-7";
        core::choosePairOrSatellites(t);
        core::satelliteSetUp(t);
        // Past the search of the pass under way, into its tracking steps.
        while (orbit::phaseOf(t.search) != orbit::CyclePhase::Tracking || t.search.forceSearch) step();
        for (int i = 0; i < 200; ++i) step();
        if (t.look.elevationWhole < 20) throw std::logic_error("AO-7 is not high");
    }
    void step() {
        if (core::runStep(*tracker_) != core::StepOutcome::Continue) throw std::logic_error("the satellite changed");
    }
    Tracker& tracker() { return *tracker_; }

private:
    testing::TempDirectory data_;
    std::unique_ptr<frontends::headless::HeadlessHost> host_;
    std::unique_ptr<platform::Pc> pc_;
    std::unique_ptr<devices::sim::InterfaceUnit> unit_;
    std::unique_ptr<Tracker> tracker_;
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
