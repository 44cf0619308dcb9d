// The up-link through a whole pass, in test mode, with the unit on Hamlib
// against Debian's rigctld -m 1 on loopback: the rig's own transmit VFO
// (uplink=split) and a second daemon as the transmitter (uplink=MODEL@DEVICE).
//
// The program runs in-process, so that every frequency it tells the unit is
// seen with the Doppler step it came from: the transmitter below the up-link
// while the satellite approaches, above while it recedes, within 10 Hz of
// up-link x (1 + range rate / c) from the orbit model over the step's own two
// range samples, told in the same Doppler step as the receiver; the rigs read
// back what they were told, and the screen shows it on row 16.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/hamlib_station.h"
#include "core/program.h"
#include "data/config.h"
#include "devices/device_set.h"
#include "e2e/antenna_runs.h"
#include "e2e/doppler_runs.h"
#include "platform/radio_tuning.h"
#include "support/frequency_files.h"
#include "support/hamlib_daemons.h"
#include "support/tracker_harness.h"

namespace kiertola::testing {
namespace {

constexpr double kUpLinkMHz = 145.85;
constexpr double kDownLinkMHz = 435.15;  // where the receiver starts
constexpr double kStepMHz = 0.001;       // the configuration's 1 kHz
constexpr double kLightKmPerSecond = 299792.458;
constexpr double kSecondsPerDay = 86400;

// Between the program and the unit: keeps, with every frequency told, the
// instants of the Doppler step's two range samples, and passes it on.
class WatchedRadio final : public platform::TunedRadio {
public:
    struct Told {
        bool transmit;
        double mhz;
        double dayNumber;          // of the step's range sample
        double previousDayNumber;  // of the sample before it
    };
    WatchedRadio(const Tracker& tracker, platform::RadioTuning& unit) : tracker_(tracker), unit_(unit) {}
    void receiveOn(double mhz) override {
        keep(false, mhz);
        unit_.receiveOn(mhz);
    }
    void transmitOn(double mhz) override {
        keep(true, mhz);
        unit_.transmitOn(mhz);
    }
    bool tunesTransmitter() const override { return unit_.tunesTransmitter(); }
    std::vector<Told> told;

private:
    void keep(bool transmit, double mhz) {
        const double day = tracker_.time.computeTime;
        const double hoursBack = tracker_.clock.utHours - tracker_.dopplerSample.lastDopplerHours;
        told.push_back({transmit, mhz, day, day - hoursBack / 24});
    }
    const Tracker& tracker_;
    platform::RadioTuning& unit_;
};

enum class UpLink { Split, SecondRig };

void PrintTo(UpLink link, std::ostream* out) { *out << (link == UpLink::Split ? "split" : "a second rig"); }

// AO-85's pass of 10:15 UTC, 87 degrees high over Helsinki, in test mode
// (5 s a second), with the list's up-link and its down-link at the
// receiver's start; the rotator left in hand control (F2).
struct UpLinkRun : ::testing::TestWithParam<UpLink> {
    void SetUp() override {
        if (!hamlibDaemonsInstalled()) GTEST_SKIP() << "rotctld and rigctld: tools/install-deps.sh test";
        rotctld = std::make_unique<HamlibDaemon>(HamlibDaemon::Kind::Rotator);
        rigctld = std::make_unique<HamlibDaemon>(HamlibDaemon::Kind::Rig);
        if (GetParam() == UpLink::SecondRig) transmitter = std::make_unique<HamlibDaemon>(HamlibDaemon::Kind::Rig);
        writeFrequencyList(data.directory, {{"AO-85", false, kUpLinkMHz, kDownLinkMHz, kDownLinkMHz, 0}});
        choices.parallelPort.kind = devices::DeviceKind::Hamlib;
        devices::HamlibChoice& hamlib = choices.parallelPort.hamlib;
        hamlib.rotator = {2, rotctld->address()};
        hamlib.receiver = devices::HamlibController{2, rigctld->address()};
        hamlib.splitUplink = GetParam() == UpLink::Split;
        if (transmitter) hamlib.transmitter = devices::HamlibController{2, transmitter->address()};
    }
    // The whole program until the script ends, on the unit, every
    // frequency it tells watched.
    void run(const std::string& script) {
        HarnessSettings settings;
        settings.clock = kClock;
        settings.script = script;
        TrackerHarness harness(data.directory.path(), settings);
        const platform::Files files(data.directory.path());
        auto ports = devices::openRealPorts(choices, app::hamlibStation(files).station);
        ASSERT_FALSE(ports.isError()) << ports.error().message;
        const auto config = data::readConfig(files);
        ASSERT_FALSE(config.isError());
        platform::RadioTuning unitTuning;
        devices::DeviceSet devices(harness.pc().ports, choices, data::parallelPortBase(*config), {},
                                   std::move(*ports), &harness.pc().deviceNotices, &unitTuning);
        harness.host().attachDevices(devices);
        WatchedRadio watched(harness.tracker(), unitTuning);
        watched.attachTuning(harness.pc().tuning);
        const std::optional<int> ended = harness.run(core::runProgram);
        ASSERT_EQ(ended, 124) << harness.dump();
        told = watched.told;
    }
    // What the transmitter's rig says, once the run is over.
    double transmitterHertz() const {
        return transmitter ? transmitter->rigFrequency() : rigctld->rigFrequency(HamlibDaemon::Vfo::Transmit);
    }

    static constexpr const char* kClock = "2026-11-12T12:00:00";
    AntennaData data;
    TempDirectory out;
    devices::DeviceChoices choices;
    std::unique_ptr<HamlibDaemon> rotctld, rigctld, transmitter;
    std::vector<WatchedRadio::Told> told;
};

std::string toPass() {
    return "lpt manual on\n" + toChoiceInTestMode(5) + chooseOne(5) + "wait \"Lev \"\n";
}

// km/s along the line of sight by the orbit model, positive while receding.
double rangeRate(PassFixture& model, double fromDay, double toDay) {
    return (rangeKmAt(model, toDay) - rangeKmAt(model, fromDay)) / ((toDay - fromDay) * kSecondsPerDay);
}

TEST_P(UpLinkRun, TheTransmitterFollowsTheUpLinkThroughAWholePass) {
    constexpr int kSamples = 45;
    std::string script = toPass();
    for (int i = 0; i < kSamples; ++i) script += "sleep 3\nlpt settle 120\n" + sampleLines(out, i);
    run(script);
    if (HasFatalFailure()) return;

    // At the set-up the up-link as it stands, then every Doppler step near
    // the pass, checked against the orbit model over the step's samples.
    ASSERT_FALSE(told.empty());
    const auto firstTransmit = std::find_if(told.begin(), told.end(), [](const auto& t) { return t.transmit; });
    ASSERT_NE(firstTransmit, told.end());
    EXPECT_NEAR(firstTransmit->mhz, kUpLinkMHz, 1e-9);
    PassFixture model(amateurSatellites2026(), kClock);
    model.setUp("AO-85");
    int approaching = 0, receding = 0;
    double worstHertz = 0;
    for (auto it = std::next(firstTransmit); it != told.end(); ++it) {
        if (!it->transmit) continue;
        const double rate = rangeRate(model, it->previousDayNumber, it->dayNumber);
        const double expected = kUpLinkMHz * (1 + rate / kLightKmPerSecond);
        const double offHertz = std::abs(it->mhz - expected) * 1e6;
        worstHertz = std::max(worstHertz, offHertz);
        EXPECT_LE(offHertz, 10) << "day " << it->dayNumber << ": " << it->mhz << " MHz, the model " << expected;
        if (rate < -0.5) {
            ++approaching;
            EXPECT_LT(it->mhz, kUpLinkMHz);
        } else if (rate > 0.5) {
            ++receding;
            EXPECT_GT(it->mhz, kUpLinkMHz);
        }
        // The receiver told in the same Doppler step.
        EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&](const auto& t) {
            return !t.transmit && t.dayNumber == it->dayNumber;
        })) << it->dayNumber;
    }
    EXPECT_GE(approaching, 20);
    EXPECT_GE(receding, 20);
    std::cout << "up-link: worst " << worstHertz << " Hz from the model\n";

    // Each sample: both rigs read back what they were told, the screen
    // shows the transmit frequency under the receive frequency.
    int up = 0;
    for (int i = 0; i < kSamples; ++i) {
        const DumpedScreen screen = readDump(out, "screen" + std::to_string(i) + ".txt");
        const auto devices = readDevices(out, "devices" + std::to_string(i) + ".txt");
        if (std::stod(screen.text(6, 3, 3)) >= 0) ++up;
        const double txMHz = std::stod(devices.at("tx_mhz"));
        EXPECT_NEAR(std::stod(devices.at("tx_rig_mhz")), txMHz, 1.5e-6) << i;
        EXPECT_NEAR(std::stod(devices.at("rig_mhz")), std::stod(devices.at("rx_mhz")), 1.5e-6) << i;
        std::smatch frx;
        const std::string rxLine = screen.text(53, 12, 19);
        ASSERT_TRUE(std::regex_match(rxLine, frx, std::regex(R"( Frx = (\d+\.\d{4}) MHz)"))) << screen.all();
        EXPECT_NEAR(std::stod(devices.at("rig_mhz")), std::stod(frx[1]), kStepMHz + 0.00005) << screen.all();
        char shown[32];
        std::snprintf(shown, sizeof shown, " Ftx = %8.4f MHz", txMHz);
        EXPECT_EQ(screen.text(53, 16, 19), shown) << screen.all();
    }
    EXPECT_GE(up, 25);
    const double lastTold = std::find_if(told.rbegin(), told.rend(), [](const auto& t) { return t.transmit; })->mhz;
    EXPECT_NEAR(transmitterHertz(), std::round(lastTold * 1e6), 1);
}

std::string upLinkName(const ::testing::TestParamInfo<UpLink>& link) {
    return link.param == UpLink::Split ? "Split" : "SecondRig";
}

INSTANTIATE_TEST_SUITE_P(BySplitAndBySecondRig, UpLinkRun, ::testing::Values(UpLink::Split, UpLink::SecondRig),
                         upLinkName);

}  // namespace
}  // namespace kiertola::testing
