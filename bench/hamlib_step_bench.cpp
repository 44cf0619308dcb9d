// What the interface unit on Hamlib costs: a tracking step with it against
// rotctld on loopback (the dummy rotator of libhamlib-utils, started here),
// beside the same step with the simulated unit and with the daemon stopped
// (SIGSTOP); and what each Hamlib call takes against rotctld and rigctld, as
// the unit's worker threads make them. The program's thread makes no Hamlib
// call: a step costs its port accesses, each an exchange under the unit's
// lock; the calls are the workers' (a position read every 200 ms, a command
// when a value has stood, a tuning for each frequency told).
//
// AO-7 high over Helsinki (12 November 2026, 13.35 UTC), antenna control on.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "antenna/calibration.h"
#include "antenna/parallel_port.h"
#include "antenna/rotator_probe.h"
#include "app/hamlib_station.h"
#include "devices/hamlib/hamlib_unit.h"
#include "devices/hamlib/links.h"
#include "devices/sim/interface_unit.h"
#include "support/calibration_files.h"
#include "support/hamlib_daemons.h"
#include "support/headless_station.h"
#include "tracker/tracker.h"

namespace {

using namespace kiertola;
using testing::HamlibDaemon;

constexpr int kTickMilliseconds = 1;
enum Unit { Simulated = 0, OnHamlib = 1, OnHamlibDaemonStopped = 2 };

class Station {
public:
    explicit Station(Unit unit) : station_({"2026-11-12T15:35:00", kTickMilliseconds, testing::writeCalibrationFiles}) {
        if (unit == Simulated) {
            auto sim = std::make_unique<devices::sim::InterfaceUnit>(
                [this] { return station_.host().deviceMilliseconds(); });
            if (!sim->command("manual off").empty()) throw std::logic_error("the unit takes no switch");
            unit_ = std::move(sim);
        } else {
            rotctld_ = std::make_unique<HamlibDaemon>(HamlibDaemon::Kind::Rotator);
            const auto station = app::hamlibStation(station_.pc().files);
            if (!station.station) throw std::logic_error(station.problem);
            auto opened = devices::hamlib::HamlibUnit::open({{2, rotctld_->address()}, std::nullopt}, *station.station);
            if (opened.isError()) throw std::logic_error(opened.error().message);
            hamlib_ = opened->get();
            unit_ = std::move(*opened);
            if (!hamlib_->settle(std::chrono::seconds(5))) throw std::logic_error("rotctld does not answer");
        }
        unit_->attachAt(station_.pc().ports, 0x378);
        Tracker& t = station_.tracker();
        antenna::openPort(t);
        antenna::endProbeMode(t);
        antenna::setAntennaControl(t, true);
        antenna::loadCalibration(t);
        station_.follow("AO-7");
        for (int i = 0; i < 200; ++i) step();
        if (t.look.elevationWhole < 20) throw std::logic_error("AO-7 is not high");
        if (unit == OnHamlibDaemonStopped) rotctld_->pause();
    }
    ~Station() {
        unit_.reset();  // before the daemon
    }
    void step() { station_.step(); }

private:
    testing::HeadlessStation station_;
    std::unique_ptr<HamlibDaemon> rotctld_;
    std::unique_ptr<devices::ParallelPortDevice> unit_;
    devices::hamlib::HamlibUnit* hamlib_ = nullptr;
};

void trackingStep(benchmark::State& state) {
    const auto unit = static_cast<Unit>(state.range(0));
    if (unit != Simulated && !testing::hamlibDaemonsInstalled()) return state.SkipWithError("no rotctld");
    Station station(unit);
    for (auto _ : state) station.step();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(unit == Simulated  ? "the simulated unit"
                   : unit == OnHamlib ? "the unit on Hamlib, rotctld answering"
                                      : "the unit on Hamlib, rotctld stopped");
}
BENCHMARK(trackingStep)->Arg(Simulated)->Arg(OnHamlib)->Arg(OnHamlibDaemonStopped)->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

// ---- the calls themselves, through the library, on loopback ----

struct Links {
    Links()
        : rotctld(HamlibDaemon::Kind::Rotator), rigctld(HamlibDaemon::Kind::Rig),
          rotator(devices::hamlib::libraryLinks().rotator({2, rotctld.address()})),
          receiver(devices::hamlib::libraryLinks().receiver({2, rigctld.address()})) {
        if (const auto opened = rotator->open(); opened.isError())
            throw std::logic_error("rotctld does not answer: " + opened.error().reason);
        if (const auto failed = receiver->open()) throw std::logic_error("rigctld does not answer: " + failed->reason);
    }
    HamlibDaemon rotctld, rigctld;
    std::unique_ptr<devices::hamlib::RotatorLink> rotator;
    std::unique_ptr<devices::hamlib::ReceiverLink> receiver;
};

template <typename Call>
void hamlibCall(benchmark::State& state, Call call) {
    if (!testing::hamlibDaemonsInstalled()) return state.SkipWithError("no rotctld");
    Links links;
    for (auto _ : state)
        if (!call(links)) return state.SkipWithError("the call failed");
    state.SetItemsProcessed(state.iterations());
}

void positionRead(benchmark::State& state) {
    hamlibCall(state, [](Links& l) { return !l.rotator->position().isError(); });
}
void rotatorCommand(benchmark::State& state) {
    int turn = 0;
    hamlibCall(state, [&](Links& l) { return !l.rotator->turnTo({double(turn++ % 3), 10}); });
}
void rigTuning(benchmark::State& state) {
    int pulse = 0;
    hamlibCall(state, [&](Links& l) { return !l.receiver->tuneTo(435'150'000.0 + 1000 * (pulse++ % 10)); });
}
void rigFrequencyRead(benchmark::State& state) {
    hamlibCall(state, [](Links& l) { return !l.receiver->frequencyHz().isError(); });
}
BENCHMARK(positionRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(rotatorCommand)->Unit(benchmark::kMicrosecond);
BENCHMARK(rigTuning)->Unit(benchmark::kMillisecond);
BENCHMARK(rigFrequencyRead)->Unit(benchmark::kMicrosecond);

}  // namespace
