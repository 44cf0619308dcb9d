#include "support/frequency_setting.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "radio/followed_satellite.h"
#include "radio/frequency_control.h"
#include "radio/frequency_setup.h"
#include "support/fuzz_station.h"
#include "tracker/tracker.h"

namespace kiertola::fuzzing {

namespace {

constexpr int kSamples = 3;
constexpr double kSampleHours = 0.002;  // 7.2 s
constexpr double kRangeStepKm = 12;

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

void setUpAndFollow(Tracker& t, std::string_view satellite) {
    // A station's usual settings: 1 kHz a pulse, pulses of 20 ms with 30 ms rests.
    t.config.tuningStepMHz = 0.001;
    t.config.pulseLength = 20;
    t.config.pulsePause = 30;
    radio::startUp(t);
    const radio::FollowedSatellite followed{satellite, satellite, {}};
    radio::setUpFrequencies(t, followed);
    // The set-up writes on message rows B and C only: nothing ran on past them.
    const auto rows = t.pc.video.visibleText();
    for (int row = 1; row <= static_cast<int>(rows.size()); ++row) {
        if (row == t.messageRows.rowB || row == t.messageRows.rowC || blank(rows[static_cast<std::size_t>(row - 1)]))
            continue;
        for (const std::string& shown : rows) std::fprintf(stderr, "|%s|\n", shown.c_str());
        FUZZ_EXPECT(blank(rows[static_cast<std::size_t>(row - 1)]));
    }
    radio::takeStartFrequencies(t, satellite, {});

    t.time.computeTime = 325;  // the pass's acquisition (1.0 before any search) lies behind
    for (int sample = 0; sample < kSamples; ++sample) {
        t.clock.utHours = 12 + sample * kSampleHours;
        t.look.rangeKm = 2000 - sample * kRangeStepKm;
        radio::rangeSample(t, followed);
    }
    FUZZ_EXPECT(std::isfinite(t.frequency.rxFrequency));
}

}  // namespace kiertola::fuzzing
