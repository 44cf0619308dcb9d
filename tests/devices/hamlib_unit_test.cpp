// The interface unit on Hamlib at register level, with its controllers
// replaced: which strobes become rotator commands, what the comparators say,
// the switches, the rigs tuned where the program says, and controllers that
// do not answer.

#include "devices/hamlib/hamlib_unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>
#include <tuple>

#include "app/hamlib_station.h"
#include "frontends/headless/headless_host.h"
#include "platform/cp437.h"
#include "platform/device_notices.h"
#include "platform/files.h"
#include "platform/radio_tuning.h"
#include "support/calibration_files.h"
#include "support/config_fixture.h"
#include "support/unit_registers.h"

namespace kiertola::devices::hamlib {
namespace {

using namespace std::chrono_literals;
using testing::UnitRegisters;
constexpr std::uint16_t kData = UnitRegisters::kData, kStatus = UnitRegisters::kStatus;
constexpr std::uint8_t kComparator = 0x10, kManual = 0x08, kReady = 0x80;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A controller as the test wants it; the unit's worker calls it, the test looks.
struct FakeController {
    mutable std::mutex mutex;
    bool answers = true;
    bool readsFail = false;  // it connects, but no read is answered
    std::string reason = "IO error";
    int opens = 0;
    Direction position;  // the controller's degrees
    Travel travel{-180, 180, 0, 90};
    std::vector<Direction> turns;
    double frequency = 145'000'000;  // Hz, where a rig is until it is tuned
    std::optional<double> saysHz;    // what it says instead
    std::vector<double> tunings;     // Hz, of the current VFO
    double splitFrequency = 145'000'000;  // Hz, its transmit VFO
    std::vector<double> splitTunings;     // Hz, of the transmit VFO
    int splitOns = 0;

    template <typename T>
    T locked(T FakeController::*field) const {
        const std::lock_guard lock(mutex);
        return this->*field;
    }
    void set(bool answering) {
        const std::lock_guard lock(mutex);
        answers = answering;
    }
    template <typename Change>
    void change(Change how) {
        const std::lock_guard lock(mutex);
        how(*this);
    }
};

class FakeRotatorLink final : public RotatorLink {
public:
    explicit FakeRotatorLink(FakeController& c) : c_(c) {}
    platform::ErrorOr<Travel, LinkError> open() override {
        const std::lock_guard lock(c_.mutex);
        ++c_.opens;
        if (!c_.answers) return LinkError{c_.reason};
        return c_.travel;
    }
    platform::ErrorOr<Direction, LinkError> position() override {
        const std::lock_guard lock(c_.mutex);
        if (!c_.answers || c_.readsFail) return LinkError{c_.reason};
        return c_.position;
    }
    std::optional<LinkError> turnTo(const Direction& direction) override {
        const std::lock_guard lock(c_.mutex);
        if (!c_.answers) return LinkError{c_.reason};
        c_.turns.push_back(direction);
        c_.position = direction;  // at once
        return std::nullopt;
    }
    void close() override {}

private:
    FakeController& c_;
};

class FakeReceiverLink final : public ReceiverLink {
public:
    explicit FakeReceiverLink(FakeController& c) : c_(c) {}
    std::optional<LinkError> open() override {
        const std::lock_guard lock(c_.mutex);
        ++c_.opens;
        if (!c_.answers) return LinkError{c_.reason};
        return std::nullopt;
    }
    platform::ErrorOr<double, LinkError> frequencyHz() override {
        const std::lock_guard lock(c_.mutex);
        if (!c_.answers || c_.readsFail) return LinkError{c_.reason};
        return c_.saysHz.value_or(c_.frequency);
    }
    std::optional<LinkError> tuneTo(double hertz) override {
        return tune(&FakeController::tunings, &FakeController::frequency, hertz);
    }
    std::optional<LinkError> splitOn() override {
        const std::lock_guard lock(c_.mutex);
        if (!c_.answers) return LinkError{c_.reason};
        ++c_.splitOns;
        return std::nullopt;
    }
    platform::ErrorOr<double, LinkError> splitFrequencyHz() override {
        const std::lock_guard lock(c_.mutex);
        if (!c_.answers) return LinkError{c_.reason};
        if (c_.splitOns == 0) return LinkError{"not split"};
        return c_.splitFrequency;
    }
    std::optional<LinkError> splitTuneTo(double hertz) override {
        if (c_.locked(&FakeController::splitOns) == 0) return LinkError{"not split"};
        return tune(&FakeController::splitTunings, &FakeController::splitFrequency, hertz);
    }
    void close() override {}

private:
    std::optional<LinkError> tune(std::vector<double> FakeController::*tunings, double FakeController::*frequency,
                                  double hertz) {
        const std::lock_guard lock(c_.mutex);
        if (!c_.answers) return LinkError{c_.reason};
        (c_.*tunings).push_back(hertz);
        c_.*frequency = hertz;
        return std::nullopt;
    }
    FakeController& c_;
};

// Model 9999 is one Hamlib does not know; the rig at kSecondRig is the one
// of uplink=MODEL@DEVICE.
constexpr std::string_view kSecondRig = "localhost:4535";
class FakeLinks final : public Links {
public:
    std::unique_ptr<RotatorLink> rotator(const HamlibController& c) override {
        return c.model == 9999 ? nullptr : std::make_unique<FakeRotatorLink>(rotatorController);
    }
    std::unique_ptr<ReceiverLink> receiver(const HamlibController& c) override {
        if (c.model == 9999) return nullptr;
        return std::make_unique<FakeReceiverLink>(c.device == kSecondRig ? transmitterController : rigController);
    }
    FakeController rotatorController, rigController, transmitterController;
};

// The demo station's calibration (azimuth raw 10 at 180 degrees, 240 steps a
// turn through north; elevation raw 12 at the horizon, 2.6 a degree), as
// app/ makes it from the files.
Station demoStation() {
    testing::TempDirectory directory;
    testing::writeCalibrationFiles(directory);
    testing::writeConfig(directory, {});
    auto made = app::hamlibStation(platform::Files(directory.path()));
    if (!made.station) throw std::runtime_error(made.problem);
    return *made.station;
}

// Azimuth value 70 is 270 degrees, 130 north, 190 east; elevation 129 is 45 degrees.
constexpr int kWest = 70, kEast = 190;
constexpr int kElevation45 = 129;

template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds within = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

struct HamlibUnitTest : ::testing::Test {
    void open(const HamlibChoice& choice = {{2, "localhost:4533"}, HamlibController{2, "localhost:4532"}}) {
        auto opened = HamlibUnit::open(choice, station, links);
        ASSERT_FALSE(opened.isError()) << opened.error().message;
        unit = std::move(*opened);
        unit->attachAt(bus, kData);
        unit->tellOperatorThrough(notices);
        unit->attachTuning(tuning);
    }
    void select(Axis axis) { registers.select(axis); }
    void strobe(Axis axis, int value) { registers.strobe(axis, value); }
    std::uint8_t status(Axis axis) { return registers.status(axis); }
    bool ready() { return status(Axis::Elevation) & kReady; }
    // The position ramp: the lowest value the comparator answers, or none.
    std::optional<int> ramp(Axis axis) {
        for (int value = 0; value <= 255; ++value) {
            strobe(axis, value);
            if (bus.in8(kStatus) & kComparator) return value;
        }
        return std::nullopt;
    }
    void pulses(int count, std::uint8_t active) { registers.pulses(count, active); }
    std::size_t turns() const { return links.rotatorController.locked(&FakeController::turns).size(); }
    Direction lastTurn() const {
        const std::vector<Direction> all = links.rotatorController.locked(&FakeController::turns);
        return all.empty() ? Direction{-999, -999} : all.back();
    }
    std::vector<double> tunings() const { return links.rigController.locked(&FakeController::tunings); }
    bool silentBoth() const {
        std::vector<std::string> lines;
        unit->appendState(lines, "lpt");
        const auto has = [&](const char* line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
        return has("rot_answers no") && has("rig_answers no");
    }
    double lastTuning() const {
        const std::vector<double> all = tunings();
        return all.empty() ? -1 : all.back();
    }
    std::string state(const std::string& name) const {
        std::vector<std::string> lines;
        unit->appendState(lines, "lpt");
        for (const std::string& line : lines)
            if (line.rfind(name + ' ', 0) == 0) return line.substr(name.size() + 1);
        return "(no " + name + ")";
    }

    Station station = demoStation();
    FakeLinks links;
    frontends::headless::HeadlessHost host{{}};
    platform::PortBus bus{host};
    testing::UnitRegisters registers{bus};
    platform::DeviceNotices notices;
    platform::RadioTuning tuning;
    std::unique_ptr<HamlibUnit> unit;
};

TEST(HamlibScale, ValuesBecomeDirectionsAndDirectionsTheControllersDegrees) {
    const Station station = demoStation();
    const RotatorScale& scale = station.scale;
    struct AtValue {
        Axis axis;
        int value;
        double degrees;
        bool at;
        bool sent = false;
    };
    for (const AtValue c : {
             AtValue{Axis::Azimuth, kEast, 90.0, true},   // within half a step (0.75 degrees)
             AtValue{Axis::Azimuth, kEast, 90.7, true},
             AtValue{Axis::Azimuth, kEast - 1, 90.0, false},
             AtValue{Axis::Azimuth, kEast + 1, 90.0, false},
             AtValue{Axis::Azimuth, 130, 359.8, true},    // north, across 0
             AtValue{Axis::Azimuth, 250, 180.0, true},    // the stops both point south
             AtValue{Axis::Azimuth, 10, 180.0, true},
             AtValue{Axis::Azimuth, 5, 176.25, false},    // beyond the stop: never there
             AtValue{Axis::Elevation, kElevation45, 45.0, true},
             AtValue{Axis::Elevation, kElevation45 + 1, 45.0, false},  // 45.38: half a step is 0.19 degrees
             AtValue{Axis::Elevation, kElevation45 + 1, 45.0, true, true},  // but it was sent there
             AtValue{Axis::Elevation, kElevation45 + 2, 45.0, false, true},
             AtValue{Axis::Elevation, 12, 0.0, true},
         })
        EXPECT_EQ(atValue(scale, c.axis, c.value, c.degrees, c.sent), c.at) << c.value << " at " << c.degrees;
    EXPECT_NEAR(degreesOfValue(scale, Axis::Azimuth, kWest), 270, 1e-4);
    EXPECT_NEAR(degreesOfValue(scale, Axis::Azimuth, 255), 180, 1e-4);  // held at the stop
    EXPECT_NEAR(degreesOfValue(scale, Axis::Elevation, kElevation45), 45, 1e-9);

    struct Written {
        double azimuth;
        Travel travel;
        double pointingNow;
        double written;
    };
    for (const Written c : {
             Written{270, {-180, 180, 0, 90}, 0, -90},
             Written{90, {-180, 180, 0, 90}, 0, 90},
             Written{30, {0, 450, 0, 90}, 400, 390},  // the nearer of two turns
             Written{30, {0, 450, 0, 90}, 10, 30},
             Written{300, {0, 270, 0, 90}, 0, 270},   // beyond the travel: the nearer end
             Written{350, {0, 270, 0, 90}, 0, 0},
             Written{123, {0, 0, 0, 0}, 0, 123},      // a controller that tells no travel
         })
        EXPECT_NEAR(controllerAzimuth(c.azimuth, c.travel, c.pointingNow), c.written, 1e-9) << c.azimuth;
    EXPECT_EQ(controllerElevation(95, {-180, 180, 0, 90}), 90);
    EXPECT_EQ(controllerElevation(-3, {-180, 180, 0, 90}), 0);
}

// What a controller may answer: a travel a rotator can have, and a position
// within the travel the unit holds it to, or a few degrees beyond.
TEST(HamlibScale, OnlyFiniteAnswersNearTheTravelAreTaken) {
    struct Told {
        Travel travel;
        bool plausible;
    };
    for (const Told c : {
             Told{{-180, 180, 0, 90}, true},
             Told{{-180, 450, 0, 90}, true},
             Told{{-720, 720, -90, 180}, true},
             Told{{0, 0, 0, 0}, true},  // no travel told: the calibration's is held
             Told{{-1e30, 1e30, 0, 90}, false},
             Told{{kNaN, 180, 0, 90}, false},
             Told{{-180, kInfinity, 0, 90}, false},
             Told{{-180, 180, 0, kNaN}, false},
             Told{{-180, 900, 0, 90}, false},  // beyond two turns
             Told{{-180, 180, -91, 90}, false},
             Told{{-180, 180, 0, 181}, false},
         })
        EXPECT_EQ(plausibleTravel(c.travel), c.plausible)
            << c.travel.lowestAzimuth << " " << c.travel.highestAzimuth << " " << c.travel.lowestElevation << " "
            << c.travel.highestElevation;

    // The calibration's where the controller tells none: a turn, the horizon to
    // the elevation stop (raw 255: 93.46 degrees on the demo's calibration).
    const Station station = demoStation();
    const Travel none = heldTravel({0, 0, 0, 0}, station.scale);
    EXPECT_EQ(none.lowestAzimuth, 0);
    EXPECT_EQ(none.highestAzimuth, 360);
    EXPECT_NEAR(none.lowestElevation, 0, 1e-9);
    EXPECT_NEAR(none.highestElevation, (255 - 12) / 2.6, 1e-9);
    const Travel told = heldTravel({-180, 450, 10, 80}, station.scale);
    EXPECT_EQ(told.lowestAzimuth, -180);
    EXPECT_EQ(told.highestAzimuth, 450);
    EXPECT_EQ(told.lowestElevation, 10);
    EXPECT_EQ(told.highestElevation, 80);

    struct Answer {
        Direction direction;
        double margin;
        bool within;
    };
    const Travel travel{-180, 180, 0, 90};
    for (const Answer c : {
             Answer{{0, 0}, 0, true},
             Answer{{180, 90}, 0, true},
             Answer{{180.1, 45}, 0, false},
             Answer{{185, -5}, kAnswerMarginDegrees, true},
             Answer{{185.1, 45}, kAnswerMarginDegrees, false},
             Answer{{0, -5.1}, kAnswerMarginDegrees, false},
             Answer{{1e30, 0}, kAnswerMarginDegrees, false},
             Answer{{kNaN, 5}, kAnswerMarginDegrees, false},
             Answer{{0, kNaN}, kAnswerMarginDegrees, false},
             Answer{{-kInfinity, 5}, kAnswerMarginDegrees, false},
         })
        EXPECT_EQ(withinTravel(c.direction, travel, c.margin), c.within)
            << c.direction.azimuth << " " << c.direction.elevation << " margin " << c.margin;
}

// The ramp of a position reading answers from the position as last read,
// and none of its 256 strobes reaches the rotator; the value it ends on
// stands, and goes out once: the rotator held where it is.
TEST_F(HamlibUnitTest, ARampReadsTheLastPositionAndOnlyTheValueThatStandsGoesOut) {
    links.rotatorController.position = {90, 30};
    open();
    ASSERT_TRUE(eventually([&] { return (status(Axis::Azimuth) & (kReady | kManual)) == kReady; }));
    ASSERT_TRUE(eventually([&] { return ramp(Axis::Azimuth).has_value(); }));
    EXPECT_EQ(ramp(Axis::Azimuth), kEast);
    EXPECT_EQ(ramp(Axis::Elevation), 12 + 78);  // 30 degrees, the nearest value
    EXPECT_EQ(turns(), 0u);
    ASSERT_TRUE(eventually([&] { return turns() == 1; }));
    EXPECT_NEAR(lastTurn().azimuth, 90, 1e-3);
    EXPECT_NEAR(lastTurn().elevation, 30, 1e-3);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(turns(), 1u);
}

TEST_F(HamlibUnitTest, ACommandOfBothAxesGoesOutOnceInTheControllersDegrees) {
    open();
    ASSERT_TRUE(eventually([&] { return ready(); }));
    strobe(Axis::Azimuth, kWest);
    strobe(Axis::Elevation, kElevation45);
    EXPECT_FALSE(status(Axis::Azimuth) & kComparator);  // not there yet
    ASSERT_TRUE(eventually([&] { return turns() == 1; }));
    EXPECT_NEAR(lastTurn().azimuth, -90, 1e-3);  // this controller turns -180 .. 180
    EXPECT_NEAR(lastTurn().elevation, 45, 1e-3);
    EXPECT_TRUE(eventually([&] { return (status(Axis::Azimuth) & status(Axis::Elevation) & kComparator) != 0; }));
    EXPECT_TRUE(unit->settle(1s));
    // The same values again are no new command.
    strobe(Axis::Azimuth, kWest);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(turns(), 1u);
}

// In manual control an axis is left where it points; back in automatic
// control its latched value goes out.
TEST_F(HamlibUnitTest, AManualAxisIsLeftAloneUntilItIsAutomaticAgain) {
    links.rotatorController.position = {10, 5};
    open();
    ASSERT_TRUE(eventually([&] { return ready(); }));
    EXPECT_EQ(unit->command("manual az"), "");
    EXPECT_EQ(status(Axis::Azimuth) & kManual, kManual);
    EXPECT_EQ(status(Axis::Elevation) & kManual, 0);
    strobe(Axis::Azimuth, kWest);
    strobe(Axis::Elevation, kElevation45);
    ASSERT_TRUE(eventually([&] { return turns() == 1; }));
    EXPECT_NEAR(lastTurn().azimuth, 10, 1e-3);
    EXPECT_NEAR(lastTurn().elevation, 45, 1e-3);
    EXPECT_EQ(unit->command("manual off"), "");
    ASSERT_TRUE(eventually([&] { return turns() == 2; }));
    EXPECT_NEAR(lastTurn().azimuth, -90, 1e-3);
    EXPECT_NEAR(lastTurn().elevation, 45, 1e-3);
    EXPECT_NE(unit->command("manual sideways"), "");
    EXPECT_EQ(unit->command("ready off"),
              "lpt ready off: the Hamlib unit is ready while its rotator answers; it has no switch");
}

std::string noticeText(const platform::DeviceNotices& notices) { return platform::toUtf8(notices.latest().text); }

// A rotator that does not answer: not ready, no comparator, the operator told;
// nothing strobed meanwhile goes out once it answers, and the operator sees
// that it does. Lost during the run, it is told again, and at the end.
TEST_F(HamlibUnitTest, ARotatorThatDoesNotAnswerIsToldTriedAgainAndSeenBack) {
    links.rotatorController.answers = false;
    open({{2, "localhost:4533"}, std::nullopt});
    EXPECT_EQ(unit->startReport(),
              std::vector<std::string>{"--lpt hamlib:rot=2@localhost:4533: the rotator 2@localhost:4533 does not "
                                       "answer (IO error); the program goes on and tries again every second"});
    EXPECT_EQ(noticeText(notices), "Hamlib: rotaattori ei vastaa (IO error), yritetään uudelleen");
    EXPECT_TRUE(notices.latest().trouble);
    EXPECT_EQ(status(Axis::Azimuth) & (kReady | kComparator), 0);
    EXPECT_FALSE(ramp(Axis::Azimuth).has_value());  // it leaves 255 latched

    links.rotatorController.set(true);
    ASSERT_TRUE(eventually([&] { return ready(); }));
    EXPECT_EQ(noticeText(notices), "Hamlib: rotaattori vastaa taas");
    EXPECT_FALSE(notices.latest().trouble);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(turns(), 0u);

    links.rotatorController.set(false);
    ASSERT_TRUE(eventually([&] { return !ready(); }));
    EXPECT_TRUE(notices.latest().trouble);
    EXPECT_EQ(unit->faults(), std::vector<std::string>{"--lpt hamlib:rot=2@localhost:4533: the rotator "
                                                       "2@localhost:4533 did not answer at times during the run "
                                                       "(last: IO error)"});
}

// The rig goes where the program says the receiver is, once for each
// frequency it tells (a frequency told again is no command), whatever pulses
// the tuning lines count meanwhile; one that does not answer is tuned to the
// last frequency told once it answers again.
TEST_F(HamlibUnitTest, TheRigIsTunedWhereTheProgramSaysOnceAFrequency) {
    tuning.receiveOn(435.15);  // told before the unit was there
    open();
    ASSERT_TRUE(eventually([&] { return tunings().size() == 1; }));
    EXPECT_EQ(lastTuning(), 435'150'000);
    for (const auto& [mhz, hertz, count] : {std::tuple{436.795, 436'795'000.0, 2u}, {436.795, 436'795'000.0, 2u},
                                             {436.7941234, 436'794'123.0, 3u}, {145.8, 145'800'000.0, 4u}}) {
        tuning.receiveOn(mhz);
        ASSERT_TRUE(unit->settle(1s)) << mhz;
        EXPECT_EQ(tunings().size(), count) << mhz;
        EXPECT_EQ(lastTuning(), hertz);
    }
    EXPECT_EQ(state("rx_mhz"), "145.800000");
    EXPECT_EQ(state("rig_mhz"), "145.800000");
    pulses(3, 0x06);  // counted, no tuning of their own
    select(Axis::Azimuth);
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(tunings().size(), 4u);
    EXPECT_EQ(state("rx_pulses_down"), "3");
    EXPECT_EQ(state("tx_mhz"), "(no tx_mhz)");  // no up-link
    EXPECT_FALSE(tuning.tunesTransmitter());
    tuning.transmitOn(145.9);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(links.rigController.locked(&FakeController::splitTunings).size(), 0u);

    links.rigController.set(false);
    ASSERT_TRUE(eventually([&] { return noticeText(notices).find("rigi") != std::string::npos; }));
    tuning.receiveOn(435.1);
    tuning.receiveOn(435.2);
    links.rigController.set(true);
    ASSERT_TRUE(eventually([&] { return tunings().size() == 5; }));
    EXPECT_EQ(lastTuning(), 435'200'000);
    EXPECT_TRUE(unit->settle(1s));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(tunings().size(), 5u);
}

// With uplink=split the rig's transmit VFO takes the up-link, split
// operation switched on at every connection before it is tuned; the VFO it
// receives on is not touched.
TEST_F(HamlibUnitTest, WithSplitTheRigsTransmitVfoTakesTheUpLink) {
    open({{2, "localhost:4533"}, HamlibController{2, "localhost:4532"}, true});
    EXPECT_TRUE(tuning.tunesTransmitter());
    const auto split = [&] { return links.rigController.locked(&FakeController::splitTunings); };
    tuning.receiveOn(435.8);
    tuning.transmitOn(145.8466123);
    ASSERT_TRUE(unit->settle(2s));
    EXPECT_EQ(split(), std::vector<double>{145'846'612});
    EXPECT_EQ(tunings(), std::vector<double>{435'800'000});
    EXPECT_EQ(links.rigController.locked(&FakeController::splitOns), 1);
    EXPECT_EQ(state("tx_mhz"), "145.846612");
    EXPECT_EQ(state("tx_rig_mhz"), "145.846612");
    EXPECT_EQ(state("tx_tune_calls"), "1");
    EXPECT_EQ(state("tx_answers"), "(no tx_answers)");  // the rig's own

    links.rigController.set(false);
    ASSERT_TRUE(eventually([&] { return noticeText(notices).find("rigi ei vastaa") != std::string::npos; }));
    tuning.transmitOn(145.85);
    links.rigController.set(true);
    ASSERT_TRUE(unit->settle(3s));
    EXPECT_EQ(links.rigController.locked(&FakeController::splitOns), 2);
    EXPECT_EQ(split().back(), 145'850'000);
    EXPECT_EQ(tunings(), (std::vector<double>{435'800'000, 435'800'000}));  // tuned afresh after the loss
}

// With uplink=MODEL@DEVICE a second rig transmits on its current VFO, with a
// worker, a notice and a report of its own.
TEST_F(HamlibUnitTest, ASecondRigTransmitsAndIsToldApartWhenItDoesNotAnswer) {
    links.transmitterController.answers = false;
    open({{2, "localhost:4533"}, HamlibController{2, "localhost:4532"}, false,
          HamlibController{2, std::string(kSecondRig)}});
    EXPECT_EQ(unit->startReport(),
              std::vector<std::string>{"--lpt hamlib:rot=2@localhost:4533,rig=2@localhost:4532,uplink=2@localhost:4535: "
                                       "the transmitter 2@localhost:4535 does not answer (IO error); the program goes "
                                       "on and tries again every second"});
    EXPECT_EQ(noticeText(notices), "Hamlib: lähetin ei vastaa (IO error), yritetään uudelleen");
    EXPECT_TRUE(ready());  // the rotator's matter only
    tuning.receiveOn(435.8);
    tuning.transmitOn(145.9);
    EXPECT_FALSE(unit->settle(300ms));
    EXPECT_EQ(state("tx_answers"), "no");
    EXPECT_EQ(state("tx_trouble"), "IO error");

    links.rigController.set(false);
    ASSERT_TRUE(eventually([&] { return noticeText(notices) == "Hamlib: rigi eikä lähetin vastaa, yritetään uudelleen"; }))
        << noticeText(notices);
    links.rotatorController.set(false);
    ASSERT_TRUE(eventually(
        [&] { return noticeText(notices) == "Hamlib: rotaattori, rigi eikä lähetin vastaa, yritetään uudelleen"; }))
        << noticeText(notices);
    links.rotatorController.set(true);
    links.rigController.set(true);
    links.transmitterController.set(true);
    ASSERT_TRUE(unit->settle(3s));
    EXPECT_EQ(links.transmitterController.locked(&FakeController::tunings), std::vector<double>{145'900'000});
    EXPECT_EQ(tunings(), (std::vector<double>{435'800'000, 435'800'000}));  // again once it answered again
    EXPECT_EQ(links.transmitterController.locked(&FakeController::splitOns), 0);
    EXPECT_EQ(state("tx_rig_mhz"), "145.900000");
    EXPECT_FALSE(notices.latest().trouble);
    EXPECT_EQ(unit->command("await transmitter answers 1"), "");
    EXPECT_EQ(unit->faults().size(), 3u);
}

// Without a rig the unit tunes nothing, and says it has no transmitter.
TEST_F(HamlibUnitTest, WithoutARigNothingIsTuned) {
    open({{2, "localhost:4533"}, std::nullopt});
    tuning.receiveOn(435.8);
    tuning.transmitOn(145.9);
    EXPECT_FALSE(tuning.tunesTransmitter());
    EXPECT_TRUE(unit->settle(2s));
    EXPECT_TRUE(tunings().empty());
    EXPECT_EQ(state("rx_mhz"), "(no rx_mhz)");
}

// A rotator controller's answer that is no value a rotator can give is no
// answer: the unit is not ready, the operator is told, and nothing is sent
// until it answers soundly again. A position a little beyond the travel is
// taken.
struct RotatorAnswer {
    const char* name;
    Direction position;
    Travel travel;
    const char* trouble;  // nullptr: taken
};

void PrintTo(const RotatorAnswer& answer, std::ostream* out) { *out << answer.name; }

class RotatorAnswers : public HamlibUnitTest, public ::testing::WithParamInterface<RotatorAnswer> {};

TEST_P(RotatorAnswers, AnImpossibleAnswerIsNoAnswerAndNoCommandLeavesTheTravel) {
    const RotatorAnswer c = GetParam();
    links.rotatorController.position = c.position;
    links.rotatorController.travel = c.travel;
    open({{2, "localhost:4533"}, std::nullopt});
    if (!c.trouble) {
        ASSERT_TRUE(eventually([&] { return ready(); }));
        EXPECT_EQ(notices.latest().number, 0u);
    } else {
        ASSERT_TRUE(eventually([&] { return notices.latest().number != 0; }));
        EXPECT_EQ(noticeText(notices), std::string("Hamlib: rotaattori ei vastaa (") + c.trouble +
                                           "), yritetään uudelleen");
        EXPECT_FALSE(ready());
        strobe(Axis::Azimuth, kWest);
        strobe(Axis::Elevation, kElevation45);
        ASSERT_TRUE(eventually([&] { return links.rotatorController.locked(&FakeController::opens) >= 3; }));
        EXPECT_FALSE(ready());
        EXPECT_EQ(turns(), 0u);
        // Sound again: it answers, and a command goes out within its travel.
        links.rotatorController.change([](FakeController& f) {
            f.position = {10, 5};
            f.travel = {-180, 180, 0, 90};
        });
        ASSERT_TRUE(eventually([&] { return ready(); }));
        EXPECT_EQ(noticeText(notices), "Hamlib: rotaattori vastaa taas");
    }
    strobe(Axis::Azimuth, kWest);
    strobe(Axis::Elevation, kElevation45);
    ASSERT_TRUE(eventually([&] { return turns() == 1; }));
    const Travel held = links.rotatorController.locked(&FakeController::travel);
    EXPECT_TRUE(withinTravel(lastTurn(), heldTravel(held, station.scale))) << lastTurn().azimuth << " "
                                                                           << lastTurn().elevation;
}

INSTANTIATE_TEST_SUITE_P(
    HamlibUnit, RotatorAnswers,
    ::testing::Values(
        RotatorAnswer{"PositionOf1e30", {1e30, 1e30}, {-180, 180, 0, 90}, "impossible position"},
        RotatorAnswer{"AzimuthNaN", {kNaN, 5}, {-180, 180, 0, 90}, "impossible position"},
        RotatorAnswer{"ElevationInfinite", {0, kInfinity}, {-180, 180, 0, 90}, "impossible position"},
        RotatorAnswer{"FarBeyondTheTravelsEnd", {186, 10}, {-180, 180, 0, 90}, "impossible position"},
        RotatorAnswer{"FarBelowTheHorizon", {0, -6}, {-180, 180, 0, 90}, "impossible position"},
        RotatorAnswer{"JustBeyondTheTravel", {184, 94}, {-180, 180, 0, 90}, nullptr},
        RotatorAnswer{"TravelOf1e30", {0, 0}, {-1e30, 1e30, 0, 90}, "impossible travel"},
        RotatorAnswer{"TravelNaN", {0, 0}, {kNaN, 180, 0, 90}, "impossible travel"},
        RotatorAnswer{"ElevationTravelNaN", {0, 0}, {-180, 180, 0, kNaN}, "impossible travel"},
        RotatorAnswer{"TravelBeyondTwoTurns", {0, 0}, {-180, 900, 0, 90}, "impossible travel"},
        RotatorAnswer{"NoTravelToldAndATurnAndABit", {363, 0}, {0, 0, 0, 0}, nullptr},
        RotatorAnswer{"NoTravelToldAndFarBeyondATurn", {366, 0}, {0, 0, 0, 0}, "impossible position"},
        RotatorAnswer{"NoTravelToldAndFarAboveTheStop", {10, 99}, {0, 0, 0, 0}, "impossible position"}),
    [](const ::testing::TestParamInfo<RotatorAnswer>& named) { return std::string(named.param.name); });

// The same for the rig: a frequency that is not finite or not positive.
class RigAnswers : public HamlibUnitTest, public ::testing::WithParamInterface<double> {};

TEST_P(RigAnswers, AnImpossibleFrequencyIsNoAnswer) {
    links.rigController.saysHz = GetParam();
    tuning.receiveOn(435.15);  // as the program's start does
    open();
    ASSERT_TRUE(eventually([&] { return noticeText(notices).find("rigi") != std::string::npos; }));
    EXPECT_EQ(noticeText(notices), "Hamlib: rigi ei vastaa (impossible frequency), yritetään uudelleen");
    ASSERT_TRUE(eventually([&] { return links.rigController.locked(&FakeController::opens) >= 3; }));
    std::vector<std::string> lines;
    unit->appendState(lines, "lpt");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "rig_answers no"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "rig_mhz none"), lines.end());
    EXPECT_TRUE(tunings().empty());
    links.rigController.change([](FakeController& f) { f.saysHz.reset(); });
    ASSERT_TRUE(eventually([&] { return tunings().size() == 1; }));
    EXPECT_EQ(lastTuning(), 435'150'000);
    EXPECT_TRUE(unit->settle(2s));
}

INSTANTIATE_TEST_SUITE_P(HamlibUnit, RigAnswers,
                         ::testing::Values(kNaN, kInfinity, 0.0, -9223372036854775808.0));

// Connected is not answering: a controller that takes the connection but
// answers no read is told once, not seen back at every attempt.
TEST_F(HamlibUnitTest, AControllerThatConnectsButAnswersNoReadIsToldOnce) {
    links.rotatorController.readsFail = true;
    links.rigController.readsFail = true;
    open();
    ASSERT_TRUE(eventually([&] { return silentBoth(); }));
    const std::uint64_t told = notices.latest().number;
    EXPECT_EQ(noticeText(notices), "Hamlib: rotaattori eikä rigi vastaa, yritetään uudelleen");
    ASSERT_TRUE(eventually([&] {
        return links.rotatorController.locked(&FakeController::opens) >= 3 &&
               links.rigController.locked(&FakeController::opens) >= 3;
    }));
    EXPECT_EQ(notices.latest().number, told);
    EXPECT_FALSE(ready());
    EXPECT_TRUE(tunings().empty());
}

TEST_F(HamlibUnitTest, AModelHamlibDoesNotKnowIsRefusedWithItsName) {
    const auto rotator = HamlibUnit::open({{9999, "localhost:4533"}, std::nullopt}, station, links);
    ASSERT_TRUE(rotator.isError());
    EXPECT_EQ(rotator.error().message,
              "--lpt hamlib:rot=9999@localhost:4533: Hamlib knows no rotator model 9999 (rotctl -l lists them)");
    const auto rig = HamlibUnit::open({{2, "h:1"}, HamlibController{9999, "/dev/ttyUSB0"}}, station, links);
    ASSERT_TRUE(rig.isError());
    EXPECT_EQ(rig.error().message,
              "--lpt hamlib:rot=2@h:1,rig=9999@/dev/ttyUSB0: Hamlib knows no rig model 9999 (rigctl -l lists them)");
    const auto second = HamlibUnit::open(
        {{2, "h:1"}, HamlibController{2, "h:2"}, false, HamlibController{9999, "/dev/ttyUSB1"}}, station, links);
    ASSERT_TRUE(second.isError());
    EXPECT_EQ(second.error().message,
              "--lpt hamlib:rot=2@h:1,rig=2@h:2,uplink=9999@/dev/ttyUSB1: Hamlib knows no rig model 9999 (rigctl -l "
              "lists them)");
}

}  // namespace
}  // namespace kiertola::devices::hamlib
