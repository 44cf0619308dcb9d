#pragma once
// Frequency control of the satellite being followed: its frequencies, the
// Doppler-corrected receive frequency, the tuning pulses given and the CAT
// start of a satellite that has its own CAT file.

#include <cstdint>

namespace kiertola::radio {

// The receive frequency a run starts with, before any satellite's own.
inline constexpr double kRxStartFrequency = 435.15;  // MHz

struct FrequencyState {
    // Where the receiver is taken to be: moved by every tuning pulse, set by
    // the CAT set-up; kept across satellite changes.
    double rxFrequency = 0;  // MHz

    // Of the satellite set up last (rebuilt by every set-up).
    double upLinkFrequency = 0;        // MHz; 0 = none
    double downLinkFrequency = 0;      // MHz; 0 = none
    double controlStartFrequency = 0;  // MHz, shown at the set-up
    double rxCorrection = 0;           // MHz, added to the down-link
    bool fsk = false;                  // the frequency-list entry says FSK
    bool frequencyControlActive = false;
    bool noCatFile = true;  // no CAT file: control, if any, by up/down pulses

    // Where the transmitter is to be (the up-link as the satellite is to hear
    // it), told to the station's tuning hardware under frequency control; 0:
    // the transmitter is left alone (rebuilt by every set-up).
    double txFrequency = 0;  // MHz

    // The last Doppler step.
    double rxTarget = 0;       // MHz, the Doppler-corrected receive frequency
    double txTarget = 0;       // MHz, the up-link corrected the other way; 0 without an up-link
    double dopplerPerMHz = 0;  // Hz per MHz of carrier, positive while the satellite approaches
    int approachSpeed = 0;     // tens of km/h, truncated, positive while it approaches

    // Pulse tuning.
    int pulseSum = 0;              // +1 for every up pulse, -1 for every down pulse
    int audiblePulseInterval = 0;  // ms of rest after a test-mode pulse; 16-bit
    // The receiver is being walked to rxTarget, half a second of pulses a
    // tracking step (the Doppler step began it; a set-up ends it).
    bool walkingToTarget = false;
    int audibleIntervalOwed = 0;  // ms of a test-mode pulse's interval still to pass before the next

    // CAT control.
    bool catStartPending = false;          // the command lines are still to be sent
    std::uint16_t serialBase = 0;          // the UART the set-up line chose
    double firstStartFrequency = 0;        // MHz, from the frequency list; 0 = not known
    double secondStartFrequency = 0;
};

// The range sample of the Doppler step; both 0 after every set-up.
struct DopplerSample {
    double lastDopplerRange = 0;  // km
    double lastDopplerHours = 0;  // UT hours
};

}  // namespace kiertola::radio
