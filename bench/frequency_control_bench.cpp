// What frequency control costs a tracking step: AO-85 over Helsinki on its
// high pass of 12 November 2026 (10.15 UTC), followed in real time with its
// receiver under pulse control, against the same steps with no frequency
// control (the satellite not in the frequency list). The range sample runs
// in every step and the Doppler step, with its tuning pulses, every 5.4 s of
// clock time; the pulses' delays are virtual, so what is measured is CPU.
// Then the Doppler step alone, each one giving a pulse.

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "antenna/parallel_port.h"
#include "antenna/rotator_probe.h"
#include "devices/device_set.h"
#include "platform/pc_ports.h"
#include "radio/doppler.h"
#include "radio/frequency_control.h"
#include "support/frequency_files.h"
#include "support/headless_station.h"
#include "tracker/tracker.h"

namespace {

using namespace kiertola;

constexpr int kTickMilliseconds = 1;  // a keyboard poll; three a step

// The down-link at the receiver's start, so that the pulses follow the Doppler only.
void writeAo85Frequencies(const testing::TempDirectory& data, bool listed) {
    testing::writeFrequencyList(data, {{listed ? "AO-85" : "none", false, 145.99, 435.15, 435.15, 0}});
}

class Station {
public:
    explicit Station(bool frequencyControl)
        : station_({"2026-11-12T12:20:00", kTickMilliseconds,
                    [frequencyControl](const testing::TempDirectory& data) {
                        writeAo85Frequencies(data, frequencyControl);
                    }}),
          devices_(station_.pc().ports, devices::DeviceChoices{}, platform::kFirstParallelPort) {
        Tracker& t = station_.tracker();
        antenna::openPort(t);
        antenna::endProbeMode(t);
        radio::startUp(t);
        radio::tuneToStartFrequency(t);
        station_.follow("AO-85");
        for (int i = 0; i < 200; ++i) step();
        if (t.look.elevationWhole < 30) throw std::logic_error("AO-85 is not high");
        if (t.frequency.frequencyControlActive != frequencyControl) throw std::logic_error("frequency control");
    }
    void step() { station_.step(); }
    Tracker& tracker() { return station_.tracker(); }

private:
    testing::HeadlessStation station_;
    devices::DeviceSet devices_;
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
