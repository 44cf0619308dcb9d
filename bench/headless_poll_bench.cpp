// What one keyboard poll costs through the headless frontend: a long virtual
// run (a test-mode pass, a whole pass search) polls the keyboard hundreds of
// thousands of times, so this must stay far below ten microseconds.

#include <benchmark/benchmark.h>

#include "frontends/headless/headless_host.h"
#include "platform/cp437.h"
#include "platform/pc.h"

namespace {

using namespace kiertola;

void keyboardPollWhileAWaitIsPending(benchmark::State& state) {
    frontends::headless::HeadlessOptions options;
    auto parsed = frontends::headless::parseScript("wait \"never shown\"\n");
    options.script = std::get<std::vector<frontends::headless::ScriptLine>>(parsed);
    options.tickMilliseconds = 0;  // the wait never times out
    frontends::headless::HeadlessHost host(options);
    platform::Pc pc(host);
    host.attach(pc);
    pc.video.setTextMode();
    int step = 0;
    for (auto _ : state) {
        // The screen changes now and then, as it does in a tracking run.
        if (++step % 64 == 0) {
            pc.video.gotoXY(36, 12);
            pc.video.write(" 12.00.00 "_cp);
        }
        benchmark::DoNotOptimize(pc.keyboard.keyPressed());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(keyboardPollWhileAWaitIsPending);

void keyboardPollWithKeysStillToCome(benchmark::State& state) {
    frontends::headless::HeadlessOptions options;
    auto parsed = frontends::headless::parseScript("sleep 1000000\nkey x\n");
    options.script = std::get<std::vector<frontends::headless::ScriptLine>>(parsed);
    options.tickMilliseconds = 0;
    frontends::headless::HeadlessHost host(options);
    platform::Pc pc(host);
    host.attach(pc);
    for (auto _ : state) benchmark::DoNotOptimize(pc.keyboard.keyPressed());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(keyboardPollWithKeysStillToCome);

}  // namespace
