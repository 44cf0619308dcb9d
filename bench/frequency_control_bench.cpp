// What frequency control costs a tracking step: AO-85 over Helsinki on its
// high pass of 12 November 2026 (10.15 UTC), followed in real time with its
// receiver under pulse control, against the same steps with no frequency
// control (the satellite not in the frequency list). The range sample runs
// in every step and the Doppler step, with its tuning pulses, every 5.4 s of
// clock time; the pulses' delays are virtual, so what is measured is CPU.
// Then the Doppler step alone, each one giving a pulse.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "antenna/parallel_port.h"
#include "antenna/rotator_probe.h"
#include "core/loaders.h"
#include "core/satellite_choice.h"
#include "core/satellite_setup.h"
#include "core/startup_state.h"
#include "core/station_choice.h"
#include "core/tracking_cycle.h"
#include "data/config.h"
#include "devices/device_set.h"
#include "frontends/headless/headless_host.h"
#include "map/world_map.h"
#include "orbit/clock_reading.h"
#include "orbit/propagation.h"
#include "platform/pc.h"
#include "platform/pc_ports.h"
#include "radio/doppler.h"
#include "radio/frequency_control.h"
#include "screen/screen.h"
#include "support/amateur_satellites.h"
#include "support/config_fixture.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "support/frequency_files.h"
#include "tracker/tracker.h"

namespace {

using namespace kiertola;

constexpr int kTickMilliseconds = 1;  // a keyboard poll; three a step

class Station {
public:
    explicit Station(bool frequencyControl) {
        testing::writeConfig(data_);
        testing::writeElementFile(data_, testing::amateurSatellites2026());
        testing::writeStationFile(data_, {{"Helsinki", 60.17, 24.94, 20}});
        testing::writeModeFile(data_, true);
        data_.write("KARPISTE.DTA", testing::smallMap());
        // The down-link at the receiver's start, so that the pulses follow the Doppler only.
        testing::writeFrequencyList(data_, {{frequencyControl ? "AO-85" : "none", false, 145.99, 435.15, 435.15, 0}});
        frontends::headless::HeadlessOptions options;
        options.start = *frontends::headless::parseClock("2026-11-12T12:20:00");
        options.tickMilliseconds = kTickMilliseconds;
        options.script = std::get<std::vector<frontends::headless::ScriptLine>>(
            frontends::headless::parseScript("sleep 10000000\n"));
        host_ = std::make_unique<frontends::headless::HeadlessHost>(options);
        pc_ = std::make_unique<platform::Pc>(*host_, data_.path());
        host_->attach(*pc_);
        devices_ = std::make_unique<devices::DeviceSet>(pc_->ports, devices::DeviceChoices{}, platform::kFirstParallelPort);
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
        radio::startUp(t);
        radio::tuneToStartFrequency(t);
        screen::setVersionText(t, "08.03.94");
        pc_->video.setDirectVideo(false);
        t.startup.requestedPairFirst = "AO-85";
        core::choosePairOrSatellites(t);
        core::satelliteSetUp(t);
        while (orbit::phaseOf(t.search) != orbit::CyclePhase::Tracking || t.search.forceSearch) step();
        for (int i = 0; i < 200; ++i) step();
        if (t.look.elevationWhole < 30) throw std::logic_error("AO-85 is not high");
        if (t.frequency.frequencyControlActive != frequencyControl) throw std::logic_error("frequency control");
    }
    void step() {
        if (core::runStep(*tracker_) != core::StepOutcome::Continue) throw std::logic_error("the satellite changed");
    }
    Tracker& tracker() { return *tracker_; }

private:
    testing::TempDirectory data_;
    std::unique_ptr<frontends::headless::HeadlessHost> host_;
    std::unique_ptr<platform::Pc> pc_;
    std::unique_ptr<devices::DeviceSet> devices_;
    std::unique_ptr<Tracker> tracker_;
};

void trackingStep(benchmark::State& state) {
    const bool frequencyControl = state.range(0) != 0;
    Station station(frequencyControl);
    const int pulsesBefore = station.tracker().frequency.pulseSum;
    for (auto _ : state) station.step();
    state.SetItemsProcessed(state.iterations());
    state.counters["pulse sum moved"] = station.tracker().frequency.pulseSum - pulsesBefore;
    state.counters["elevation"] = station.tracker().look.elevationWhole;
    if (frequencyControl) {
        const radio::FrequencyState& frequency = station.tracker().frequency;
        state.counters["rx - target Hz"] = (frequency.rxFrequency - frequency.rxTarget) * 1e6;
    }
    state.SetLabel(frequencyControl ? "with frequency control" : "without frequency control");
}
BENCHMARK(trackingStep)->Arg(1)->Arg(0)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The Doppler step by itself, with a range change that asks for one pulse
// each time, up and down in turn.
void dopplerStepWithAPulse(benchmark::State& state) {
    Station station(true);
    Tracker& t = station.tracker();
    const radio::FollowedSatellite followed{"AO-85", "AO-85", {}};
    t.search.nextAos[1].aosTime = 0;  // the pass is under way
    t.dopplerSample = {1000.0, 10.0};
    t.clock.utHours = 10.0 + 6.0 / 3600;
    bool up = true;
    for (auto _ : state) {
        t.frequency.rxFrequency = t.frequency.rxTarget + (up ? -0.0011 : 0.0011);
        t.look.rangeKm = up ? 990.0 : 1010.0;
        radio::dopplerStep(t, followed);
        up = !up;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(dopplerStepWithAPulse)->Unit(benchmark::kMicrosecond);

}  // namespace
