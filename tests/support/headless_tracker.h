#pragma once
// A Tracker on a headless PC, for tests that call the program's operations
// directly: keys and checks come from a script, time is virtual, and tones,
// bells and port accesses go to a log.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/headless_host.h"
#include "platform/pc.h"
#include "support/fixtures.h"
#include "support/headless_run.h"
#include "tracker/tracker.h"

namespace kiertola::testing {

class HeadlessTracker {
public:
    // The script as for the headless frontend; the parameters in ASCII; the
    // virtual milliseconds every keyboard poll takes.
    explicit HeadlessTracker(const TempDirectory& dataDirectory, std::string_view script = {},
                             const std::vector<std::string>& parameters = {}, int tickMilliseconds = 20);
    HeadlessTracker(const HeadlessTracker&) = delete;
    HeadlessTracker& operator=(const HeadlessTracker&) = delete;

    // Runs an operation of the program: nothing when it returned, the exit
    // code when the program ended in it.
    std::optional<int> run(const std::function<void(Tracker&)>& operation);

    Tracker& tracker() { return tracker_; }
    platform::Pc& pc() { return pc_; }
    std::int64_t elapsedMilliseconds() const { return host_.elapsedMilliseconds(); }
    // The log so far (closes it: call once, at the end).
    std::string log();

    ScreenCapture screen() const { return captureScreen(pc_.video); }

private:
    TempDirectory work_;
    frontends::headless::HeadlessHost host_;
    platform::Pc pc_;
    Tracker tracker_;
};

}  // namespace kiertola::testing
