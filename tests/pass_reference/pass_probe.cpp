// The next passes the tracker predicts, through its own files and search
// steps, for the comparison with SGP4 (compare_passes_with_skyfield.py).
//
// Reads lines from standard input:
//   clock YYYY-MM-DDTHH:MM:SS                      local clock at program start
//   station LATITUDE_DEG LONGITUDE_DEG HEIGHT_M
//   element NAME EPOCHYEAR EPOCHDAY INCL RAAN E ARGP M MEANMOTION DECAY REV
//   from NAME DAYNUMBER
// (and the lines and model of reference_probe.h) and writes one line per
// "from": NAME START AOS MAXEL LOS STEPS FOUND (day numbers and degrees;
// FOUND 0 when the search gave up at its window's end), then the trials that
// decided: BEFOREAOS AOSTRIAL CULMINATION-2 CULMINATION-1 FALL BEFORELOS
// LOSTRIAL, and SGP4ERROR FAILEDTRIAL (0 0, or SGP4's error at the trial
// where it had no position, and that trial).

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/loaders.h"
#include "frontends/headless/headless_host.h"
#include "map/world_map.h"
#include "orbit/clock_reading.h"
#include "orbit/propagation.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "support/reference_probe.h"
#include "support/fixtures.h"
#include "support/next_pass.h"
#include "tracker/tracker.h"

namespace {

using namespace kiertola;

int run(std::istream& in) {
    const auto input = testing::readProbeInput(in, "from");
    if (!input) return 2;
    testing::ProbeStation station(*input);
    Tracker& tracker = station.tracker();
    platform::Pc& pc = station.pc();
    try {
        station.start();
        map::computeProjection(tracker);
        std::printf("# name start aos maxElevation los steps found\n");
        for (const auto& [name, dayNumber] : input->instants) {
            tracker.choice.currentSatellite = tracker.choice.firstSatellite = name;
            if (!core::loadElements(tracker, name)) throw std::runtime_error("refused " + name);
            testing::startAt(tracker, dayNumber);
            const testing::NextPass pass = testing::searchNextPass(tracker);
            std::printf("%s %.9f %.9f %.3f %.9f %d %d", name.c_str(), pass.start, pass.aosTime, pass.maxElevation,
                        pass.losTime, pass.steps, pass.found ? 1 : 0);
            for (const double trial : {pass.beforeAosTrial, pass.aosTrial, pass.culminationTrials[0],
                                       pass.culminationTrials[1], pass.culminationTrials[2], pass.beforeLosTrial,
                                       pass.losTrial})
                std::printf(" %.9f", trial);
            std::printf(" %d %.9f\n", pass.sgp4Error, pass.failedTrial);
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
