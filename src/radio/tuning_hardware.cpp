/*
 * Hands the receive and transmit frequencies from the tracker's state to the tuning hardware.
 */
#include "radio/tuning_hardware.h"

#include "tracker/tracker.h"

namespace kiertola::radio {

void tellReceiverFrequency(Tracker& tracker) { tracker.pc.tuning.receiveOn(tracker.frequency.rxFrequency); }

void tuneTransmitter(Tracker& tracker, double mhz) {
    tracker.frequency.txFrequency = mhz;
    tracker.pc.tuning.transmitOn(mhz);
}

// Without frequency control or an up-link, neither txFrequency nor the hardware is touched here.
void tuneTransmitterToUpLink(Tracker& tracker) {
    const FrequencyState& frequency = tracker.frequency;
    if (frequency.frequencyControlActive && frequency.upLinkFrequency > 0)
        tuneTransmitter(tracker, frequency.upLinkFrequency);
}

}  // namespace kiertola::radio
