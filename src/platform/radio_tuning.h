#pragma once
// Where frequency control wants the station's radio: the receiver on the
// frequency the tracking screen shows as where it is, and the transmitter on
// the satellite's up-link corrected for the Doppler shift. The program only
// says so here. Tuning hardware that takes a frequency (a rig on Hamlib)
// attaches itself as the TunedRadio and is told; a station whose receiver
// moves by the interface unit's tuning pulses alone has none attached, and
// nothing more happens.
//
// As with the port bus's claims, a radio lets go when it is destroyed, and
// one attached later is told at once where the program wants it.

#include <optional>

namespace kiertola::platform {

class RadioTuning;

class TunedRadio {
public:
    TunedRadio() = default;
    TunedRadio(const TunedRadio&) = delete;
    TunedRadio& operator=(const TunedRadio&) = delete;
    virtual ~TunedRadio();

    // MHz. Called on the program's thread, which must never wait here.
    virtual void receiveOn(double mhz) = 0;
    virtual void transmitOn(double mhz) = 0;
    // Whether there is a transmitter to tune at all.
    virtual bool tunesTransmitter() const = 0;

    // Takes the place of a radio attached before.
    void attachTuning(RadioTuning& tuning);
    void detachTuning();

private:
    friend class RadioTuning;
    RadioTuning* tuning_ = nullptr;
};

class RadioTuning {
public:
    RadioTuning() = default;
    RadioTuning(const RadioTuning&) = delete;
    RadioTuning& operator=(const RadioTuning&) = delete;
    ~RadioTuning();

    // MHz; passed on to the attached radio, and kept.
    void receiveOn(double mhz);
    void transmitOn(double mhz);
    // Whether an attached radio tunes a transmitter.
    bool tunesTransmitter() const { return radio_ && radio_->tunesTransmitter(); }

    // What the program asked for last; none before it did.
    std::optional<double> receiverMHz() const { return receiver_; }
    std::optional<double> transmitterMHz() const { return transmitter_; }

private:
    friend class TunedRadio;
    TunedRadio* radio_ = nullptr;
    std::optional<double> receiver_;
    std::optional<double> transmitter_;
};

}  // namespace kiertola::platform
