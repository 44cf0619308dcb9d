#pragma once
// The passes of a satellite over the station: its positions at the sample
// times (a table's lines are those at which it is up), and each pass with
// its AOS, culmination and LOS found to the second between the samples.
// Where the model has no position at a sample (SGP4: a satellite decayed
// by then), the scan ends there, as the tracker loses the satellite: a pass
// then up ends at the last sample with a position.

#include <chrono>
#include <optional>
#include <span>
#include <vector>

#include "kiertola-data/pass_positions.h"

namespace kiertola::datatool {

struct Sample {
    Instant time;
    SkyPosition position;
};

// One pass: the satellite up (at or above the lowest elevation) from AOS to
// LOS. The search goes from sample to sample, so a pass that rises and sets
// again between two samples is not seen.
struct Pass {
    Instant aos;  // the first second up; the first sample when upAtStart
    Instant culmination;
    Instant los;  // the first second down again; the last sample (with a position) when upAtEnd
    double maxElevationDeg = 0;
    double aosAzimuthDeg = 0;
    double losAzimuthDeg = 0;
    bool upAtStart = false;  // already up at the first sample
    bool upAtEnd = false;    // still up at the last sample, or where the model lost it
};

// The first sample at which the model had no position, and why.
struct Loss {
    Instant time;
    orbit::sgp4::Error error = orbit::sgp4::Error::Decayed;
};

struct PassScan {
    std::vector<Sample> up;  // the samples at which the satellite is up, in time order
    std::vector<Pass> passes;
    std::optional<Loss> lost;  // the samples end here
};

// The sample times in time order; every one is computed, up to the first
// without a position.
PassScan scanPasses(PositionSource& source, std::span<const Instant> sampleTimes, double minElevationDeg);

// Sample times: from 0h UTC of each day, every step minutes within the day
// (the same times of day on every day).
std::vector<Instant> tableSampleTimes(std::chrono::sys_days firstDay, int days, int stepMinutes);
// From start, every step minutes, before end.
std::vector<Instant> listSampleTimes(Instant start, Instant end, int stepMinutes);

}  // namespace kiertola::datatool
