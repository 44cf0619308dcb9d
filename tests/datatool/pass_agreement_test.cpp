// The tables and the list against the tracker itself, under either model
// (--orbit kepler and sgp4, RADAT.TLE beside RADAT.SAT): their positions are
// those the tracker computes when it is started at 0h UTC of the day, and
// their passes those its own pass search finds, within one step.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/loaders.h"
#include "data/numbers.h"
#include "data/station_constants.h"
#include "kiertola-data/commands.h"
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

using testing::demoLines;
using testing::demoSatellites;

// The tracker of the probes: its element file, RADAT.TLE and station
// written for it, read through start-up, the model chosen.
testing::ProbeInput probeInput(OrbitModel model) {
    testing::ProbeInput input;
    input.clock = "2026-11-12T12:00:00";
    input.latitude = kLatitude;
    input.longitude = kLongitude;
    input.height = kHeight;
    input.elements = demoSatellites();
    for (const testing::StoredLines& lines : demoLines()) input.lines.emplace_back(lines.line1, lines.line2);
    input.sgp4 = model == OrbitModel::Sgp4;
    return input;
}

std::string modelOption(OrbitModel model) { return model == OrbitModel::Sgp4 ? "sgp4" : "kepler"; }

class ToolStation {
public:
    ToolStation() {
        testing::writeElementFile(dir, demoSatellites());
        testing::writeElementLines(dir, demoLines());
        testing::writeStationFile(dir, {{"Helsinki", kLatitude, kLongitude, kHeight}});
    }
    std::unique_ptr<PositionSource> source(OrbitModel model, std::size_t slot, int days) const {
        const PositionRequest request{dir.path(),
                                      {"Helsinki", kLatitude, kLongitude, kHeight},
                                      demoSatellites()[slot].name,
                                      static_cast<int>(slot),
                                      kFirstDay,
                                      days};
        auto made = positionSource(model, request);
        EXPECT_EQ(made->model(), model) << "every satellite here has its lines";
        return made;
    }
    // passes --json for the days, under the model.
    std::string listed(OrbitModel model, int days) const {
        std::ostringstream out, err;
        const std::vector<std::string> arguments = {"passes", "--dir", dir.path().string(), "--json",
                                                    "--from", "2026-11-12", "--days", std::to_string(days),
                                                    "--orbit", modelOption(model)};
        const int code = runKiertolaData(arguments, out, err);
        EXPECT_EQ(code, 0) << err.str();
        EXPECT_EQ(err.str(), "") << "no note: every satellite has its lines";
        return out.str();
    }
    testing::TempDirectory dir;
};

class PassTablesAgainstTheTracker : public ::testing::TestWithParam<OrbitModel> {};

INSTANTIATE_TEST_SUITE_P(BothModels, PassTablesAgainstTheTracker,
                         ::testing::Values(OrbitModel::Station, OrbitModel::Sgp4),
                         [](const ::testing::TestParamInfo<OrbitModel>& tested) { return modelOption(tested.param); });

// The tracker started for the satellite at an instant, as the probes start
// it: the set taken and its model chosen by the tracker's loader.
void loadInto(Tracker& tracker, const std::string& name, OrbitModel model) {
    ASSERT_TRUE(core::loadElements(tracker, name));
    ASSERT_EQ(tracker.orbitModel.sgp4.has_value(), model == OrbitModel::Sgp4) << name;
}

// The tracker's own pass search under the model, and how far from it the
// passes compared lie.
class TrackerSearch {
public:
    explicit TrackerSearch(OrbitModel model) : model_(model), probe_(probeInput(model)) {
        probe_.start();
        map::computeProjection(probe_.tracker());
    }

    // Where the search, started between the pass and the one before, finds
    // the pass: AOS and LOS within `stepSeconds` of those given.
    void expectPass(const std::string& name, Instant searchFrom, Instant aos, Instant los, double stepSeconds) {
        Tracker& tracker = probe_.tracker();
        tracker.choice.currentSatellite = tracker.choice.firstSatellite = name;
        loadInto(tracker, name, model_);
        testing::startAt(tracker, dayNumberOf(searchFrom));
        const testing::NextPass found = testing::searchNextPass(tracker);
        EXPECT_TRUE(found.found) << name;
        EXPECT_EQ(found.sgp4Error, 0) << name;
        const double aosSeconds = (found.aosTime - dayNumberOf(aos)) * 86400;
        const double losSeconds = (found.losTime - dayNumberOf(los)) * 86400;
        EXPECT_LE(std::fabs(aosSeconds), stepSeconds) << name << " AOS at day " << dayNumberOf(aos);
        EXPECT_LE(std::fabs(losSeconds), stepSeconds) << name << " LOS at day " << dayNumberOf(los);
        double& worst = name == "HEO-DEMO" ? worstHeo_ : worst_;
        worst = std::max({worst, std::fabs(aosSeconds), std::fabs(losSeconds)});
        ++compared_;
    }

    void report(const char* what) const {
        EXPECT_GT(compared_, 100);
        std::printf("%s: %d %s compared; AOS and LOS within %.0f s of the tracker's search (HEO-DEMO %.0f s)\n",
                    modelOption(model_).c_str(), compared_, what, worst_, worstHeo_);
    }

private:
    OrbitModel model_;
    testing::ProbeStation probe_;
    int compared_ = 0;
    double worst_ = 0, worstHeo_ = 0;
};

// What a table line shows of a position.
std::string shown(const SkyPosition& p) {
    return data::formatReal(p.azimuthDeg, 5, 1) + " " + data::formatReal(p.elevationDeg, 4, 1) + " " +
           data::formatReal(p.rangeKm, 6, 0) + " " + data::formatReal(p.latitudeDeg, 5, 1) + " " +
           data::formatReal(p.longitudeDeg, 6, 1);
}

TEST_P(PassTablesAgainstTheTracker, EachDayIsComputedAsByATrackerStartedThen) {
    const OrbitModel model = GetParam();
    const ToolStation tool;
    testing::ProbeStation probe(probeInput(model));
    probe.start();
    Tracker& tracker = probe.tracker();
    const int day = 1;  // 13 November, the second day of the tables
    for (std::size_t slot = 0; slot < demoSatellites().size(); ++slot) {
        const std::string& name = demoSatellites()[slot].name;
        const auto source = tool.source(model, slot, 3);
        loadInto(tracker, name, model);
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
            const auto table = source->at(kFirstDay + std::chrono::days(day) + std::chrono::minutes(minute));
            ASSERT_FALSE(table.isError()) << name;
            EXPECT_EQ(shown(*table), shown(expected)) << name << " minute " << minute;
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
TEST_P(PassTablesAgainstTheTracker, AosAndLosAgreeWithTheTrackersSearchWithinOneStep) {
    const OrbitModel model = GetParam();
    const ToolStation tool;
    TrackerSearch search(model);
    const int days = 2;
    for (std::size_t slot = 0; slot < demoSatellites().size(); ++slot) {
        const std::string& name = demoSatellites()[slot].name;
        const int step = name == "HEO-DEMO" ? 5 : 1;
        const auto source = tool.source(model, slot, days);
        const std::vector<Instant> times = tableSampleTimes(kFirstDay, days, step);
        const PassScan scan = scanPasses(*source, times, 0);
        ASSERT_FALSE(scan.lost) << name;
        Instant down = kFirstDay;
        for (const Pass& pass : scan.passes) {
            const Instant searchFrom = down + (pass.aos - down) / 2;
            down = pass.los;
            if (pass.upAtStart || pass.upAtEnd || pass.maxElevationDeg < 1) continue;
            search.expectPass(name, searchFrom, pass.aos, pass.los, step * 60.0);

            std::vector<Instant> lines;
            for (const Sample& sample : scan.up)
                if (sample.time >= pass.aos && sample.time <= pass.los) lines.push_back(sample.time);
            std::vector<Instant> steps;
            for (const Instant time : times)
                if (time >= pass.aos && time < pass.los) steps.push_back(time);
            EXPECT_EQ(lines, steps) << name << " pass at day " << dayNumberOf(pass.aos);
        }
    }
    search.report("table passes");
}

// A pass of `passes --json`.
struct ListedPass {
    std::string satellite;
    Instant aos, los;
    double maxElevationDeg = 0;
    bool cut = false;  // up at the start or the end of the window
};

std::string jsonField(const std::string& object, const std::string& key) {
    const std::string start = "\"" + key + "\":";
    const auto at = object.find(start);
    if (at == std::string::npos) return "";
    const auto from = at + start.size();
    std::string value = object.substr(from, object.find_first_of(",}", from) - from);
    if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

Instant isoInstant(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%dZ", &year, &month, &day, &hour, &minute, &second), 6)
        << text;
    return sys_days(std::chrono::year(year) / month / day) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

std::vector<ListedPass> listedPasses(const std::string& json) {
    std::vector<ListedPass> passes;
    std::istringstream lines(json);
    for (std::string object; std::getline(lines, object);) {
        if (jsonField(object, "kind") != "pass") continue;
        passes.push_back({jsonField(object, "satellite"), isoInstant(jsonField(object, "aos")),
                          isoInstant(jsonField(object, "los")), std::stod(jsonField(object, "maxElevation")),
                          jsonField(object, "upAtStart") == "true" || jsonField(object, "upAtEnd") == "true"});
    }
    return passes;
}

// The list (AOS and LOS to the second between its 1-minute steps) finds
// every pass of the two days where the tracker's own search does: within a
// minute (five for HEO-DEMO, whose search trials near the horizon are 86 s
// apart and which rises slowly through the search's -0.3 degrees).
TEST_P(PassTablesAgainstTheTracker, TheListsPassesAreTheTrackers) {
    const OrbitModel model = GetParam();
    const ToolStation tool;
    TrackerSearch search(model);
    const std::vector<ListedPass> passes = listedPasses(tool.listed(model, 2));
    for (const testing::StoredElements& satellite : demoSatellites()) {
        const std::string& name = satellite.name;
        Instant down = kFirstDay;
        for (const ListedPass& pass : passes) {
            if (pass.satellite != name) continue;
            const Instant searchFrom = down + (pass.aos - down) / 2;
            down = pass.los;
            if (pass.cut || pass.maxElevationDeg < 1) continue;
            search.expectPass(name, searchFrom, pass.aos, pass.los, name == "HEO-DEMO" ? 300 : 60);
        }
    }
    search.report("listed passes");
}

}  // namespace
}  // namespace kiertola::datatool
