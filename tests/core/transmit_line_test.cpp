// Row 16 of the tracking screen while the transmitter is tuned: " Ftx = "
// under the receive frequency; a device's trouble takes the row, good news
// leaves room for it; a satellite without an up-link, or a station without a
// transmitter to tune, shows none.

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/radio_tuning.h"
#include "support/cycle_fixture.h"
#include "support/frequency_files.h"

namespace kiertola::core {
namespace {

using testing::Cycle;

class Radio final : public platform::TunedRadio {
public:
    explicit Radio(bool transmitter) : transmitter_(transmitter) {}
    void receiveOn(double) override {}
    void transmitOn(double mhz) override { transmitMHz = mhz; }
    bool tunesTransmitter() const override { return transmitter_; }
    double transmitMHz = 0;

private:
    bool transmitter_;
};

bool tracking(Tracker& t) { return orbit::phaseOf(t.search) == orbit::CyclePhase::Tracking; }

struct TransmitLineTest : ::testing::Test {
    TransmitLineTest() {
        testing::writeFrequencyList(cycle.data(), {{"AO-7", false, 432.15, 145.95, 145.95, 0},
                                                   {"ISS", false, 0, 145.8, 145.8, 0}});
    }
    // From the set-up of the satellite into its tracking phase.
    void followIntoTracking(const std::string& satellite) {
        cycle.follow(satellite);
        cycle.stepUntil(tracking);
        cycle.step();
    }
    std::string row16() { return cycle.text(1, 16, 80); }
    Cycle cycle;
};

TEST_F(TransmitLineTest, TheTransmitFrequencyStandsUnderTheReceiveFrequencyUnlessTroubleTakesTheRow) {
    Radio radio(true);
    radio.attachTuning(cycle.tracker().pc.tuning);
    followIntoTracking("AO-7");
    EXPECT_EQ(cycle.text(53, 16, 24), " Ftx = 432.1500 MHz     ");  // the up-link until the pass is near
    EXPECT_NEAR(radio.transmitMHz, 432.15, 1e-9);

    platform::DeviceNotices& notices = cycle.tracker().pc.deviceNotices;
    notices.post(platform::toCp437("Hamlib: lähetin ei vastaa (IO error), yritetään uudelleen"), true);
    const std::string trouble = "Hamlib: lähetin ei vastaa (IO error), yritetään uudelleen" + std::string(23, ' ');
    cycle.step();
    EXPECT_EQ(row16(), trouble);
    cycle.step();
    EXPECT_EQ(row16(), trouble);

    notices.post(platform::toCp437("Hamlib: lähetin vastaa taas"), false);
    cycle.step();
    EXPECT_EQ(row16(), "Hamlib: lähetin vastaa taas" + std::string(25, ' ') + " Ftx = 432.1500 MHz     " +
                           std::string(4, ' '));
}

TEST_F(TransmitLineTest, NoTransmitFrequencyWithoutAnUpLinkOrATransmitterToTune) {
    Radio radio(true);
    radio.attachTuning(cycle.tracker().pc.tuning);
    followIntoTracking("AO-7");
    ASSERT_EQ(cycle.text(53, 16, 7), " Ftx = ");
    followIntoTracking("ISS");  // no up-link: the transmitter stays, the line goes
    EXPECT_EQ(cycle.tracker().frequency.txFrequency, 0);
    EXPECT_NEAR(radio.transmitMHz, 432.15, 1e-9);
    EXPECT_EQ(cycle.text(53, 16, 7), "       ");

    Radio receiverOnly(false);
    receiverOnly.attachTuning(cycle.tracker().pc.tuning);
    followIntoTracking("AO-7");
    EXPECT_NEAR(cycle.tracker().frequency.txFrequency, 432.15, 1e-9);
    EXPECT_EQ(cycle.text(53, 16, 7), "       ");
}

}  // namespace
}  // namespace kiertola::core
