/*
 * Turns the text input of a comparison probe into a tracker ready to be asked for results. Lines
 * are parsed into a ProbeInput; ProbeStation writes its elements and station as data files in its
 * own directory, and start() has the tracker read them back, so start() must come before any
 * question to the tracker. Input errors give an empty result, while a bad clock or too many
 * satellites throw.
 */
#include "support/reference_probe.h"

#include <iostream>
#include <sstream>
#include <stdexcept>

#include "core/loaders.h"
#include "core/station_choice.h"
#include "orbit/clock_reading.h"
#include "orbit/propagation.h"
#include "tracker/tracker.h"

namespace kiertola::testing {

std::optional<ProbeInput> readProbeInput(std::istream& in, std::string_view instantWord) {
    ProbeInput input;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "clock") {
            words >> input.clock;
        } else if (kind == "station") {
            words >> input.latitude >> input.longitude >> input.height;
        } else if (kind == "element") {
            StoredElements e;
            e.semiMajorAxis = 0;
            words >> e.name >> e.epochYear >> e.epochDay >> e.inclination >> e.raan >> e.eccentricity >> e.argPerigee >>
                e.meanAnomaly >> e.meanMotion >> e.decay >> e.epochRev;
            input.elements.push_back(e);
        } else if (kind == instantWord) {
            std::pair<std::string, double> instant;
            words >> instant.first >> instant.second;
            input.instants.push_back(instant);
        } else if (!kind.empty()) {
            std::cerr << "unknown line: " << line << "\n";
            return std::nullopt;
        }
        // An empty line also fails the stream, hence the test of kind. A clock line without a
        // value passes and leaves the clock as it was.
        if (!words && !kind.empty() && kind != "clock") {
            std::cerr << "bad line: " << line << "\n";
            return std::nullopt;
        }
    }
    return input;
}

namespace {

frontends::headless::HeadlessOptions optionsAt(const std::string& clock) {
    frontends::headless::HeadlessOptions options;
    const auto start = frontends::headless::parseClock(clock);
    if (!start) throw std::runtime_error("bad clock " + clock);
    options.start = *start;
    return options;
}

void writeProbeDataFiles(const TempDirectory& directory, const ProbeInput& input) {
    // The limit is checked before any file is written, so an oversized input leaves the directory
    // without data files.
    if (input.elements.size() > 49) throw std::runtime_error("too many satellites");
    writeElementFile(directory, input.elements);
    writeStationFile(directory, {{"REFERENCE", input.latitude, input.longitude, input.height}});
    writeModeFile(directory, true);
}

}  // namespace

// The members are built in the order of their declaration: the Pc needs the host and the
// directory, the tracker needs the Pc. The files follow in the body, as they are first read in
// start().
ProbeStation::ProbeStation(const ProbeInput& input)
    : host_(optionsAt(input.clock)), pc_(host_, directory_.path()), tracker_(pc_, {}) {
    writeProbeDataFiles(directory_, input);
    host_.attach(pc_);
}

void ProbeStation::start() {
    tracker_.startup.startMode = core::StartMode::MovingLine;  // no station question
    orbit::readDate(tracker_);
    orbit::siderealAtYearStart(tracker_);
    core::checkElementFile(tracker_);
    core::chooseStation(tracker_);
}

}  // namespace kiertola::testing
