#pragma once
// What the comparison probes share (the programs that print the tracker's
// own results for a comparison with an independent model): their input, and
// a tracker whose element sets and station come through real data files.
//
// Input lines:
//   clock YYYY-MM-DDTHH:MM:SS                      local clock at program start
//   station LATITUDE_DEG LONGITUDE_DEG HEIGHT_M
//   element NAME EPOCHYEAR EPOCHDAY INCL RAAN E ARGP M MEANMOTION DECAY REV
//   tle1 LINE, tle2 LINE                           the element's two lines, for RADAT.TLE
//   orbit sgp4|kepler                              the model chosen (default kepler)
//   <instant word> NAME DAYNUMBER                  what the probe is asked for

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontends/headless/headless_host.h"
#include "platform/pc.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "tracker/tracker.h"

namespace kiertola::testing {

struct ProbeInput {
    std::string clock = "2026-11-12T12:00:00";
    double latitude = 0, longitude = 0, height = 0;
    std::vector<StoredElements> elements;                  // semi-major axis 0: the tracker computes it
    std::vector<std::pair<std::string, std::string>> lines;  // of the first elements, when given
    bool sgp4 = false;
    std::vector<std::pair<std::string, double>> instants;  // satellite and day number
};

// The input, or nothing (with the bad line on standard error).
std::optional<ProbeInput> readProbeInput(std::istream& in, std::string_view instantWord);

// A tracker on a headless PC at the input's clock, with RADAT.SAT,
// SIJAINTI.DTA and JAKSOT.DTA written for the input with the Real6 encoder,
// so units and conversions are those of a real run, and RADAT.TLE with the
// elements' lines, as kiertola-data's import writes it, when they are given.
class ProbeStation {
public:
    explicit ProbeStation(const ProbeInput& input);
    ProbeStation(const ProbeStation&) = delete;
    ProbeStation& operator=(const ProbeStation&) = delete;

    // Reads the files as start-up does, without questions: the clock's date
    // and its sidereal constant, the element file census and the station.
    // May end the program (a stop screen), as start-up may.
    void start();

    Tracker& tracker() { return tracker_; }
    platform::Pc& pc() { return pc_; }

private:
    TempDirectory directory_;
    frontends::headless::HeadlessHost host_;
    platform::Pc pc_;
    Tracker tracker_;
};

}  // namespace kiertola::testing
