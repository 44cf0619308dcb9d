// The tables against the tracker itself: their positions are those the
// tracker computes when it is started at 0h UTC of the day, and their passes
// those its own pass search finds, within one step.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "core/loaders.h"
#include "data/numbers.h"
#include "data/station_constants.h"
#include "kiertola-data/pass_positions.h"
#include "kiertola-data/pass_scan.h"
#include "map/world_map.h"
#include "orbit/look_angles.h"
#include "orbit/propagation.h"
#include "support/amateur_satellites.h"
#include "support/data_files.h"
#include "support/next_pass.h"
#include "support/reference_probe.h"

namespace kiertola::datatool {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;

constexpr double kLatitude = 60.17, kLongitude = 24.94, kHeight = 20;  // Helsinki
const sys_days kFirstDay = 2026y / 11 / 12;

// Day numbers of the sets' year, 2026: 1.0 is 0h UTC on 1 January.
double dayNumberOf(Instant instant) {
    return static_cast<double>((instant - sys_days(2025y / 12 / 31)).count()) / 86400;
}

const std::vector<testing::StoredElements>& demoSatellites() {
    static const std::vector<testing::StoredElements> sets = [] {
        std::vector<testing::StoredElements> all = testing::amateurSatellites2026();
        all.push_back(testing::heoDemo());
        return all;
    }();
    return sets;
}

// The tracker of the probes: its element file and station written for it,
// read through start-up.
testing::ProbeInput probeInput() {
    testing::ProbeInput input;
    input.clock = "2026-11-12T12:00:00";
    input.latitude = kLatitude;
    input.longitude = kLongitude;
    input.height = kHeight;
    input.elements = demoSatellites();
    return input;
}

class ToolStation {
public:
    ToolStation() {
        testing::writeElementFile(dir, demoSatellites());
        testing::writeStationFile(dir, {{"Helsinki", kLatitude, kLongitude, kHeight}});
    }
    std::unique_ptr<PositionSource> source(std::size_t slot, int days) const {
        const PositionRequest request{dir.path(),
                                      {"Helsinki", kLatitude, kLongitude, kHeight},
                                      demoSatellites()[slot].name,
                                      static_cast<int>(slot),
                                      kFirstDay,
                                      days};
        return positionSource(OrbitModel::Kepler, request);
    }
    testing::TempDirectory dir;
};

// What a table line shows of a position.
std::string shown(const SkyPosition& p) {
    return data::formatReal(p.azimuthDeg, 5, 1) + " " + data::formatReal(p.elevationDeg, 4, 1) + " " +
           data::formatReal(p.rangeKm, 6, 0) + " " + data::formatReal(p.latitudeDeg, 5, 1) + " " +
           data::formatReal(p.longitudeDeg, 6, 1);
}

TEST(PassTablesAgainstTheTracker, EachDayIsComputedAsByATrackerStartedThen) {
    const ToolStation tool;
    testing::ProbeStation probe(probeInput());
    probe.start();
    Tracker& tracker = probe.tracker();
    const int day = 1;  // 13 November, the second day of the tables
    for (std::size_t slot = 0; slot < demoSatellites().size(); ++slot) {
        const std::string& name = demoSatellites()[slot].name;
        const auto source = tool.source(slot, 3);
        ASSERT_TRUE(core::loadElements(tracker, name));
        tracker.time.computeTime = dayNumberOf(kFirstDay + std::chrono::days(day));
        orbit::startPropagation(tracker);
        int compared = 0;
        for (int minute = 0; minute < 1440; minute += 7) {
            tracker.time.computeTime = dayNumberOf(kFirstDay + std::chrono::days(day)) + minute / 1440.0;
            orbit::advanceOrbit(tracker);
            orbit::lookAngles(tracker);
            orbit::subSatellitePoint(tracker);
            const SkyPosition expected{tracker.look.azimuthRad * data::kDegreesPerRadian, tracker.look.elevationDeg,
                                       tracker.look.rangeKm, tracker.subSatellite.subSatLat * data::kDegreesPerRadian,
                                       tracker.subSatellite.subSatLon * data::kDegreesPerRadian};
            const SkyPosition table = source->at(kFirstDay + std::chrono::days(day) + std::chrono::minutes(minute));
            EXPECT_EQ(shown(table), shown(expected)) << name << " minute " << minute;
            ++compared;
        }
        EXPECT_EQ(compared, 206) << name;
    }
}

// For every pass of the two days that clears a degree, from an instant
// between it and the one before (the satellite well down), the tracker's
// search finds the pass the table shows: AOS and LOS within one step of the
// table (1 minute; 5 for HEO-DEMO, whose search steps are 86 s near the
// horizon). The table's lines of the pass are the steps from AOS to LOS.
TEST(PassTablesAgainstTheTracker, AosAndLosAgreeWithTheTrackersSearchWithinOneStep) {
    const ToolStation tool;
    testing::ProbeStation probe(probeInput());
    probe.start();
    Tracker& tracker = probe.tracker();
    map::computeProjection(tracker);
    const int days = 2;
    int compared = 0;
    double worstSeconds = 0;
    for (std::size_t slot = 0; slot < demoSatellites().size(); ++slot) {
        const std::string& name = demoSatellites()[slot].name;
        const int step = name == "HEO-DEMO" ? 5 : 1;
        const auto source = tool.source(slot, days);
        const std::vector<Instant> times = tableSampleTimes(kFirstDay, days, step);
        const PassScan scan = scanPasses(*source, times, 0);
        Instant down = kFirstDay;
        tracker.choice.currentSatellite = tracker.choice.firstSatellite = name;
        for (const Pass& pass : scan.passes) {
            const Instant searchFrom = down + (pass.aos - down) / 2;
            down = pass.los;
            if (pass.upAtStart || pass.upAtEnd || pass.maxElevationDeg < 1) continue;
            ASSERT_TRUE(core::loadElements(tracker, name));
            testing::startAt(tracker, dayNumberOf(searchFrom));
            const testing::NextPass found = testing::searchNextPass(tracker);
            ASSERT_TRUE(found.found) << name;
            const double aosSeconds = (found.aosTime - dayNumberOf(pass.aos)) * 86400;
            const double losSeconds = (found.losTime - dayNumberOf(pass.los)) * 86400;
            EXPECT_LE(std::fabs(aosSeconds), step * 60.0) << name << " AOS at day " << dayNumberOf(pass.aos);
            EXPECT_LE(std::fabs(losSeconds), step * 60.0) << name << " LOS at day " << dayNumberOf(pass.los);
            worstSeconds = std::max({worstSeconds, std::fabs(aosSeconds), std::fabs(losSeconds)});
            ++compared;

            std::vector<Instant> lines;
            for (const Sample& sample : scan.up)
                if (sample.time >= pass.aos && sample.time <= pass.los) lines.push_back(sample.time);
            std::vector<Instant> steps;
            for (const Instant time : times)
                if (time >= pass.aos && time < pass.los) steps.push_back(time);
            EXPECT_EQ(lines, steps) << name << " pass at day " << dayNumberOf(pass.aos);
        }
    }
    EXPECT_GT(compared, 100);
    std::printf("%d passes compared; AOS and LOS within %.0f s of the tracker's search\n", compared, worstSeconds);
}

}  // namespace
}  // namespace kiertola::datatool
