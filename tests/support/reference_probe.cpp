/*
 * Turns a text description of a clock, a station, satellites and wanted instants into a tracker
 * that gets them through real data files. readProbeInput fills a ProbeInput and refuses the whole
 * input at the first bad line. ProbeStation writes that input into its own temporary directory,
 * and start() makes the tracker read it back. The files are written only after the tracker is
 * constructed, so start() has to run before results are asked for.
 */
#include "support/reference_probe.h"

#include <iostream>
#include <sstream>
#include <stdexcept>

#include "core/loaders.h"
#include "core/station_choice.h"
#include "data/element_lines.h"
#include "orbit/clock_reading.h"
#include "orbit/orbit_model.h"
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
            // An empty pair goes in with each element, so lines[n] belongs to elements[n] and a
            // tle1 or tle2 line goes to the element read last.
            input.lines.emplace_back();
        } else if (kind == "tle1" || kind == "tle2") {
            std::string text;
            // The rest of the line is taken whole because element lines contain blanks. With
            // nothing after the word the stream fails, and the line is refused below.
            std::getline(words >> std::ws, text);
            if (input.lines.empty()) {
                std::cerr << "element lines before their element: " << line << "\n";
                return std::nullopt;
            }
            (kind == "tle1" ? input.lines.back().first : input.lines.back().second) = text;
        } else if (kind == "orbit") {
            std::string model;
            words >> model;
            input.sgp4 = model == "sgp4";
        } else if (kind == instantWord) {
            std::pair<std::string, double> instant;
            words >> instant.first >> instant.second;
            input.instants.push_back(instant);
        } else if (!kind.empty()) {
            std::cerr << "unknown line: " << line << "\n";
            return std::nullopt;
        }
        // Blank lines pass because kind is empty. A clock line without a time passes too and
        // leaves input.clock as it was; a missing or unreadable number ends the reading.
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
    if (input.elements.size() > 49) throw std::runtime_error("too many satellites");
    writeElementFile(directory, input.elements);
    writeStationFile(directory, {{"REFERENCE", input.latitude, input.longitude, input.height}});
    writeModeFile(directory, true);
    // Every slot's entry in its place, the lines of an element given none
    // left empty (no set for that slot).
    bool anyLines = false;
    std::string lines;
    for (std::size_t n = 0; n < input.elements.size(); ++n) {
        // An input filled by hand may have fewer line pairs than elements; the later slots then
        // get empty lines, so entry n still stands for element n.
        const auto given = n < input.lines.size() ? input.lines[n] : std::pair<std::string, std::string>{};
        anyLines = anyLines || !given.first.empty();
        lines += data::elementLinesEntry(input.elements[n].name, given.first, given.second);
    }
    if (anyLines) directory.writeText(data::kElementLinesFileName, lines);
}

}  // namespace

// directory_ is declared before pc_, so its path exists when pc_ takes it.
ProbeStation::ProbeStation(const ProbeInput& input)
    : host_(optionsAt(input.clock)), pc_(host_, directory_.path()), tracker_(pc_, {}) {
    writeProbeDataFiles(directory_, input);
    host_.attach(pc_);
    orbit::setOrbitModel(tracker_, input.sgp4 ? orbit::OrbitModel::Sgp4 : orbit::OrbitModel::Station);
}

void ProbeStation::start() {
    tracker_.startup.startMode = core::StartMode::MovingLine;  // no station question
    orbit::readDate(tracker_);
    orbit::siderealAtYearStart(tracker_);
    core::checkElementFile(tracker_);
    core::chooseStation(tracker_);
}

}  // namespace kiertola::testing
