#pragma once
// A Tracker on a headless PC, for tests that drive one subsystem's operations
// directly (a dialogue, the clock, a computation) without the whole program:
// the data directory, the virtual clock and the key script are the test's.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "frontends/headless/headless_host.h"
#include "platform/pc.h"
#include "support/fixtures.h"
#include "tracker/tracker.h"

namespace kiertola::testing {

struct HarnessSettings {
    std::string clock = "2026-11-20T12:00:00";  // local time at the start
    std::string script;                         // headless script (keys, waits)
    int tickMilliseconds = 20;
    std::vector<std::string> parameters;
};

class TrackerHarness {
public:
    TrackerHarness(const std::filesystem::path& dataDirectory, const HarnessSettings& settings = {});
    TrackerHarness(const TrackerHarness&) = delete;
    TrackerHarness& operator=(const TrackerHarness&) = delete;

    // Runs the operation; the exit code when it ended the program
    // (endProgram, a stop screen, a run-time error, the script running out),
    // nothing when it returned.
    template <typename Operation>
    std::optional<int> run(Operation operation) {
        try {
            operation(*tracker);
        } catch (const platform::ProgramEnd& end) {
            return end.code;
        }
        return std::nullopt;
    }

    // The visible text at (column, row), UTF-8; the whole row without
    // trailing blanks when length is 0.
    std::string text(int column, int row, int length = 0) const;
    bool screenContains(std::string_view utf8) const;
    std::string dump() const;
    const platform::TextCell& cell(int column, int row) const { return pc->video.cell(column, row); }
    // The virtual clock moves on by this many seconds.
    void passSeconds(double seconds) { pc->clock.delay(static_cast<int>(seconds * 1000)); }

    std::unique_ptr<frontends::headless::HeadlessHost> host;
    std::unique_ptr<platform::Pc> pc;
    std::unique_ptr<Tracker> tracker;
};

}  // namespace kiertola::testing
