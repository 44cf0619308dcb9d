/*
 * Links one radio and one RadioTuning by a pointer on each side; whichever is destroyed first
 * clears the other's.
 */
#include "platform/radio_tuning.h"

namespace kiertola::platform {

TunedRadio::~TunedRadio() { detachTuning(); }

void TunedRadio::attachTuning(RadioTuning& tuning) {
    detachTuning();
    // The replaced radio must lose its pointer, or its destructor would later clear radio_ under
    // the new one.
    if (tuning.radio_) tuning.radio_->tuning_ = nullptr;
    tuning.radio_ = this;
    tuning_ = &tuning;
    if (tuning.receiver_) receiveOn(*tuning.receiver_);
    if (tuning.transmitter_) transmitOn(*tuning.transmitter_);
}

void TunedRadio::detachTuning() {
    if (!tuning_) return;
    tuning_->radio_ = nullptr;
    tuning_ = nullptr;
}

RadioTuning::~RadioTuning() {
    if (radio_) radio_->tuning_ = nullptr;
}

void RadioTuning::receiveOn(double mhz) {
    receiver_ = mhz;
    if (radio_) radio_->receiveOn(mhz);
}

void RadioTuning::transmitOn(double mhz) {
    transmitter_ = mhz;
    if (radio_) radio_->transmitOn(mhz);
}

}  // namespace kiertola::platform
