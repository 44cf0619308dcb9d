/*
 * Sets up a tracker with chosen satellites, clock and station, for tests that examine passes. The
 * constructor writes the data files and runs the start-up steps; setUp() then loads one satellite
 * and must come before the elevation and search methods. These share the tracker's compute time:
 * elevationAt() and crossing() move it, and runSearchToTracking() starts from wherever it stands.
 */
#include "support/pass_fixture.h"

#include <stdexcept>

#include "core/loaders.h"
#include "core/satellite_choice.h"
#include "core/station_choice.h"
#include "core/tracking_cycle.h"
#include "data/config.h"
#include "map/overlays.h"
#include "map/world_map.h"
#include "orbit/clock_reading.h"
#include "orbit/look_angles.h"
#include "orbit/pass_search.h"
#include "orbit/propagation.h"
#include "support/config_fixture.h"
#include "support/frequency_files.h"

namespace kiertola::testing {

namespace {

// Ends a search that would otherwise go on forever, with an exception.
constexpr int kMostSearchSteps = 200000;

}  // namespace

PassFixture::PassFixture(const std::vector<StoredElements>& satellites, const std::string& clock,
                         const PassStation& station, const std::string& script) {
    // The files are all written before the harness is made and the steps below read them.
    writeConfig(data_);
    writeElementFile(data_, satellites);
    writeStationFile(data_, {{station.name, station.latitude, station.longitude, station.height}});
    writeModeFile(data_, true);
    data_.write("KARPISTE.DTA", smallMap());
    writeFrequencyList(data_, {});  // no satellite listed: no frequencies, no notice
    HarnessSettings settings;
    settings.clock = clock;
    settings.script = script;
    harness_ = std::make_unique<TrackerHarness>(data_.path(), settings);
    Tracker& t = tracker();
    // Start mode "k": the station is taken without its summary's question.
    t.startup.startMode = core::StartMode::MovingLine;
    // The start-up runs inside the harness so that a step that ends the program comes back as an
    // exit code. A fixture has no use for a half-started tracker, so such a code becomes an
    // exception.
    const auto ended = harness_->run([](Tracker& started) {
        data::loadConfig(started);
        orbit::readDate(started);
        orbit::siderealAtYearStart(started);
        core::checkElementFile(started);
        core::chooseStation(started);
        map::computeProjection(started);
    });
    if (ended) throw std::runtime_error("the start of the pass fixture ended the program with " + std::to_string(*ended));
    t.titleLine.versionText = "08.03.94";
}

void PassFixture::setUp(const std::string& name, double dayNumber) {
    Tracker& t = tracker();
    t.choice.currentSatellite = name;
    // Only the first satellite set up is entered here; later calls change currentSatellite alone.
    if (t.choice.firstSatellite.empty()) t.choice.firstSatellite = name;
    core::resetForSatellite(t);
    if (!core::loadElements(t, name)) throw std::runtime_error("refused " + name);
    core::setUpComputeTime(t);
    // A positive day number replaces the time just computed, and 0 or less keeps it. This has to
    // come before startPropagation(), which then starts from the chosen time.
    if (dayNumber > 0) t.time.computeTime = dayNumber;
    map::prepareFootprint(t, t.elements.semiMajorAxis);
    orbit::startPropagation(t);
}

// Sets the compute time and leaves it there, so a later call that needs another instant must set
// its own.
double PassFixture::elevationAt(double dayNumber) {
    Tracker& t = tracker();
    t.time.computeTime = dayNumber;
    orbit::advanceOrbit(t);
    orbit::lookAngles(t);
    return t.look.elevationDeg;
}

// Samples the elevation every stepDays and returns the first sample that meets the condition, not
// an exact crossing. With a step of 1/1440 the result can be up to a minute late, and a pass
// shorter than the step can be missed. If the condition already holds at `from`, that day is
// returned.
double PassFixture::crossing(double from, double thresholdDeg, bool rising, double stepDays, double limitDays) {
    for (double day = from; day < from + limitDays; day += stepDays) {
        const double elevation = elevationAt(day);
        // An elevation equal to the threshold counts as below it: at a threshold of 0, exactly 0
        // is not yet risen and is already set.
        if (rising ? elevation > thresholdDeg : elevation <= thresholdDeg) return day;
    }
    throw std::runtime_error("no crossing within the limit");
}

// Returns the number of search steps taken, which is 0 when the satellite is already in the
// tracking phase after the first preamble.
int PassFixture::runSearchToTracking() {
    Tracker& t = tracker();
    core::computeStep(t);
    orbit::searchPreamble(t, core::pairSearch(t));
    int steps = 0;
    while (orbit::phaseOf(t.search) != orbit::CyclePhase::Tracking) {
        if (++steps > kMostSearchSteps) throw std::runtime_error("the search does not end");
        core::searchStep(t);
        // The search step may move the time, so the position is computed again before the preamble
        // decides the phase.
        core::computeStep(t);
        orbit::searchPreamble(t, core::pairSearch(t));
    }
    return steps;
}

}  // namespace kiertola::testing
