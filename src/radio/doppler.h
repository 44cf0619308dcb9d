#pragma once
// The Doppler step: from two range samples at least 5.4 s apart the range
// rate, the corrected receive frequency and the shift per MHz; the tuning
// pulses that bring the receiver there; and the one line at (53,12) that
// shows the receive frequency, the shift or the speed of approach.

#include <string>

#include "radio/followed_satellite.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::radio {

// 1.08e9 km/h stands for the speed of light: 108000 x 10000.
inline constexpr double kLightKmPerHourFirst = 108000;
inline constexpr double kLightKmPerHourSecond = 10000;
// Hz per MHz of carrier for 1 km/h of range rate: 1e6 / 1.08e9 = 1 / 1080.
inline constexpr double kKmPerHourPerHzPerMHz = 1080;
// From this long before the acquisition the pass counts as near (about 10
// minutes): the corrected frequency is computed and the receiver tuned.
inline constexpr double kPassNearDays = 0.007;

// The up-link's correction takes the speed of light as it is.
inline constexpr double kLightKmPerSecond = 299792.458;
inline constexpr double kSecondsPerHour = 3600;

struct DopplerShift {
    double rxTarget;       // MHz
    double dopplerPerMHz;  // Hz per MHz, positive while the satellite approaches
};

// rangeChangeKm = range now - range then; hoursBack = time then - time now
// (negative while time runs forward), so their quotient is the range rate in
// km/h with its sign turned: positive while the satellite approaches.
DopplerShift dopplerShift(double rangeChangeKm, double hoursBack, double downLinkMHz, double rxCorrectionMHz);
// The transmit frequency that the satellite hears as the up-link: up-link x
// (1 + range rate / c), the range rate positive while it recedes, so below
// the up-link while it approaches and above while it recedes. The same
// arguments as dopplerShift.
double upLinkAtRangeRate(double rangeChangeKm, double hoursBack, double upLinkMHz);
// The approach speed in tens of km/h, towards zero.
int approachSpeedOf(double rangeChangeKm, double hoursBack);

// The texts of the line at (53,12).
std::string receiveFrequencyLine(double mhz);      // " Frx = " 8:4 " MHz     "
// Row 16's under it, while the transmitter is tuned.
std::string transmitFrequencyLine(double mhz);     // " Ftx = " 8:4 " MHz     "
std::string dopplerShiftLine(double dopplerPerMHz);  // " Doppler " sign 3:0 " Hz/MHz    "
std::string approachSpeedLine(int approachSpeed);  // " Lähestyi " or " Loittoni " 6:0 " km/h   "

// Called by the range sample when the new sample is more than 5.4 s after
// the previous one (which it still holds). Under frequency control the
// station's tuning hardware is told where the receiver is, as the line shows
// it, and, while the pass is near, where the transmitter is to be.
void dopplerStep(Tracker& tracker, const FollowedSatellite& followed);

// Called by the range sample in the tracking steps between Doppler steps: a
// walk to the corrected frequency that the last Doppler step began goes on
// by one slice, and the line at (53,12) shows where the receiver now is.
void continueWalk(Tracker& tracker, const FollowedSatellite& followed);

}  // namespace kiertola::radio
