#pragma once
// The Doppler-shifted down-link of a pass as a receiver sees it, from the
// orbit model itself, for the runs that check a receiver kept on it.

#include <string>

#include "orbit/look_angles.h"
#include "orbit/propagation.h"
#include "support/pass_fixture.h"
#include "tracker/tracker.h"

namespace kiertola::testing {

// The day number of the screen's clock "hh.mm.ss" on a day of the year.
inline double dayNumberOfScreenClock(double dayOfYear, const std::string& clockText) {
    const int hours = std::stoi(clockText.substr(0, 2));
    const int minutes = std::stoi(clockText.substr(3, 2));
    const int seconds = std::stoi(clockText.substr(6, 2));
    return dayOfYear + (hours + minutes / 60.0 + seconds / 3600.0) / 24;
}

// The range from the station at an instant, by the orbit model.
inline double rangeKmAt(PassFixture& model, double dayNumber) {
    Tracker& t = model.tracker();
    t.time.computeTime = dayNumber;
    orbit::advanceOrbit(t);
    orbit::lookAngles(t);
    return t.look.rangeKm;
}

// The down-link at an instant: the range rate over two seconds around it.
inline double dopplerShiftedDownLink(PassFixture& model, double dayNumber, double downLinkMHz) {
    const double kmPerHourReceding =
        (rangeKmAt(model, dayNumber + 1.0 / 86400) - rangeKmAt(model, dayNumber - 1.0 / 86400)) * 1800;
    return downLinkMHz * (1 - kmPerHourReceding / 1.08e9);
}

}  // namespace kiertola::testing
