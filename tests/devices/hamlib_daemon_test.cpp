// The interface unit on Hamlib against Debian's network daemons with their
// dummy devices (rotctld -m 1, rigctld -m 1), read back with rotctl and
// rigctl: the rotator turned, the rig tuned where the program says (its
// transmit VFO too, with split), and daemons that die, come back or hang.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <tuple>

#include "app/hamlib_station.h"
#include "devices/state_lines.h"
#include "devices/hamlib/hamlib_unit.h"
#include "devices/hamlib/links.h"
#include "frontends/headless/headless_host.h"
#include "platform/cp437.h"
#include "platform/device_notices.h"
#include "platform/files.h"
#include "platform/radio_tuning.h"
#include "support/calibration_files.h"
#include "support/config_fixture.h"
#include "support/hamlib_daemons.h"
#include "support/unit_registers.h"

namespace kiertola::devices::hamlib {
namespace {

using namespace std::chrono_literals;
using testing::HamlibDaemon;
constexpr std::uint16_t kData = testing::UnitRegisters::kData;
constexpr std::uint8_t kReady = 0x80;

template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds within = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

struct DaemonTest : ::testing::Test {
    void SetUp() override {
        if (!testing::hamlibDaemonsInstalled()) GTEST_SKIP() << "rotctld and rigctld: tools/install-deps.sh test";
        rotctld = std::make_unique<HamlibDaemon>(HamlibDaemon::Kind::Rotator);
        rigctld = std::make_unique<HamlibDaemon>(HamlibDaemon::Kind::Rig);
        testing::TempDirectory directory;
        testing::writeCalibrationFiles(directory);
        testing::writeConfig(directory, {});
        auto station = app::hamlibStation(platform::Files(directory.path()));
        ASSERT_TRUE(station.station) << station.problem;
        const HamlibChoice choice{{2, rotctld->address()}, HamlibController{2, rigctld->address()}, true};
        tuning.receiveOn(435.15);  // as the program's start does
        auto opened = HamlibUnit::open(choice, *station.station);
        ASSERT_FALSE(opened.isError()) << opened.error().message;
        unit = std::move(*opened);
        unit->attachAt(bus, kData);
        unit->tellOperatorThrough(notices);
        unit->attachTuning(tuning);
    }
    void strobe(bool azimuth, int value) { registers.strobe(azimuth ? Axis::Azimuth : Axis::Elevation, value); }
    bool ready() { return registers.status(Axis::Elevation) & kReady; }
    std::string state(const std::string& name) const {
        std::vector<std::string> lines;
        unit->appendState(lines, "lpt");
        for (const std::string& line : lines)
            if (line.rfind(name + ' ', 0) == 0) return line.substr(name.size() + 1);
        return "?";
    }
    std::string notice() const { return platform::toUtf8(notices.latest().text); }
    // The failed call's words, or once it has been tried again the system's.
    bool lostNotice(const std::string& controller) const {
        return notice() == "Hamlib: " + controller + " ei vastaa (IO error), yritetään uudelleen" ||
               notice() == "Hamlib: " + controller + " ei vastaa (Connection refused), yritetään uudelleen";
    }

    std::unique_ptr<HamlibDaemon> rotctld, rigctld;
    frontends::headless::HeadlessHost host{{}};
    platform::PortBus bus{host};
    testing::UnitRegisters registers{bus};
    platform::DeviceNotices notices;
    platform::RadioTuning tuning;
    std::unique_ptr<HamlibUnit> unit;  // goes before the daemons
};

TEST_F(DaemonTest, TheDummyRotatorTurnsToTheStrobedValuesAndTheDummyRigIsTunedWhereTheProgramSays) {
    ASSERT_TRUE(eventually([&] { return ready(); }));
    EXPECT_TRUE(unit->startReport().empty());
    strobe(true, 110);  // 330 degrees, which this rotator (-180 .. 450) reaches nearest as -30
    strobe(false, 51);  // 15 degrees
    ASSERT_TRUE(unit->settle(60s));
    const HamlibDaemon::Position position = rotctld->rotatorPosition();
    EXPECT_NEAR(position.azimuth, -30, 0.75);
    EXPECT_NEAR(position.elevation, 15, 0.2);
    EXPECT_EQ(state("rot_turn_calls"), "1");

    // The start frequency, told before it first answered, then each one
    // told; the transmit VFO apart from the receive VFO.
    EXPECT_EQ(rigctld->rigFrequency(), 435'150'000);
    for (const auto& [rx, tx, rigTunings] :
         {std::tuple{436.795, 145.85, "2"}, {436.7941, 145.8497, "3"}, {436.7941, 145.8512, "3"}}) {
        tuning.receiveOn(rx);
        tuning.transmitOn(tx);
        ASSERT_TRUE(unit->settle(10s));
        EXPECT_EQ(rigctld->rigFrequency(), std::round(rx * 1e6));
        EXPECT_EQ(state("tx_rig_mhz"), fixedText(tx, 6));
        EXPECT_EQ(state("rig_tune_calls"), rigTunings);
    }
    EXPECT_EQ(state("rx_mhz"), "436.794100");
    EXPECT_EQ(state("tx_tune_calls"), "3");
    // Debian's client, once the unit is gone, reads the transmit VFO.
    unit.reset();
    EXPECT_EQ(rigctld->rigFrequency(HamlibDaemon::Vfo::Transmit), 145'851'200);
    EXPECT_EQ(rigctld->rigFrequency(), 436'794'100);
}

TEST_F(DaemonTest, ADaemonThatDiesIsToldAndSeenBackWhenItIsStartedAgain) {
    ASSERT_TRUE(eventually([&] { return ready(); }));
    rotctld->kill();
    ASSERT_TRUE(eventually([&] { return !ready(); }));
    EXPECT_TRUE(lostNotice("rotaattori")) << notice();
    rotctld->start();
    ASSERT_TRUE(eventually([&] { return ready(); }));
    EXPECT_EQ(notice(), "Hamlib: rotaattori vastaa taas");
    // Commands go out again.
    strobe(true, 150);  // 30 degrees
    ASSERT_TRUE(unit->settle(60s));
    EXPECT_NEAR(rotctld->rotatorPosition().azimuth, 30, 0.75);

    tuning.receiveOn(435.148);
    tuning.transmitOn(145.851);
    ASSERT_TRUE(unit->settle(10s));
    rigctld->kill();
    ASSERT_TRUE(eventually([&] { return state("rig_answers") == "no"; }));
    EXPECT_TRUE(lostNotice("rigi")) << notice();
    rigctld->start();  // a fresh dummy, at 145 MHz and not split
    ASSERT_TRUE(unit->settle(10s));
    EXPECT_EQ(rigctld->rigFrequency(), 435'148'000);
    EXPECT_EQ(state("tx_rig_mhz"), "145.851000");
    EXPECT_EQ(unit->faults().size(), 2u);
}

// A daemon that hangs: its calls give up after their time-out, the unit is
// not ready meanwhile, and it answers again when the daemon goes on.
TEST_F(DaemonTest, AHangingDaemonIsToldAndSeenBackWhenItGoesOn) {
    ASSERT_TRUE(eventually([&] { return ready(); }));
    rotctld->pause();
    ASSERT_TRUE(eventually([&] { return !ready(); }));
    EXPECT_NE(notice().find("ei vastaa (Communication timed out)"), std::string::npos) << notice();
    // Meanwhile the port answers as ever, and a command waits.
    strobe(true, 190);
    EXPECT_FALSE(ready());
    rotctld->resume();
    ASSERT_TRUE(eventually([&] { return ready(); }));
    EXPECT_NE(notice().find("vastaa taas"), std::string::npos) << notice();
}

// The library's links reach a daemon that answers at their first open, the
// rotator's and then the rig's, as at a start: the look whether the host
// answers must not cost the daemon its device.
TEST(LibraryLinks, OpenAtTheFirstTryOnFreshDaemons) {
    if (!testing::hamlibDaemonsInstalled()) GTEST_SKIP() << "rotctld and rigctld: tools/install-deps.sh test";
    for (int run = 0; run < 3; ++run) {
        HamlibDaemon rotctld(HamlibDaemon::Kind::Rotator), rigctld(HamlibDaemon::Kind::Rig);
        auto rotator = libraryLinks().rotator({2, rotctld.address()});
        auto receiver = libraryLinks().receiver({2, rigctld.address()});
        const auto travel = rotator->open();
        ASSERT_FALSE(travel.isError()) << travel.error().reason;
        const auto failed = receiver->open();
        ASSERT_FALSE(failed) << failed->reason;
        const auto hertz = receiver->frequencyHz();
        ASSERT_FALSE(hertz.isError()) << hertz.error().reason;
        EXPECT_EQ(*hertz, 145'000'000.0);
        receiver->close();
        rotator->close();
    }
}

}  // namespace
}  // namespace kiertola::devices::hamlib
