// The Doppler step through the tracker's own code, for the comparison with an
// independent model (compare_doppler_with_skyfield.py).
//
// Reads the probe lines of support/reference_probe.h with "at NAME DAYNUMBER"
// instants, and for each instant takes two range samples as a tracking step
// does: one SAMPLE_SECONDS before the instant, one at it, and runs
// dopplerStep with them for a pass under way, a down-link of 435 MHz and an
// up-link of 145.9 MHz. It writes one line per instant: NAME DAYNUMBER
// ELEVATION_DEG DOPPLER_HZ_PER_MHZ SHIFT_HZ (rxTarget less the down-link, in
// Hz) REFRESHED (1 when a new revolution began between the samples: the orbit
// model then turns its node and perigee on to the present, and the range
// jumps by up to some tens of km, once a revolution) UPLINK_SHIFT_HZ
// (txTarget less the up-link, in Hz).
//
// The time of day of the two samples is the instant's less and plus nothing
// else: a sample pair across midnight, which the program takes with the plain
// difference of the times of day (and so as almost no range rate, once a day),
// is not what is compared here.

#include <cmath>
#include <cstdio>
#include <iostream>

#include "core/loaders.h"
#include "orbit/look_angles.h"
#include "orbit/propagation.h"
#include "platform/program_end.h"
#include "radio/doppler.h"
#include "support/reference_probe.h"
#include "tracker/tracker.h"

namespace {

using namespace kiertola;

constexpr double kSampleSeconds = 6;  // just over the 5.4 s the range sample waits
constexpr double kDownLinkMHz = 435.0;
constexpr double kUpLinkMHz = 145.9;

double rangeAt(Tracker& tracker, double dayNumber) {
    tracker.time.computeTime = dayNumber;
    orbit::advanceOrbit(tracker);
    orbit::lookAngles(tracker);
    return tracker.look.rangeKm;
}

int run(std::istream& in) {
    const auto input = testing::readProbeInput(in, "at");
    if (!input) return 2;
    testing::ProbeStation station(*input);
    Tracker& tracker = station.tracker();
    try {
        station.start();
        std::string current;
        std::printf("# name day elevation dopplerPerMHz shiftHz refreshed upLinkShiftHz\n");
        for (const auto& [name, dayNumber] : input->instants) {
            if (name != current) {
                tracker.time.computeTime = dayNumber;
                if (!core::loadElements(tracker, name)) throw std::runtime_error("refused " + name);
                orbit::startPropagation(tracker);
                current = name;
            }
            const double hours = std::fmod(dayNumber, 1.0) * 24;
            const double earlierRange = rangeAt(tracker, dayNumber - kSampleSeconds / 86400);
            const double earlierOrbit = tracker.orbit.orbitNumber;
            const double range = rangeAt(tracker, dayNumber);
            const bool refreshed = tracker.orbit.orbitNumber != earlierOrbit;
            tracker.dopplerSample = {earlierRange, hours - kSampleSeconds / 3600};
            tracker.clock.utHours = hours;
            tracker.choice.currentSatellite = tracker.choice.firstSatellite = name;
            tracker.search.nextAos[1].aosTime = dayNumber;  // the pass is under way
            tracker.frequency.frequencyControlActive = false;
            tracker.frequency.downLinkFrequency = kDownLinkMHz;
            tracker.frequency.upLinkFrequency = kUpLinkMHz;
            tracker.frequency.rxCorrection = 0;
            tracker.look.rangeKm = range;
            radio::dopplerStep(tracker, {name, name, {}});
            std::printf("%s %.9f %.4f %.6f %.3f %d %.3f\n", name.c_str(), dayNumber, tracker.look.elevationDeg,
                        tracker.frequency.dopplerPerMHz, (tracker.frequency.rxTarget - kDownLinkMHz) * 1e6,
                        refreshed ? 1 : 0, (tracker.frequency.txTarget - kUpLinkMHz) * 1e6);
        }
    } catch (const platform::ProgramEnd& end) {
        std::cerr << "the program ended with code " << end.code << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main() {
    try {
        return run(std::cin);
    } catch (const std::exception& error) {
        std::cerr << "doppler_probe: " << error.what() << "\n";
        return 2;
    }
}
