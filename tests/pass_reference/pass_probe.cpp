// The next passes the tracker predicts, through its own files and search
// steps, for the comparison with SGP4 (compare_passes_with_skyfield.py).
//
// Reads lines from standard input:
//   clock YYYY-MM-DDTHH:MM:SS                      local clock at program start
//   station LATITUDE_DEG LONGITUDE_DEG HEIGHT_M
//   element NAME EPOCHYEAR EPOCHDAY INCL RAAN E ARGP M MEANMOTION DECAY REV
//   from NAME DAYNUMBER
// and writes one line per "from": NAME START AOS MAXEL LOS STEPS FOUND (day
// numbers and degrees; FOUND 0 when the search gave up at its window's end).

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/station.h"
#include "frontends/headless/headless_host.h"
#include "map/world_map.h"
#include "orbit/clock_reading.h"
#include "orbit/element_file.h"
#include "orbit/propagation.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "support/next_pass.h"
#include "tracker/tracker.h"

namespace {

using namespace kiertola;

int run(std::istream& in) {
    std::string clock = "2026-11-12T12:00:00";
    double latitude = 0, longitude = 0, height = 0;
    std::vector<testing::StoredElements> elements;
    std::vector<std::pair<std::string, double>> starts;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "clock") {
            words >> clock;
        } else if (kind == "station") {
            words >> latitude >> longitude >> height;
        } else if (kind == "element") {
            testing::StoredElements e;
            e.semiMajorAxis = 0;
            words >> e.name >> e.epochYear >> e.epochDay >> e.inclination >> e.raan >> e.eccentricity >> e.argPerigee >>
                e.meanAnomaly >> e.meanMotion >> e.decay >> e.epochRev;
            elements.push_back(e);
        } else if (kind == "from") {
            std::pair<std::string, double> start;
            words >> start.first >> start.second;
            starts.push_back(start);
        } else if (!kind.empty()) {
            std::cerr << "unknown line: " << line << "\n";
            return 2;
        }
        if (!words && !kind.empty() && kind != "clock") {
            std::cerr << "bad line: " << line << "\n";
            return 2;
        }
    }

    const testing::TempDirectory directory;
    testing::writeElementFile(directory, elements);
    testing::writeStationFile(directory, {{"REFERENCE", latitude, longitude, height}});
    testing::writeModeFile(directory, true);
    frontends::headless::HeadlessOptions options;
    const auto start = frontends::headless::parseClock(clock);
    if (!start) throw std::runtime_error("bad clock " + clock);
    options.start = *start;
    frontends::headless::HeadlessHost host(options);
    platform::Pc pc(host, directory.path());
    host.attach(pc);
    Tracker tracker(pc, {"k"});
    tracker.startup.startMode = tracker.parameters.front();  // no station question
    try {
        orbit::readDate(tracker);
        orbit::siderealAtYearStart(tracker);
        orbit::checkElementFile(tracker);
        data::loadStation(tracker);
        map::computeProjection(tracker);
        std::printf("# name start aos maxElevation los steps found\n");
        for (const auto& [name, dayNumber] : starts) {
            tracker.choice.currentSatellite = tracker.choice.firstSatellite = name;
            if (!orbit::loadElements(tracker, name)) throw std::runtime_error("refused " + name);
            testing::startAt(tracker, dayNumber);
            const testing::NextPass pass = testing::searchNextPass(tracker);
            std::printf("%s %.9f %.9f %.3f %.9f %d %d\n", name.c_str(), pass.start, pass.aosTime, pass.maxElevation,
                        pass.losTime, pass.steps, pass.found ? 1 : 0);
        }
    } catch (const platform::ProgramEnd& end) {
        std::cerr << "the program ended with code " << end.code << "\n";
        for (const std::string& row : pc.video.visibleText()) std::cerr << row << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main() {
    try {
        return run(std::cin);
    } catch (const std::exception& error) {
        std::cerr << "pass_probe: " << error.what() << "\n";
        return 2;
    }
}
