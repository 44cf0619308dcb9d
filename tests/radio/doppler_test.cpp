#include "radio/doppler.h"

#include <gtest/gtest.h>

#include "antenna/parallel_port.h"
#include "support/tracker_harness.h"

namespace kiertola::radio {
namespace {

using testing::TempDirectory;
using testing::TrackerHarness;

constexpr double kSixSecondsBack = -6.0 / 3600;  // the previous sample, 6 s earlier, in hours
const FollowedSatellite kIss{"ISS", "ISS", {}};

TEST(DopplerShift, TheRangeRateGivesTheCorrectedFrequencyAndTheShiftPerMegahertz) {
    const struct {
        double rangeChange, hoursBack, downLink, correction;
        double rxTarget, perMHz;
    } cases[] = {
        // The range falling by 30 km in 6 s: 18000 km/h nearer, 2430 Hz above 145.8 MHz.
        {-30, kSixSecondsBack, 145.8, 0, 145.80243, 16.6667},
        {30, kSixSecondsBack, 145.8, 0, 145.79757, -16.6667},            // receding: below
        {-30, kSixSecondsBack, 145.8, 0.0025, 145.80493, 16.6667},       // the correction is added
        {-30, kSixSecondsBack, 0, 0, 0, 16.6667},                        // no down-link: the shift only
        {-60, -12.0 / 3600, 435.0, 0, 435.00725, 16.6667},               // the same rate over 12 s
    };
    for (const auto& c : cases) {
        const DopplerShift shift = dopplerShift(c.rangeChange, c.hoursBack, c.downLink, c.correction);
        EXPECT_NEAR(shift.rxTarget, c.rxTarget, 1e-6) << c.rangeChange << " " << c.downLink;
        EXPECT_NEAR(shift.dopplerPerMHz, c.perMHz, 1e-4) << c.rangeChange;
    }
    // Samples nearly 24 hours apart: almost no rate.
    EXPECT_NEAR(dopplerShift(-30, 23.999 - 0.0005, 145.8, 0).rxTarget, 145.8, 1e-6);
}

// The up-link the satellite is to hear: the transmitter below it while the
// satellite approaches, above while it recedes, by range rate / c.
TEST(UpLinkShift, TheTransmitterIsSetAgainstTheRangeRate) {
    const struct {
        double rangeChange, hoursBack, upLink;
        double transmit;  // MHz
    } cases[] = {
        // 5 km/s nearer (30 km in 6 s): 145.9 MHz less 2433.3 Hz.
        {-30, kSixSecondsBack, 145.9, 145.9 * (1 - 5 / 299792.458)},
        {-30, kSixSecondsBack, 145.9, 145.8975666},
        {30, kSixSecondsBack, 145.9, 145.9024334},        // receding: above
        {-60, -12.0 / 3600, 435.0, 434.99274498},         // the same rate over 12 s, at 435 MHz
        {0, kSixSecondsBack, 1268.0, 1268.0},              // no rate, no shift
    };
    for (const auto& c : cases)
        EXPECT_NEAR(upLinkAtRangeRate(c.rangeChange, c.hoursBack, c.upLink), c.transmit, 1e-7)
            << c.rangeChange << " " << c.upLink;
}

TEST(DopplerLines, TheThreeFormsOfTheLineAt53And12) {
    EXPECT_EQ(transmitFrequencyLine(145.8466123), " Ftx = 145.8466 MHz     ");
    EXPECT_EQ(transmitFrequencyLine(2400.05), " Ftx = 2400.0500 MHz     ");
    EXPECT_EQ(receiveFrequencyLine(145.80243), " Frx = 145.8024 MHz     ");
    EXPECT_EQ(receiveFrequencyLine(2401.2), " Frx = 2401.2000 MHz     ");  // wider when it does not fit
    EXPECT_EQ(dopplerShiftLine(16.6667), " Doppler  + 17 Hz/MHz    ");
    EXPECT_EQ(dopplerShiftLine(-16.6667), " Doppler - 17 Hz/MHz    ");
    EXPECT_EQ(dopplerShiftLine(0), " Doppler  +  0 Hz/MHz    ");
    EXPECT_EQ(approachSpeedLine(1800), " L\x84hestyi  18000 km/h   ");
    EXPECT_EQ(approachSpeedLine(0), " L\x84hestyi      0 km/h   ");
    EXPECT_EQ(approachSpeedLine(-1234), " Loittoni  12340 km/h   ");
    // A satellite receding at 5 km/h: 0 tens, shown as approaching at 0.
    EXPECT_EQ(approachSpeedOf(5 * 6.0 / 3600, kSixSecondsBack), 0);
    EXPECT_EQ(approachSpeedOf(-30, kSixSecondsBack), 1800);
    EXPECT_EQ(approachSpeedOf(-0.0999, kSixSecondsBack), 5);  // 59.94 km/h: 5 tens, towards zero
}

// A tracker between two range samples 1/256 h (14.06 s) apart, the range
// falling by 30 km: 7680 km/h nearer.
struct DopplerStepTest : ::testing::Test {
    DopplerStepTest() {
        Tracker& t = tracker();
        t.config.printerPort = 1;
        t.config.tuningStepMHz = 0.001;
        t.config.pulseLength = 30;
        t.config.pulsePause = 40;
        antenna::openPort(t);
        t.search.nextAos[1].aosTime = 320.5;
        t.dopplerSample = {1030.0, 12.0};
        t.clock.utHours = 12.0 + 1.0 / 256;
        t.look.rangeKm = 1000.0;
        t.pc.video.setTextColor(11);
    }
    Tracker& tracker() { return run.tracker(); }
    FrequencyState& frequency() { return tracker().frequency; }
    void nearThePass() { tracker().time.computeTime = 320.5 - 0.006; }
    void longBeforeThePass() { tracker().time.computeTime = 320.5 - 0.008; }
    std::string line() { return run.text(53, 12); }
    TempDirectory data;
    TrackerHarness run{data};
};

TEST_F(DopplerStepTest, NearThePassWithoutControlTheScreenShowsTheCorrectedFrequencyOrTheShift) {
    nearThePass();
    frequency().downLinkFrequency = 145.8;
    dopplerStep(tracker(), kIss);
    EXPECT_NEAR(frequency().rxTarget, 145.8010368, 1e-9);
    EXPECT_NEAR(frequency().dopplerPerMHz, 7.1111, 1e-4);
    EXPECT_EQ(line(), " Frx = 145.8010 MHz");
    EXPECT_EQ(run.cell(53, 12).foreground, 11);  // the text colour in force

    frequency().downLinkFrequency = 0;
    dopplerStep(tracker(), kIss);
    EXPECT_EQ(line(), " Doppler  +  7 Hz/MHz");
    EXPECT_EQ(run.elapsedMilliseconds(), 0);  // no pulses without frequency control
}

TEST_F(DopplerStepTest, LongBeforeThePassTheApproachSpeedIsShownOverTheMapStripPutBack) {
    auto& video = run.pc().video;
    ASSERT_TRUE(video.openGraphics());
    video.setDirectVideo(false);
    video.setColor(5);
    for (int y = 160; y <= 176; ++y) video.line(416, y, 616, y);
    tracker().map.speedLineImage = video.getImage(416, 160, 616, 176);
    video.setColor(9);
    video.line(416, 170, 616, 170);  // something drawn over the strip since
    longBeforeThePass();
    dopplerStep(tracker(), kIss);
    EXPECT_EQ(frequency().approachSpeed, 768);
    EXPECT_EQ(video.getPixel(600, 170), 5);  // the strip was put back (beyond the text)
    EXPECT_EQ(line(), " L\xc3\xa4hestyi   7680 km/h");
    EXPECT_EQ(frequency().rxTarget, 0);  // nothing is computed for the receiver yet
}

TEST_F(DopplerStepTest, UnderFrequencyControlTheReceiverIsTunedAndItsFrequencyShown) {
    frequency().frequencyControlActive = true;
    frequency().downLinkFrequency = 145.8;
    frequency().rxFrequency = 145.8;
    longBeforeThePass();
    dopplerStep(tracker(), kIss);
    EXPECT_EQ(line(), " Frx = 145.8000 MHz");
    EXPECT_EQ(frequency().pulseSum, 0);

    nearThePass();
    frequency().rxFrequency = 145.7985;
    dopplerStep(tracker(), kIss);  // 2.54 steps below the target: three up pulses
    EXPECT_EQ(frequency().pulseSum, 3);
    EXPECT_NEAR(frequency().rxFrequency, 145.8015, 1e-9);
    EXPECT_EQ(line(), " Frx = 145.8015 MHz");
    EXPECT_EQ(run.elapsedMilliseconds(), 3 * 70);

    frequency().rxFrequency = frequency().rxTarget - 0.00099;  // just below one step off
    dopplerStep(tracker(), kIss);
    EXPECT_EQ(frequency().pulseSum, 3);
    EXPECT_EQ(line(), " Frx = 145.8000 MHz");
}

// The station's tuning hardware is told where the receiver is, as the line
// shows it, and near the pass where the transmitter is to be; without
// frequency control nothing, and without an up-link the transmitter nothing.
TEST_F(DopplerStepTest, UnderFrequencyControlTheTuningHardwareIsToldWhatTheScreenShows) {
    const platform::RadioTuning& tuning = run.pc().tuning;
    frequency().downLinkFrequency = 435.8;
    frequency().upLinkFrequency = 145.9;
    frequency().rxFrequency = 435.8;
    nearThePass();
    dopplerStep(tracker(), kIss);  // computed, but nothing is under control
    EXPECT_NEAR(frequency().txTarget, 145.89896177, 1e-8);  // 7680 km/h nearer: 1038.2 Hz below
    EXPECT_FALSE(tuning.receiverMHz());
    EXPECT_FALSE(tuning.transmitterMHz());
    EXPECT_EQ(frequency().txFrequency, 0);

    frequency().frequencyControlActive = true;
    longBeforeThePass();
    dopplerStep(tracker(), kIss);
    EXPECT_EQ(tuning.receiverMHz(), 435.8);
    EXPECT_FALSE(tuning.transmitterMHz());  // the up-link waits for the pass

    nearThePass();
    dopplerStep(tracker(), kIss);  // 3.1 kHz below the target: three up pulses
    EXPECT_EQ(frequency().pulseSum, 3);
    EXPECT_EQ(line(), " Frx = 435.8030 MHz");
    EXPECT_NEAR(*tuning.receiverMHz(), 435.803, 1e-9);
    EXPECT_NEAR(*tuning.transmitterMHz(), 145.89896177, 1e-8);
    EXPECT_EQ(frequency().txFrequency, *tuning.transmitterMHz());

    frequency().upLinkFrequency = 0;
    tracker().look.rangeKm = 1060.0;  // receding now
    dopplerStep(tracker(), kIss);
    EXPECT_EQ(frequency().txTarget, 0);
    EXPECT_NEAR(*tuning.transmitterMHz(), 145.89896177, 1e-8);  // left where it was
    EXPECT_NEAR(*tuning.receiverMHz(), frequency().rxFrequency, 1e-12);
    EXPECT_LT(frequency().rxFrequency, 435.8);
}

// A walk spread over the steps after the Doppler step: after each slice the
// hardware is told where the receiver is, as the line shows it.
TEST_F(DopplerStepTest, EverySliceOfAWalkTellsTheTuningHardwareWhereTheReceiverIs) {
    const platform::RadioTuning& tuning = run.pc().tuning;
    frequency().frequencyControlActive = true;
    frequency().downLinkFrequency = 435.8;
    frequency().rxFrequency = 435.78;  // some 21 steps below the corrected down-link
    nearThePass();
    dopplerStep(tracker(), kIss);
    const FollowedSatellite followed = kIss;
    for (int slice = 0; slice < 3; ++slice) {
        SCOPED_TRACE(slice);
        EXPECT_GT(frequency().rxFrequency, 435.78);
        EXPECT_NEAR(*tuning.receiverMHz(), frequency().rxFrequency, 1e-12);
        EXPECT_EQ(line(), receiveFrequencyLine(frequency().rxFrequency).substr(0, 19));
        const double before = frequency().rxFrequency;
        continueWalk(tracker(), followed);
        EXPECT_GT(frequency().rxFrequency, before);
    }
    EXPECT_NEAR(*tuning.receiverMHz(), frequency().rxFrequency, 1e-12);
}

}  // namespace
}  // namespace kiertola::radio
