/*
 * Decides whether a frequency is within the tunable range and words the notice for one that is
 * not.
 */
#include "radio/tunable_range.h"

#include <cmath>
#include <string>

#include "platform/cp437.h"
#include "radio/radio_notice.h"

namespace kiertola::radio {

// Both limits are included: 435.15 passes, while 435150, the same value in kHz, is refused.
bool isTunable(double mhz) { return std::isfinite(mhz) && mhz >= kLowestTunableMHz && mhz <= kHighestTunableMHz; }

void showRefusedFrequency(Tracker& tracker, std::string_view where, std::string_view line) {
    showRadioNotice(tracker, std::string(where) + std::string(" taajuus ei ole välillä 1 MHz - 300 GHz:"_cp),
                    "  " + std::string(line) + std::string("   ei käytetä, arvo ennallaan"_cp));
}

}  // namespace kiertola::radio
