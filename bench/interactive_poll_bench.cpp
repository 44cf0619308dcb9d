// What the interactive frontends cost the program.
//
//  - keyCheck: one keyboard poll, averaged over many, frames that fall due
//    included. A pass search polls once per step, a few hundred to two
//    thousand times, so 2000 polls must stay far below 0.3 s.
//  - passSearchPolls: 2000 steps of a search, each writing to the screen and
//    polling once, as the real search does.
//  - trackingStep: real-time tracking for ten seconds: each step writes
//    the time and polls three times, the second time where a real-time step
//    waits for its time (Keyboard::pacedKeyPressed, ten steps a second), and
//    reads the clock; the counter cpu_percent is the process's CPU time over
//    the wall time, program_thread_cpu_percent that of the program's thread
//    alone (without SDL's sound thread, or the thread here that plays the
//    terminal emulator reading the pseudo-terminal). The display server's own
//    work is not included. The whole program on the demo data is measured by
//    frontend_cpu.sh (target: at most 0.5 % of one core).
//
// The window frontend needs a display (bench/run.sh starts Xvfb when there is
// none); the terminal frontend runs on a pseudo-terminal made here.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

#include "frontends/sdl/sdl_host.h"
#include "frontends/tty/tty_host.h"
#include "platform/cp437.h"
#include "platform/pc.h"

namespace {

using namespace kiertola;

// A pseudo-terminal of 80 x 30 whose output is read away, as a terminal emulator would.
class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 30;
        ioctl(slave_, TIOCSWINSZ, &size);
        reader_ = std::thread([this] {
            char bytes[4096];
            while (::read(master_, bytes, sizeof bytes) > 0) {
            }
        });
    }
    ~PseudoTerminal() {
        if (slave_ >= 0) ::close(slave_);
        if (reader_.joinable()) reader_.join();  // the read ends when the last slave is closed
        if (master_ >= 0) ::close(master_);
    }
    int slave() const { return slave_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::thread reader_;
};

// One interactive frontend with a PC on it, or why there is none.
struct Station {
    std::unique_ptr<PseudoTerminal> terminal;
    std::unique_ptr<frontends::Frontend> host;
    std::unique_ptr<platform::Pc> pc;
    std::string missing;

    ~Station() {
        pc.reset();
        if (host) host->close();
        host.reset();
    }
};

std::unique_ptr<Station> openStation(bool window) {
    auto station = std::make_unique<Station>();
    if (window) {
        auto opened = frontends::sdl::SdlHost::open({true});
        if (auto* message = std::get_if<std::string>(&opened)) {
            station->missing = *message;
            return station;
        }
        station->host = std::move(std::get<std::unique_ptr<frontends::sdl::SdlHost>>(opened));
    } else {
        station->terminal = std::make_unique<PseudoTerminal>();
        auto opened = frontends::tty::TtyHost::open({true, station->terminal->slave(), station->terminal->slave()});
        if (auto* message = std::get_if<std::string>(&opened)) {
            station->missing = *message;
            return station;
        }
        station->host = std::move(std::get<std::unique_ptr<frontends::tty::TtyHost>>(opened));
    }
    station->pc = std::make_unique<platform::Pc>(*station->host);
    station->host->attach(*station->pc);
    // A tracking screen: the map, and text over it.
    auto& video = station->pc->video;
    video.openGraphics();
    video.setDirectVideo(false);
    video.setBackgroundColor(1);
    video.clearDevice();
    video.setColor(10);
    for (int x = 0; x < 640; x += 40) video.line(x, 0, x, 479);
    video.setTextColor(15);
    video.gotoXY(1, 1);
    video.write("Atsimuutti  123.4   Elevaatio  12.3"_cp);
    return station;
}

void writeTime(platform::Pc& pc, long step) {
    pc.video.gotoXY(60, 1);
    pc.video.write(std::to_string(step % 100000));
}

double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void keyCheck(benchmark::State& state, bool window) {
    auto station = openStation(window);
    if (!station->pc) {
        state.SkipWithError(station->missing.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(station->pc->keyboard.keyPressed());
    state.SetItemsProcessed(state.iterations());
}

void passSearchPolls(benchmark::State& state, bool window) {
    auto station = openStation(window);
    if (!station->pc) {
        state.SkipWithError(station->missing.c_str());
        return;
    }
    long step = 0;
    for (auto _ : state) {
        for (int i = 0; i < 2000; ++i) {
            writeTime(*station->pc, ++step);
            benchmark::DoNotOptimize(station->pc->keyboard.keyPressed());
        }
    }
}

void trackingStep(benchmark::State& state, bool window) {
    auto station = openStation(window);
    if (!station->pc) {
        state.SkipWithError(station->missing.c_str());
        return;
    }
    platform::Pc& pc = *station->pc;
    long step = 0;
    const double cpuBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double programThreadBefore = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const auto wallBefore = std::chrono::steady_clock::now();
    for (auto _ : state) {
        writeTime(pc, ++step);
        benchmark::DoNotOptimize(pc.keyboard.keyPressed());
        benchmark::DoNotOptimize(pc.keyboard.pacedKeyPressed());
        benchmark::DoNotOptimize(pc.keyboard.keyPressed());
        benchmark::DoNotOptimize(pc.clock.now());
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    state.counters["cpu_percent"] = 100.0 * (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / wall;
    state.counters["program_thread_cpu_percent"] = 100.0 * (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - programThreadBefore) / wall;
    state.counters["steps_per_second"] = static_cast<double>(step) / wall;
}

BENCHMARK_CAPTURE(keyCheck, window, true);
BENCHMARK_CAPTURE(keyCheck, terminal, false);
BENCHMARK_CAPTURE(passSearchPolls, window, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(passSearchPolls, terminal, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(trackingStep, window, true)->Iterations(100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(trackingStep, terminal, false)->Iterations(100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
