#pragma once
// The passes of a satellite over the station: its positions at the sample
// times (a table's lines are those at which it is up), and each pass with
// its AOS, culmination and LOS found to the second between the samples.

#include <chrono>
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
    Instant los;  // the first second down again; the last sample when upAtEnd
    double maxElevationDeg = 0;
    double aosAzimuthDeg = 0;
    double losAzimuthDeg = 0;
    bool upAtStart = false;  // already up at the first sample
    bool upAtEnd = false;    // still up at the last sample
};

struct PassScan {
    std::vector<Sample> up;  // the samples at which the satellite is up, in time order
    std::vector<Pass> passes;
};

// The sample times in time order; every one is computed.
PassScan scanPasses(PositionSource& source, std::span<const Instant> sampleTimes, double minElevationDeg);

// Sample times: from 0h UTC of each day, every step minutes within the day
// (the same times of day on every day).
std::vector<Instant> tableSampleTimes(std::chrono::sys_days firstDay, int days, int stepMinutes);
// From start, every step minutes, before end.
std::vector<Instant> listSampleTimes(Instant start, Instant end, int stepMinutes);

}  // namespace kiertola::datatool
