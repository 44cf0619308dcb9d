#pragma once
// Frequency control of the satellite being followed.

namespace kiertola::radio {

// The receive frequency a run starts with, before any satellite's own.
inline constexpr double kRxStartFrequency = 435.15;  // MHz

struct FrequencyState {
    double rxFrequency = 0;  // MHz the receiver is taken to be tuned to
    bool noCatFile = true;   // no CAT file: control, if any, by up/down pulses
    bool catStartPending = false;
    bool frequencyControlActive = false;
    bool frequencyListLoaded = false;
    int audiblePulseInterval = 0;  // ms
    // Start frequencies of the first and second satellite of the pair, from
    // the frequency list after each choice; 0 at program start.
    double firstStartFrequency = 0;   // MHz
    double secondStartFrequency = 0;  // MHz
};

// The range sample of the Doppler step; both 0 after every set-up.
struct DopplerSample {
    double lastDopplerRange = 0;  // km
    double lastDopplerHours = 0;  // UT hours
};

}  // namespace kiertola::radio
