#pragma once
// A tracker on a headless PC with the tests' station (Helsinki) and the real
// amateur satellites of November 2026, through the start-up's reading of its
// files without dialogues (start mode "k"), for the benchmarks, which run
// without the test framework: the configuration, the date and its sidereal
// constant, the element file, the station and the map projection.

#include <functional>
#include <memory>
#include <string>

#include "frontends/headless/headless_host.h"
#include "platform/pc.h"
#include "support/fixtures.h"
#include "tracker/tracker.h"

namespace kiertola::testing {

class HeadlessStation {
public:
    struct Settings {
        std::string clock = "2026-11-12T12:00:00";  // local time, 10:00 UTC
        int tickMilliseconds = 20;                  // virtual time of a keyboard poll
        // Data files the benchmark adds before the start (calibration files, a frequency list).
        std::function<void(const TempDirectory&)> moreData;
    };
    explicit HeadlessStation(const Settings& settings);
    HeadlessStation(const HeadlessStation&) = delete;
    HeadlessStation& operator=(const HeadlessStation&) = delete;

    Tracker& tracker() { return *tracker_; }
    platform::Pc& pc() { return *pc_; }
    frontends::headless::HeadlessHost& host() { return *host_; }

    // The satellite followed alone (chosen as a requested pair is), set up,
    // and stepped past the search of its pass into the tracking phase.
    void follow(const std::string& satellite);
    // One step of the cycle; a change of satellite is a fault here.
    void step();

private:
    TempDirectory data_;
    std::unique_ptr<frontends::headless::HeadlessHost> host_;
    std::unique_ptr<platform::Pc> pc_;
    std::unique_ptr<Tracker> tracker_;
};

}  // namespace kiertola::testing
