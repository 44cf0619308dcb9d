#pragma once
// A station and the real amateur satellites of November 2026 on a headless
// PC, for the pass prediction: the element sets of the TLE file beside the
// orbit reference test, converted as kiertola-data converts them, go through
// RADAT.SAT; the station is Helsinki. A satellite is set up as the cycle sets
// it up, and its elevation can be stepped independently of the search.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/amateur_satellites.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::testing {

struct PassStation {
    std::string name = "Helsinki";
    double latitude = 60.17;  // degrees
    double longitude = 24.94;
    double height = 20;  // m
};

class PassFixture {
public:
    // The data files (with the small map), and the start-up's part of the
    // time base, the element list and the station; the clock is local time
    // with the configuration's clock offset of 2 h. The script (keys, sleeps)
    // is for the keyboard polls of the cycle.
    explicit PassFixture(const std::vector<StoredElements>& satellites = amateurSatellites2026(),
                         const std::string& clock = "2026-11-12T12:00:00", const PassStation& station = {},
                         const std::string& script = {});

    Tracker& tracker() { return harness_->tracker(); }
    TrackerHarness& harness() { return *harness_; }
    const TempDirectory& data() const { return data_; }

    // The satellite's set loaded and the cycle's state as after a set-up
    // that read the clock (or starts at dayNumber when given).
    void setUp(const std::string& name, double dayNumber = 0);
    // The orbit and look angles at an instant, by the model the search uses.
    double elevationAt(double dayNumber);
    // The first instant from `from`, in steps of `stepDays`, at which the
    // elevation passes above (rising) or falls to (falling) the threshold.
    double crossing(double from, double thresholdDeg, bool rising, double stepDays = 1.0 / 86400,
                    double limitDays = 10);

    // The search as the cycle runs it, without the keyboard, the map and the
    // tracking steps: from the present until the tracking phase. Returns the
    // number of trial steps.
    int runSearchToTracking();

private:
    TempDirectory data_;
    std::unique_ptr<TrackerHarness> harness_;
};

}  // namespace kiertola::testing
