#include <gtest/gtest.h>

#include <vector>

#include "radio/frequency_control.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::radio {
namespace {

using testing::TempDirectory;
using testing::TrackerHarness;

// The sample that is taken runs the Doppler step: long before the pass the
// approach speed of the two samples (tens of km/h).
TEST(RangeSample, SamplesAreTakenAfterMoreThan5Point4Seconds) {
    const FollowedSatellite iss{"ISS", "ISS", {}};
    TempDirectory data;
    TrackerHarness harness(data.path());
    Tracker& tracker = harness.tracker();
    DopplerSample& sample = tracker.dopplerSample;
    struct Step {
        double utHours, rangeKm;
        double keptHours, keptRange;
        int approachSpeed;
    };
    const std::vector<Step> steps = {
        {10.0, 2000, 10.0, 2000, 0},           // the first call after a set-up only stores
        {10.0014, 1990, 10.0, 2000, 0},        // 5.04 s: too soon
        {10.0016, 1985, 10.0016, 1985, 937},   // 5.76 s: taken, 9375 km/h nearer
        {10.0030, 1970, 10.0016, 1985, 937},   // 5.04 s after the last taken: not yet
        {10.1, 1000, 10.1, 1000, 1001},
    };
    for (const Step& s : steps) {
        tracker.clock.utHours = s.utHours;
        tracker.look.rangeKm = s.rangeKm;
        rangeSample(tracker, iss);
        EXPECT_DOUBLE_EQ(sample.lastDopplerHours, s.keptHours) << s.utHours;
        EXPECT_DOUBLE_EQ(sample.lastDopplerRange, s.keptRange) << s.utHours;
        EXPECT_EQ(tracker.frequency.approachSpeed, s.approachSpeed) << s.utHours;
    }
    // Across midnight the time goes on from the sample: 2.16 s after it is
    // too soon, 7.56 s after it the sample is taken, with the speed of those
    // 7.56 s (10 km nearer: 4761 km/h), not of a day.
    sample = {1500, 23.9999};
    tracker.clock.utHours = 0.0005;
    tracker.look.rangeKm = 1495;
    rangeSample(tracker, iss);
    EXPECT_EQ(sample.lastDopplerHours, 23.9999);
    EXPECT_EQ(sample.lastDopplerRange, 1500);
    tracker.clock.utHours = 0.0020;
    tracker.look.rangeKm = 1490;
    rangeSample(tracker, iss);
    EXPECT_EQ(sample.lastDopplerHours, 0.0020);
    EXPECT_EQ(sample.lastDopplerRange, 1490);
    EXPECT_EQ(tracker.frequency.approachSpeed, 476);
    // A sample at 0h UT is a sample: the next call more than 5.4 s later
    // computes from it.
    sample = {1500, 0};
    tracker.clock.utHours = 0.0016;
    tracker.look.rangeKm = 1485;
    rangeSample(tracker, iss);
    EXPECT_EQ(sample.lastDopplerHours, 0.0016);
    EXPECT_EQ(tracker.frequency.approachSpeed, 937);
}

}  // namespace
}  // namespace kiertola::radio
