/*
 * Brings a tracker to the point where a benchmark can step it, calling the program's start-up
 * operations directly. The constructor writes the data files, builds host, PC and tracker on top
 * of each other, then loads configuration, date, elements, station and projection. follow() must
 * come before timing the tracking phase: it chooses and sets up a satellite and steps until its
 * search is over.
 */
#include "support/headless_station.h"

#include <stdexcept>

#include "core/loaders.h"
#include "core/satellite_choice.h"
#include "core/satellite_setup.h"
#include "core/startup_state.h"
#include "core/station_choice.h"
#include "core/tracking_cycle.h"
#include "data/config.h"
#include "map/world_map.h"
#include "orbit/clock_reading.h"
#include "orbit/propagation.h"
#include "screen/screen.h"
#include "support/amateur_satellites.h"
#include "support/config_fixture.h"
#include "support/data_files.h"

namespace kiertola::testing {

HeadlessStation::HeadlessStation(const Settings& settings) {
    writeConfig(data_);
    writeElementFile(data_, amateurSatellites2026());
    writeStationFile(data_, {{"Helsinki", 60.17, 24.94, 20}});
    writeModeFile(data_, true);
    data_.write("KARPISTE.DTA", smallMap());
    // Runs after the standard files are written and before any is read, so the caller's files are
    // there when the start-up looks for them.
    if (settings.moreData) settings.moreData(data_);
    frontends::headless::HeadlessOptions options;
    options.start = *frontends::headless::parseClock(settings.clock);
    options.tickMilliseconds = settings.tickMilliseconds;
    // The keyboard polls go on as long as the script lasts.
    options.script = std::get<std::vector<frontends::headless::ScriptLine>>(
        frontends::headless::parseScript("sleep 10000000\n"));
    // Each object is built on the one before it. The members are declared in the same order, so
    // they are destroyed in reverse and the tracker goes first.
    host_ = std::make_unique<frontends::headless::HeadlessHost>(options);
    pc_ = std::make_unique<platform::Pc>(*host_, data_.path());
    host_->attach(*pc_);
    tracker_ = std::make_unique<Tracker>(*pc_, std::vector<std::string>{"k"});
    Tracker& t = *tracker_;
    t.startup.startMode = core::startModeOf("k");
    data::loadConfig(t);
    orbit::readDate(t);
    orbit::siderealAtYearStart(t);
    core::checkElementFile(t);
    core::chooseStation(t);
    map::computeProjection(t);
    screen::setVersionText(t, "08.03.94");
    pc_->video.setDirectVideo(false);
}

// Stepping goes on while the phase is not Tracking or a search is still forced, so a pending
// forced search is also worked off before this returns.
void HeadlessStation::follow(const std::string& satellite) {
    Tracker& t = *tracker_;
    t.startup.requestedPairFirst = satellite;
    core::choosePairOrSatellites(t);
    core::satelliteSetUp(t);
    while (orbit::phaseOf(t.search) != orbit::CyclePhase::Tracking || t.search.forceSearch) step();
}

void HeadlessStation::step() {
    if (core::runStep(*tracker_) != core::StepOutcome::Continue) throw std::logic_error("the satellite changed");
}

}  // namespace kiertola::testing
