#pragma once
// What frequency control tells the station's tuning hardware
// (platform::RadioTuning, which a rig on Hamlib takes and the interface
// unit's pulse-counting receiver does without): the receiver where the
// program takes it to be, the frequency " Frx = " shows, and the transmitter
// on the up-link as the satellite is to hear it. Only under frequency
// control: a satellite without it leaves the radio where it is.

namespace kiertola {
struct Tracker;
}

namespace kiertola::radio {

// The receiver at rxFrequency: at the start, when a CAT set-up has set it
// and at every Doppler step under frequency control.
void tellReceiverFrequency(Tracker& tracker);

// The transmitter at `mhz`, which becomes txFrequency: at every Doppler
// step while the pass is near, and at a set-up on the satellite's up-link.
void tuneTransmitter(Tracker& tracker, double mhz);

// At a satellite's set-up, once its frequencies are known: the transmitter
// on its up-link (no range rate is known yet), under frequency control; a
// satellite without an up-link leaves it where it is.
void tuneTransmitterToUpLink(Tracker& tracker);

}  // namespace kiertola::radio
