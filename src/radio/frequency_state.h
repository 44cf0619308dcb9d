#pragma once
// Frequency control of the satellite being followed.

namespace kiertola::radio {

struct FrequencyState {
    double rxFrequency = 0;  // MHz the receiver is taken to be tuned to
    bool noCatFile = true;   // no CAT file: control, if any, by up/down pulses
    bool catStartPending = false;
    bool frequencyControlActive = false;
    bool frequencyListLoaded = false;
    int audiblePulseInterval = 0;  // ms
};

}  // namespace kiertola::radio
