// Look angles and sub-satellite points through the tracker's own orbit code,
// for the comparison with an independent model (compare_with_skyfield.py).
//
// Reads lines from standard input:
//   clock YYYY-MM-DDTHH:MM:SS                      local clock at program start
//   station LATITUDE_DEG LONGITUDE_DEG HEIGHT_M
//   element NAME EPOCHYEAR EPOCHDAY INCL RAAN E ARGP M MEANMOTION DECAY REV
//   at NAME DAYNUMBER
// (and the lines and model of reference_probe.h) and writes one line per
// "at": NAME DAYNUMBER AZIMUTH_DEG ELEVATION_DEG RANGE_KM SUBLAT_DEG
// SUBLON_DEG (geocentric latitude, east longitude) MEANANOMALY_RAD
// ORBITNUMBER PHASE256 MODEL, the model "kepler", "sgp4" or "error:N" (SGP4
// gave no position: error N, the other columns those of the last one).
//
// The elements and the station go through the real data files: they are
// written with the Real6 encoder into RADAT.SAT, SIJAINTI.DTA and JAKSOT.DTA
// of a scratch directory and read back by checkElementFile, chooseStation and
// loadElements, so units and conversions are those of a real run. A satellite
// is set up (startPropagation) at its first instant and then tracked.

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/loaders.h"
#include "frontends/headless/headless_host.h"
#include "orbit/clock_reading.h"
#include "orbit/look_angles.h"
#include "orbit/orbit_model.h"
#include "orbit/propagation.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "support/fixtures.h"
#include "support/reference_probe.h"
#include "tracker/tracker.h"

namespace {

using namespace kiertola;

constexpr double kDegreesPerRadian = 57.29577951308232;

int run(std::istream& in) {
    const auto input = testing::readProbeInput(in, "at");
    if (!input) return 2;
    testing::ProbeStation station(*input);
    Tracker& tracker = station.tracker();
    platform::Pc& pc = station.pc();
    int code = 0;
    try {
        station.start();
        std::string current;
        std::printf("# name day azimuth elevation range sublat sublon\n");
        for (const auto& [name, dayNumber] : input->instants) {
            tracker.time.computeTime = dayNumber;
            if (name != current) {
                if (!core::loadElements(tracker, name)) throw std::runtime_error("refused " + name);
                orbit::startPropagation(tracker);
                current = name;
            }
            orbit::advanceOrbit(tracker);
            orbit::lookAngles(tracker);
            orbit::subSatellitePoint(tracker);
            const auto failure = orbit::sgp4Failure(tracker);
            const std::string model = failure ? "error:" + std::to_string(static_cast<int>(*failure))
                                      : tracker.orbitModel.sgp4 ? "sgp4"
                                                                : "kepler";
            std::printf("%s %.9f %.6f %.6f %.5f %.6f %.6f %.10f %.0f %.0f %s\n", name.c_str(), dayNumber,
                        tracker.look.azimuthRad * kDegreesPerRadian, tracker.look.elevationDeg, tracker.look.rangeKm,
                        tracker.subSatellite.subSatLat * kDegreesPerRadian,
                        tracker.subSatellite.subSatLon * kDegreesPerRadian, tracker.orbit.meanAnomalyNow,
                        tracker.orbit.orbitNumber, tracker.orbit.phase256, model.c_str());
        }
    } catch (const platform::ProgramEnd& end) {
        std::cerr << "the program ended with code " << end.code << "\n";
        for (const std::string& row : pc.video.visibleText()) std::cerr << row << "\n";
        code = 1;
    }
    return code;
}

}  // namespace

int main() {
    try {
        return run(std::cin);
    } catch (const std::exception& error) {
        std::cerr << "reference_probe: " << error.what() << "\n";
        return 2;
    }
}
