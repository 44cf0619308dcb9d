#pragma once
// The tracking cycle run step by step on a headless PC: a satellite or pair
// chosen as a stored pair is and set up, steps one at a time, the map's
// pixels compared with the clean map.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/satellite_choice.h"
#include "core/satellite_setup.h"
#include "core/tracking_cycle.h"
#include "map/overlay_state.h"
#include "platform/cp437.h"
#include "support/pass_fixture.h"

namespace kiertola::testing {

using core::StepOutcome;
using orbit::CyclePhase;

inline constexpr const char* kCycleClock = "2026-11-12T12:00:00";  // 10:00 UTC

class Cycle {
public:
    // The keyboard polls of the cycle go on as long as the script lasts.
    explicit Cycle(const std::string& clock = kCycleClock, const std::string& script = "sleep 864000\n",
                   const PassStation& station = {})
        : fixture_(amateurSatellites2026(), clock, station, script) {
        Tracker& t = tracker();
        t.pc.video.setDirectVideo(false);
        t.messageRows.rowA = 5;
        t.messageRows.rowB = 7;
        t.messageRows.rowC = 18;
    }
    Tracker& tracker() { return fixture_.tracker(); }
    const TempDirectory& data() const { return fixture_.data(); }
    TrackerHarness& harness() { return fixture_.harness(); }

    // The satellite (or pair) chosen as a stored pair is, and set up.
    void follow(const std::string& first, const std::string& second = "") {
        tracker().startup.requestedPairFirst = first;
        tracker().startup.requestedPairSecond = second;
        expectRunning(run([](Tracker& t) {
            core::choosePairOrSatellites(t);
            core::satelliteSetUp(t);
        }));
    }
    // One step; after a change of satellite the set-up, as the program does.
    StepOutcome step() {
        StepOutcome outcome = StepOutcome::Continue;
        expectRunning(run([&](Tracker& t) {
            outcome = core::runStep(t);
            if (outcome == StepOutcome::SatelliteChanged) core::satelliteSetUp(t);
        }));
        return outcome;
    }
    int stepUntil(const std::function<bool(Tracker&)>& done, int limit = 100000) {
        for (int steps = 1; steps <= limit; ++steps) {
            step();
            if (done(tracker())) return steps;
        }
        ADD_FAILURE() << "not reached in " << limit << " steps";
        return limit;
    }
    std::optional<int> run(const std::function<void(Tracker&)>& operation) {
        return fixture_.harness().run(operation);
    }
    static void expectRunning(const std::optional<int>& ended) {
        ASSERT_FALSE(ended) << "the program ended with code " << *ended;
    }

    // Pixels in drawing coordinates, and the clean map's pixel there.
    int pixel(int x, int y) { return tracker().pc.video.getPixel(x, y); }
    int cleanPixel(int x, int y) {
        const platform::Image& clean = tracker().map.cleanMap;
        return clean.pixels.at(static_cast<std::size_t>((y - 48) * clean.width + x));
    }
    bool toggled(int x, int y) { return pixel(x, y) != cleanPixel(x, y); }
    // Share of the points first..last (of the point buffer) shown toggled.
    double shownShare(int first, int last) {
        const map::OverlayPoints& points = tracker().overlays.points;
        int shown = 0;
        for (int i = first; i <= last; ++i)
            shown += toggled(points.x[static_cast<std::size_t>(i)], points.y[static_cast<std::size_t>(i)]);
        return last >= first ? static_cast<double>(shown) / (last - first + 1) : 0;
    }
    // Map pixels that differ from the clean map and are none of the given
    // ones. Text cells over the map are not counted: black with characters in
    // the text colour (light grey after the table viewer's text mode), and an
    // overlay toggled across one leaves what the toggle made of its pixels.
    std::vector<std::pair<int, int>> unexplained(const std::set<std::pair<int, int>>& explained) {
        std::vector<std::pair<int, int>> found;
        const platform::Video& video = tracker().pc.video;
        for (int y = 48; y <= 204; ++y) {
            for (int x = 0; x <= 620; ++x) {
                if (!toggled(x, y) || explained.count({x, y})) continue;
                const int colour = pixel(x, y);
                if (colour == 0 || colour == 7 || colour == 14) continue;
                const int column = (x + video.viewportLeft()) / 8 + 1;
                const int row = (y + video.viewportTop()) / 16 + 1;
                if (!(video.cell(column, row) == platform::TextCell{})) continue;
                found.emplace_back(x, y);
            }
        }
        return found;
    }
    // The pixels of points first..last, two wide where the buffer says so.
    std::set<std::pair<int, int>> pointPixels(int first, int last) {
        std::set<std::pair<int, int>> pixels;
        const map::OverlayPoints& points = tracker().overlays.points;
        for (int i = first; i <= last; ++i) {
            const int x = points.x[static_cast<std::size_t>(i)], y = points.y[static_cast<std::size_t>(i)];
            pixels.insert({x, y});
            if (i < 50 || i > 150) pixels.insert({x + 1, y});
        }
        return pixels;
    }
    std::set<std::pair<int, int>> square(int x, int y, int half) {
        std::set<std::pair<int, int>> pixels;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) pixels.insert({x + dx, y + dy});
        return pixels;
    }
    std::set<std::pair<int, int>> footprintPixels() {
        std::set<std::pair<int, int>> pixels;
        const map::FootprintPoints& footprint = tracker().overlays.footprint;
        for (int i = 1; i <= footprint.footprintCount; ++i) {
            pixels.insert({footprint.x[static_cast<std::size_t>(i)], footprint.y[static_cast<std::size_t>(i)]});
            pixels.insert({footprint.x[static_cast<std::size_t>(i)] + 1, footprint.y[static_cast<std::size_t>(i)]});
        }
        return pixels;
    }
    std::string text(int column, int row, int length) {
        return platform::toUtf8(tracker().pc.video.rowText(row).substr(static_cast<std::size_t>(column - 1),
                                                                       static_cast<std::size_t>(length)));
    }

private:
    PassFixture fixture_;
};

inline std::string describe(Cycle& cycle, const std::vector<std::pair<int, int>>& pixels) {
    std::string text = std::to_string(pixels.size()) + " pixels unexplained:";
    for (std::size_t i = 0; i < std::min<std::size_t>(pixels.size(), 30); ++i) {
        const auto [x, y] = pixels[i];
        text += " (" + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(cycle.cleanPixel(x, y)) +
                "->" + std::to_string(cycle.pixel(x, y)) + ")";
    }
    return text;
}

inline void insertAll(std::set<std::pair<int, int>>& into, const std::set<std::pair<int, int>>& pixels) {
    into.insert(pixels.begin(), pixels.end());
}

}  // namespace kiertola::testing
