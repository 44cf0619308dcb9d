#pragma once
// A Tracker on a headless PC, for tests that call the program's operations
// directly (a dialogue, the clock, a computation) without the whole program:
// the data directory, the virtual clock and the key script are the test's;
// tones, bells and port accesses go to a log.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/headless_host.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "support/fixtures.h"
#include "support/headless_run.h"
#include "tracker/tracker.h"

namespace kiertola::testing {

struct HarnessSettings {
    std::string clock = "2026-11-20T12:00:00";  // local time at the start
    std::string script;                         // headless script (keys, waits)
    int tickMilliseconds = 20;
    std::vector<std::string> parameters;        // the program's parameters, UTF-8
};

class TrackerHarness {
public:
    TrackerHarness(const std::filesystem::path& dataDirectory, const HarnessSettings& settings = {});
    // The same with the usual clock: script, parameters and tick given directly.
    explicit TrackerHarness(const TempDirectory& dataDirectory, std::string_view script = {},
                            const std::vector<std::string>& parameters = {}, int tickMilliseconds = 20);
    TrackerHarness(const TrackerHarness&) = delete;
    TrackerHarness& operator=(const TrackerHarness&) = delete;

    // Runs the operation: nothing when it returned, the exit code when it
    // ended the program (endProgram, a stop screen, a run-time error, the
    // script running out); the script's remaining checks are made then.
    template <typename Operation>
    std::optional<int> run(Operation operation) {
        try {
            operation(tracker_);
        } catch (const platform::ProgramEnd& end) {
            return host_.finish(end.code);
        }
        return std::nullopt;
    }

    Tracker& tracker() { return tracker_; }
    platform::Pc& pc() { return pc_; }
    frontends::headless::HeadlessHost& host() { return host_; }
    std::int64_t elapsedMilliseconds() const { return host_.elapsedMilliseconds(); }
    // The log so far (closes it: call once, at the end).
    std::string log();

    ScreenCapture screen() const { return captureScreen(pc_.video); }
    // The visible text at (column, row), UTF-8; the whole row without
    // trailing blanks when length is 0.
    std::string text(int column, int row, int length = 0) const;
    bool screenContains(std::string_view utf8) const;
    std::string dump() const;
    const platform::TextCell& cell(int column, int row) const { return pc_.video.cell(column, row); }
    // The virtual clock moves on by this many seconds.
    void passSeconds(double seconds) { pc_.clock.delay(static_cast<int>(seconds * 1000)); }

private:
    TempDirectory work_;  // the log, apart from the data
    frontends::headless::HeadlessHost host_;
    platform::Pc pc_;
    Tracker tracker_;
};

}  // namespace kiertola::testing
