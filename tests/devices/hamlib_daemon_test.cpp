// The interface unit on Hamlib against Debian's network daemons with their
// dummy devices (rotctld -m 1, rigctld -m 1), read back with rotctl and
// rigctl: the rotator turned, the rig tuned where the program says (its
// transmit VFO too, with split), and daemons that die, come back or hang;
// and, with a misbehaving daemon in front of one, controllers that trickle,
// babble, answer slowly, by halves, with errors or with impossible values.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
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
        openUnit(rotctld->address(), rigctld->address(), true);
    }
    void openUnit(const std::string& rotator, const std::string& rig, bool split = false) {
        testing::TempDirectory directory;
        testing::writeCalibrationFiles(directory);
        testing::writeConfig(directory, {});
        auto station = app::hamlibStation(platform::Files(directory.path()));
        ASSERT_TRUE(station.station) << station.problem;
        const HamlibChoice choice{{2, rotator}, HamlibController{2, rig}, split};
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

// A daemon in front of rotctld or rigctld that misbehaves as the test asks.
enum class Misbehaving { Rotator, Rig };

void PrintTo(Misbehaving which, std::ostream* out) { *out << (which == Misbehaving::Rotator ? "rotator" : "rig"); }

struct MisbehavingTest : DaemonTest {
    void SetUp() override {}  // each test opens its unit once it has said how the daemon misbehaves
    void start(Misbehaving which) {
        if (!testing::hamlibDaemonsInstalled()) GTEST_SKIP() << "rotctld and rigctld: tools/install-deps.sh test";
        rotctld = std::make_unique<HamlibDaemon>(HamlibDaemon::Kind::Rotator);
        rigctld = std::make_unique<HamlibDaemon>(HamlibDaemon::Kind::Rig);
        daemon = std::make_unique<testing::MisbehavingDaemon>(which == Misbehaving::Rotator ? *rotctld : *rigctld);
        prefix = which == Misbehaving::Rotator ? "rot" : "rig";
        name = which == Misbehaving::Rotator ? "rotaattori" : "rigi";
    }
    void open(Misbehaving which) {
        openUnit(which == Misbehaving::Rotator ? daemon->address() : rotctld->address(),
                 which == Misbehaving::Rig ? daemon->address() : rigctld->address());
    }
    bool answers() const { return state(prefix + "_answers") == "yes"; }
    std::string trouble() const { return state(prefix + "_trouble"); }
    // Every position command the daemon was sent: finite, and within the
    // dummy rotator's travel (-180 .. 450, 0 .. 90).
    void expectCommandsWithinTheTravel() const {
        for (const std::string& line : daemon->commands()) {
            if (line.rfind("P ", 0) != 0) continue;
            std::istringstream in(line.substr(2));
            double azimuth = kNaN, elevation = kNaN;
            in >> azimuth >> elevation;
            EXPECT_TRUE(azimuth >= -180 && azimuth <= 450 && elevation >= 0 && elevation <= 90) << line;
        }
    }
    int positionCommands() const {
        int count = 0;
        for (const std::string& line : daemon->commands()) count += line.rfind("P ", 0) == 0 ? 1 : 0;
        return count;
    }

    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    std::unique_ptr<testing::MisbehavingDaemon> daemon;  // goes after the unit, before the daemons
    std::string prefix, name;
};

class Trickling : public MisbehavingTest, public ::testing::WithParamInterface<Misbehaving> {
protected:
    // The other controller works meanwhile: the rig is tuned, the rotator turned.
    void expectTheOtherAnswers(int round) {
        if (GetParam() == Misbehaving::Rotator) {
            tuning.receiveOn(435.15 + 0.002 * round);  // the program tunes on
            EXPECT_TRUE(eventually([&] { return rigctld->rigFrequency() == 435'150'000 + 2'000 * round; }))
                << rigctld->rigFrequency();
        } else {
            strobe(true, round % 2 ? 140 : 130);  // 15 degrees, north
            const double azimuth = round % 2 ? 15 : 0;
            EXPECT_TRUE(eventually([&] { return std::abs(rotctld->rotatorPosition().azimuth - azimuth) < 0.75; }))
                << rotctld->rotatorPosition().azimuth;
        }
    }
};

// A controller that answers, then sends a byte every 0.3 s and never ends a
// line (a broken serial line, a confused controller): its calls fail at their
// deadline, it is told silent, tried again every second on a fresh
// connection, and seen back once it answers; the other controller works on
// meanwhile; and when the unit goes, no worker is left inside a call.
TEST_P(Trickling, AControllerThatTricklesIsToldSilentTriedAfreshAndSeenBack) {
    start(GetParam());
    if (IsSkipped()) return;
    open(GetParam());
    ASSERT_TRUE(unit->settle(20s));
    ASSERT_TRUE(answers());
    daemon->trickle();
    ASSERT_TRUE(eventually([&] { return !answers(); }));
    EXPECT_EQ(trouble(), "answer not complete in time");
    EXPECT_TRUE(eventually([&] {
        return notice() == "Hamlib: " + name + " ei vastaa (answer not complete in time), yritetään uudelleen";
    })) << notice();
    if (GetParam() == Misbehaving::Rotator) {
        EXPECT_FALSE(ready());
    }
    // Tried again with fresh connections (a look whether it is reachable, and
    // the library's own), the old ones dropped.
    const int accepted = daemon->connectionsAccepted();
    ASSERT_TRUE(eventually([&] { return daemon->connectionsAccepted() >= accepted + 4; }));
    EXPECT_LE(daemon->connectionsOpen(), 2);
    EXPECT_FALSE(answers());
    expectTheOtherAnswers(1);
    if (GetParam() == Misbehaving::Rig) tuning.receiveOn(435.154);  // the program tunes on meanwhile

    daemon->behave();
    ASSERT_TRUE(eventually([&] { return answers(); }));
    EXPECT_EQ(notice(), "Hamlib: " + name + " vastaa taas");
    ASSERT_TRUE(unit->settle(20s));
    expectTheOtherAnswers(2);
    if (GetParam() == Misbehaving::Rotator) {
        strobe(true, 140);  // 15 degrees
        ASSERT_TRUE(unit->settle(20s));
        EXPECT_NEAR(rotctld->rotatorPosition().azimuth, 15, 0.75);
    } else {
        EXPECT_EQ(rigctld->rigFrequency(), 435'154'000);  // where the program said
    }

    // Trickling again as the program ends: its workers end by themselves.
    daemon->trickle();
    ASSERT_TRUE(eventually([&] { return !answers(); }));
    unit.reset();
    EXPECT_TRUE(eventually([&] { return daemon->connectionsOpen() == 0; }, 1s)) << daemon->connectionsOpen();
}

INSTANTIATE_TEST_SUITE_P(HamlibDaemons, Trickling, ::testing::Values(Misbehaving::Rotator, Misbehaving::Rig),
                         [](const ::testing::TestParamInfo<Misbehaving>& named) {
                             return named.param == Misbehaving::Rotator ? "Rotator" : "Rig";
                         });

// What the operator is told of each way a controller can misbehave, through
// the library as it reads the daemon's answers; and that no impossible value
// reaches a rotator.
struct Misbehaviour {
    const char* name;
    Misbehaving which;
    std::string command;  // answered by the misbehaving daemon itself: the first word of the line
    std::string text;     // with this
    std::chrono::milliseconds delay{0};
    std::string babble;   // or every connection sent this every millisecond, nothing passed on
    bool fromStart = false;             // misbehaving before the unit first connects
    std::set<std::string> troubles{};   // what the operator may be told; empty: it still answers
};

void PrintTo(const Misbehaviour& misbehaviour, std::ostream* out) { *out << misbehaviour.name; }

class Misbehaviours : public MisbehavingTest, public ::testing::WithParamInterface<Misbehaviour> {};

TEST_P(Misbehaviours, AreToldAndNoImpossibleValueReachesTheRotator) {
    const Misbehaviour c = GetParam();
    start(c.which);
    if (IsSkipped()) return;
    const auto misbehave = [&] {
        if (!c.babble.empty())
            daemon->babble(c.babble, 1ms);
        else
            daemon->answer(c.command, c.text, c.delay);
    };
    if (c.fromStart) misbehave();
    open(c.which);
    if (!c.fromStart) {
        ASSERT_TRUE(unit->settle(20s));
        misbehave();
    }
    if (!c.troubles.empty()) {
        ASSERT_TRUE(eventually([&] { return !answers(); }));
    }
    const int commandsBefore = positionCommands();
    // The program goes on strobing its commands, a few degrees either side of north.
    for (int i = 0; i < 20; ++i) {
        strobe(true, i % 2 ? 127 : 133);
        strobe(false, i % 2 ? 14 : 18);
        std::this_thread::sleep_for(100ms);
    }
    if (c.troubles.empty()) {
        EXPECT_TRUE(answers()) << trouble();
        EXPECT_EQ(notices.latest().number, 0u) << notice();
    } else {
        EXPECT_FALSE(answers());
        EXPECT_EQ(c.troubles.count(trouble()), 1u) << trouble();
        std::set<std::string> told;
        for (const std::string& trouble : c.troubles)
            told.insert("Hamlib: " + name + " ei vastaa (" + trouble + "), yritetään uudelleen");
        EXPECT_EQ(told.count(notice()), 1u) << notice();
        if (c.which == Misbehaving::Rotator) {
            EXPECT_EQ(positionCommands(), commandsBefore);  // nothing goes to a rotator that does not answer
        }
    }
    daemon->behave();
    ASSERT_TRUE(eventually([&] { return answers(); }));
    strobe(true, 134);  // 6 degrees
    strobe(false, 20);  // 3 degrees
    ASSERT_TRUE(unit->settle(20s));
    EXPECT_NEAR(rotctld->rotatorPosition().azimuth, 6, 0.75);
    expectCommandsWithinTheTravel();
}

const std::string kImpossibleTravel =
    "1\n1\nmin_az=-1e30\nmax_az=1e30\nmin_el=0.000000\nmax_el=90.000000\nsouth_zero=0\nrot_type=AzEl\ndone\n";

INSTANTIATE_TEST_SUITE_P(
    HamlibDaemons, Misbehaviours,
    ::testing::Values(
        Misbehaviour{"RotatorPositionOf1e30", Misbehaving::Rotator, "p", "1e30\n1e30\n", 0ms, "", false,
                     {"impossible position"}},
        Misbehaviour{"RotatorPositionNaN", Misbehaving::Rotator, "p", "nan\n5\n", 0ms, "", false,
                     {"impossible position"}},
        Misbehaviour{"RotatorTravelOf1e30", Misbehaving::Rotator, "\\dump_state", kImpossibleTravel, 0ms, "", true,
                     {"impossible travel"}},
        Misbehaviour{"RotatorTravelNaN", Misbehaving::Rotator, "\\dump_state",
                     "1\n1\nmin_az=nan\nmax_az=nan\nmin_el=0\nmax_el=nan\nsouth_zero=0\nrot_type=AzEl\ndone\n", 0ms, "",
                     true, {"impossible travel"}},
        Misbehaviour{"RotatorSlowWithinTheTimeOut", Misbehaving::Rotator, "p", "10\n20\n", 300ms, "", false, {}},
        Misbehaviour{"RotatorSlowerThanTheTimeOut", Misbehaving::Rotator, "p", "10\n20\n", 700ms, "", false,
                     {"Communication timed out"}},
        Misbehaviour{"RotatorHalfAnAnswer", Misbehaving::Rotator, "p", "10\n", 0ms, "", false,
                     {"Communication timed out"}},
        Misbehaviour{"RotatorReportsAnError", Misbehaving::Rotator, "p", "RPRT -1\n", 0ms, "", false,
                     {"Invalid parameter"}},
        Misbehaviour{"RotatorFloods", Misbehaving::Rotator, "", "", 0ms, std::string(4096, '7'), false,
                     {"Protocol error", "impossible position", "answer not complete in time"}},
        Misbehaviour{"RigFrequencyNaN", Misbehaving::Rig, "f", "nan\n", 0ms, "", false, {"impossible frequency"}},
        Misbehaviour{"RigFrequencyNegative", Misbehaving::Rig, "f", "-9223372036854775808\n", 0ms, "", false,
                     {"impossible frequency"}},
        Misbehaviour{"RigGarbage", Misbehaving::Rig, "f", "xyz\n", 0ms, "", false, {"Protocol error"}},
        Misbehaviour{"RigReportsAnError", Misbehaving::Rig, "f", "RPRT -11\n", 0ms, "", false,
                     {"Feature not available"}}),
    [](const ::testing::TestParamInfo<Misbehaviour>& named) { return std::string(named.param.name); });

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

// A rotator controller on a serial line (the library's GS-232B backend on a
// pseudo-terminal) that sends a byte every 0.3 s and never ends a line: the
// call fails at its deadline, not when the library's buffer is full, and the
// line opens afresh.
TEST(LibraryLinks, ACallOnASerialLineThatTricklesFailsAtItsDeadline) {
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const std::string line = ::ptsname(terminal);
    constexpr int kGs232b = 603;
    auto rotator = libraryLinks().rotator({kGs232b, line});
    ASSERT_TRUE(rotator);
    const auto travel = rotator->open();
    ASSERT_FALSE(travel.isError()) << travel.error().reason;
    std::atomic<bool> done = false;
    std::thread trickle([&] {
        while (!done) {
            (void)::write(terminal, "1", 1);
            std::this_thread::sleep_for(300ms);
        }
    });
    const auto position = rotator->position();
    ASSERT_TRUE(position.isError());
    EXPECT_EQ(position.error().reason, "answer not complete in time");
    done = true;
    trickle.join();
    rotator->close();
    const auto again = rotator->open();
    EXPECT_FALSE(again.isError()) << again.error().reason;
    rotator->close();
    ::close(terminal);
}

}  // namespace
}  // namespace kiertola::devices::hamlib
