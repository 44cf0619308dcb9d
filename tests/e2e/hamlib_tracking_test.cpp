// A pass followed through the whole program in test mode with the interface
// unit on Hamlib, against Debian's daemons with their dummy devices (rotctld
// -m 1, rigctld -m 1) on loopback, started here and stopped after: the dummy
// rotator follows the satellite, the dummy rig the Doppler-shifted down-link,
// and a daemon killed during the pass and started again is told on the
// tracking screen and seen back.
//
// The headless run keeps a virtual clock while the daemons keep real time:
// at each sample the script lets the rotator catch up in real time ("lpt
// settle") before it looks.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <thread>

#include "e2e/antenna_runs.h"
#include "e2e/doppler_runs.h"
#include "support/frequency_files.h"
#include "support/hamlib_daemons.h"

namespace kiertola::testing {
namespace {

using namespace std::chrono_literals;

// Without a start mode, into test mode with a step of 1 s; the unit on
// Hamlib is in automatic control and answers, so the rotator-enable dialogue
// goes on by itself. AO-7 (number 2) rises at 13.29 UTC.
std::string toTracking() {
    return "wait \"Jatkan k/e ?\"\nkey k\nwait \"Ohjelman testaus k/e ?\"\nkey k\nwait \"sekuntia ?\"\ntype 1\n"
           "wait \"PC-ohjaus\"\nkey Enter\n" +
           chooseOne(2) + "wait \"Lev \"\n";
}

std::string settledSample(const TempDirectory& out, int index) { return "lpt settle 120\n" + sampleLines(out, index); }

struct HamlibSample {
    double satelliteAz, satelliteEl;  // row 3 of the screen
    double az, el;                    // the rotator as the unit last read it from the daemon
    std::string screen;
};

HamlibSample readSample(const TempDirectory& out, int index) {
    const DumpedScreen screen = readDump(out, "screen" + std::to_string(index) + ".txt");
    const auto devices = readDevices(out, "devices" + std::to_string(index) + ".txt");
    HamlibSample sample;
    sample.satelliteEl = std::stod(screen.text(6, 3, 3));
    sample.satelliteAz = std::stod(screen.text(13, 3, 3));
    sample.az = std::stod(devices.at("az_degrees"));
    sample.el = std::stod(devices.at("el_degrees"));
    sample.screen = screen.all();
    return sample;
}

// The foreground and background digits of a cell in a colours file.
std::string cellColours(const std::filesystem::path& file, int column, int row) {
    std::ifstream in(file);
    std::string line;
    for (int i = 0; i < row; ++i) std::getline(in, line);
    return line.substr(static_cast<std::size_t>(2 * (column - 1)), 2);
}

// What the test does with the daemons while the run goes on: each step when
// the script has written its marker file.
struct OperatorStep {
    std::filesystem::path marker;
    std::function<void()> act;
};

RunResult runWhileActing(const TempDirectory& data, const RunSettings& settings, const std::vector<OperatorStep>& steps) {
    std::atomic<bool> done = false;
    std::thread hand([&] {
        for (const OperatorStep& step : steps) {
            while (!done && !std::filesystem::exists(step.marker)) std::this_thread::sleep_for(10ms);
            if (done) return;
            step.act();
        }
    });
    RunResult run = runHeadless(data, settings);
    done = true;
    hand.join();
    return run;
}

// The script's line for a marker: a devices file at that name.
std::string marker(const std::filesystem::path& path) { return "devices " + path.string() + "\n"; }

struct HamlibRun : ::testing::Test {
    void SetUp() override {
        if (!hamlibDaemonsInstalled()) GTEST_SKIP() << "rotctld and rigctld: tools/install-deps.sh test";
        rotctld = std::make_unique<HamlibDaemon>(HamlibDaemon::Kind::Rotator);
        settings.clock = "2026-11-12T15:00:00";
        settings.devices.parallelPort.kind = devices::DeviceKind::Hamlib;
        settings.devices.parallelPort.hamlib.rotator = {2, rotctld->address()};
    }
    // After the first sample the daemon of the controller ("rotator", "rig")
    // is killed; the screen once the unit has seen it gone, the daemon started
    // again, the screen once it is seen back, and after `seconds` more the
    // second sample.
    std::string killedAndStarted(const std::string& controller, int seconds) const {
        return settledSample(out, 0) + marker(killNow()) + "lpt await " + controller + " silent 30\nsleep 5\n" +
               dumpLine(out, "lost.txt") + "colors " + (out / "lost_colours.txt").string() + "\n" +
               marker(startNow()) + "lpt await " + controller + " answers 30\nsleep 5\n" + dumpLine(out, "back.txt") +
               "colors " + (out / "back_colours.txt").string() + "\nsleep " + std::to_string(seconds) + "\n" +
               settledSample(out, 1);
    }
    RunResult killingAndStarting(HamlibDaemon& daemon) const {
        return runWhileActing(data.directory, settings,
                              {{killNow(), [&] { daemon.kill(); }}, {startNow(), [&] { daemon.start(); }}});
    }
    std::filesystem::path killNow() const { return out / "kill.txt"; }
    std::filesystem::path startNow() const { return out / "start.txt"; }
    // The satellite's direction on the screen and the rotator's agree within
    // the threshold, half a raw step of the command's rounding and a degree
    // of the screen's.
    void expectFollowed(const HamlibSample& s) {
        const double threshold = ConfigValues{}.controlThreshold;
        EXPECT_LE(angleBetween(s.az, s.satelliteAz), threshold + 0.5 / kRawPerDegreeAz + 1) << s.screen;
        EXPECT_LE(std::abs(s.el - s.satelliteEl), threshold + 0.5 / kRawPerDegreeEl + 1) << s.screen;
    }

    AntennaData data;
    TempDirectory out;
    RunSettings settings;
    std::unique_ptr<HamlibDaemon> rotctld;
};

TEST_F(HamlibRun, TheDummyRotatorFollowsThePassWithinTheThreshold) {
    constexpr int kSamples = 12;
    std::string script = toTracking();
    for (int i = 0; i < kSamples; ++i) script += "sleep 40\n" + settledSample(out, i);
    settings.script = script;
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_EQ(run.errors.find("does not answer"), std::string::npos) << run.errors;

    int followed = 0;
    for (int i = 0; i < kSamples; ++i) {
        const HamlibSample s = readSample(out, i);
        if (s.satelliteEl < 6) continue;  // not driven yet, or the pass has set
        // Near the end stop in the north the margins hold the commands two
        // margins (6 degrees) inside the range.
        if (angleBetween(s.satelliteAz, 0) < ConfigValues{}.controlThreshold + 2 * 2 / kRawPerDegreeAz + 1) continue;
        ++followed;
        expectFollowed(s);
    }
    EXPECT_GE(followed, 6);
    // Debian's own client reads the dummy rotator where the unit read it last.
    const HamlibSample last = readSample(out, kSamples - 1);
    const HamlibDaemon::Position position = rotctld->rotatorPosition();
    EXPECT_LE(angleBetween(position.azimuth, last.az), ConfigValues{}.controlThreshold + 1);
    EXPECT_LE(std::abs(position.elevation - last.el), ConfigValues{}.controlThreshold + 1);
}

// The daemon is killed when the script writes the first marker and started
// again at the second; the script waits in real time for the unit to see it.
TEST_F(HamlibRun, ADaemonKilledDuringThePassIsToldAndTheRotatorFollowsAgainOnceItIsBack) {
    settings.script = toTracking() + "sleep 60\n" + killedAndStarted("rotator", 20);
    const RunResult run = killingAndStarting(*rotctld);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    expectFollowed(readSample(out, 0));

    const std::string address = "2@" + rotctld->address();
    const DumpedScreen lost = readDump(out, "lost.txt");
    EXPECT_TRUE(shows(lost, 13, 15, " Suunta: Ei ohjausta            "));
    EXPECT_TRUE(shows(lost, 48, 15, "Korkeus: Ei ohjausta           "));
    // The failed call's words, or once it has been tried again the system's
    // ("Connection refused").
    const std::string lostText = platform::toUtf8(platform::toCp437(lost.text(1, 16, 80)));
    EXPECT_TRUE(std::regex_match(lostText, std::regex("Hamlib: rotaattori ei vastaa \\((IO error|Connection refused)\\), "
                                                      "yritetään uudelleen *")))
        << lost.all();
    const DumpedScreen back = readDump(out, "back.txt");
    const std::string backText = "Hamlib: rotaattori vastaa taas";
    // Written whole over the row: nothing of the longer notice is left.
    EXPECT_EQ(back.text(1, 16, static_cast<int>(lostText.size())),
              backText + std::string(lostText.size() - backText.size(), ' '))
        << back.all();
    EXPECT_FALSE(shows(back, 13, 15, " Suunta: Ei ohjausta"));
    // Light red (12) while it is gone, light green (10) once it is back.
    EXPECT_EQ(cellColours(out / "lost_colours.txt", 1, 16), "C0");
    EXPECT_EQ(cellColours(out / "back_colours.txt", 1, 16), "A0");
    expectFollowed(readSample(out, 1));
    // At the end standard error names what happened.
    EXPECT_NE(run.errors.find("the rotator " + address + " did not answer at times during the run"),
              std::string::npos)
        << run.errors;
}

// AO-85's pass of 10:15 UTC, 87 degrees high over Helsinki: the fastest
// Doppler change of the day, followed in test mode (5 s a second) with the
// down-link at the receiver's start, 435.15 MHz. The rotator is left in hand
// control, so the rotator-enable dialogue goes on without antenna control
// (F2) and a burst ends by the quiet after its last pulse.
struct RigRun : HamlibRun {
    static constexpr double kDownLinkMHz = 435.15;
    static constexpr double kStepMHz = 0.001;  // the configuration's 1 kHz
    static constexpr double kNovember12 = 316;
    void SetUp() override {
        HamlibRun::SetUp();
        if (IsSkipped()) return;
        rigctld = std::make_unique<HamlibDaemon>(HamlibDaemon::Kind::Rig);
        settings.devices.parallelPort.hamlib.receiver = devices::HamlibController{2, rigctld->address()};
        settings.clock = "2026-11-12T12:00:00";
        writeFrequencyList(data.directory, {{"AO-85", false, 145.99, kDownLinkMHz, kDownLinkMHz, 0}});
    }
    static std::string toPass() {
        return "lpt manual on\n" + toChoiceInTestMode(5) + chooseOne(5) + "wait \"Lev \"\n";
    }
    struct RigSample {
        std::string clock;
        double onScreenMHz;  // " Frx = 435.1461 MHz" at (53,12)
        double rigMHz;       // as the unit read it back from rigctld
        double elevation;
        std::string screen;
    };
    RigSample readRigSample(int index) const {
        const DumpedScreen screen = readDump(out, "screen" + std::to_string(index) + ".txt");
        const auto devices = readDevices(out, "devices" + std::to_string(index) + ".txt");
        std::smatch match;
        const std::string line = screen.text(53, 12, 27);
        static const std::regex frx(R"( Frx = (\d+\.\d{4}) MHz +)");
        const double onScreen = std::regex_match(line, match, frx) ? std::stod(match[1]) : -1;
        return {screen.text(37, 12, 8), onScreen, std::stod(devices.at("rig_mhz")), std::stod(screen.text(6, 3, 3)),
                screen.all()};
    }
    // The rig and the screen's receive frequency agree within one tuning step
    // (the screen shows 100 Hz; a sample may fall between a pulse's count and
    // the rig's).
    void expectTuned(const RigSample& s) {
        EXPECT_NEAR(s.rigMHz, s.onScreenMHz, kStepMHz + 0.00005) << s.clock << "\n" << s.screen;
    }
    std::unique_ptr<HamlibDaemon> rigctld;
};

TEST_F(RigRun, TheDummyRigFollowsTheDopplerWithinOneTuningStep) {
    constexpr int kSamples = 40;
    std::string script = toPass();
    for (int i = 0; i < kSamples; ++i) script += "sleep 3\n" + settledSample(out, i);
    settings.script = script;
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();

    PassFixture model(amateurSatellites2026(), settings.clock);
    model.setUp("AO-85");
    int followed = 0;
    for (int i = 0; i < kSamples; ++i) {
        const RigSample s = readRigSample(i);
        if (s.elevation < 0) break;  // the pass has set
        ++followed;
        expectTuned(s);
        // The Doppler at the screen's clock: within a step, and what it moves
        // in the 15 s of test time from the Doppler step's two range samples
        // (at most 6 s apart, their middle 3 s back) to the screen.
        const double day = dayNumberOfScreenClock(kNovember12, s.clock);
        const double drift = std::fabs(dopplerShiftedDownLink(model, day + 7.5 / 86400, kDownLinkMHz) -
                                       dopplerShiftedDownLink(model, day - 7.5 / 86400, kDownLinkMHz));
        EXPECT_NEAR(s.rigMHz, dopplerShiftedDownLink(model, day, kDownLinkMHz), kStepMHz + drift) << s.clock;
    }
    EXPECT_GE(followed, 20);
    // Debian's own client reads the dummy rig where the unit read it last.
    EXPECT_NEAR(rigctld->rigFrequency() / 1e6, readRigSample(followed - 1).rigMHz, kStepMHz + 1e-7);
}

TEST_F(RigRun, ARigDaemonKilledDuringThePassIsToldAndTheRigTunedAgainOnceItIsBack) {
    settings.script = toPass() + "sleep 20\n" + killedAndStarted("rig", 10);
    const RunResult run = killingAndStarting(*rigctld);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    expectTuned(readRigSample(0));
    EXPECT_TRUE(std::regex_match(readDump(out, "lost.txt").text(1, 16, 80),
                                 std::regex("Hamlib: rigi ei vastaa \\((IO error|Connection refused)\\), yritetään "
                                            "uudelleen *")))
        << readDump(out, "lost.txt").all();
    EXPECT_TRUE(shows(readDump(out, "back.txt"), 1, 16, "Hamlib: rigi vastaa taas"));
    // The fresh dummy rig (at its own 145 MHz) is tuned where the pulses say.
    expectTuned(readRigSample(1));
    EXPECT_NE(run.errors.find("the rig 2@" + rigctld->address() + " did not answer at times during the run"),
              std::string::npos)
        << run.errors;
}

// SO-50 with its CAT file ("@436.7950"): the rig goes to the CAT start
// frequency at the set-up, long before the pass, and follows " Frx = "
// through the pass of 00:44 UTC (77 degrees high), as the pulses count from
// there; a list satellite's start is RigRun's. With uplink=split its
// transmit VFO takes the file's up-link ("£145.850"), shown on row 16.
struct CatRigRun : RigRun {
    void SetUp() override {
        RigRun::SetUp();
        if (IsSkipped()) return;
        settings.clock = "2026-11-12T02:30:00";
        settings.devices.parallelPort.hamlib.splitUplink = true;
        writeCatFile(data.directory, "SO-50",
                     {"@436.7950", "%436.7950", "\x9C" "145.850", "&0.0", "com1 9600baud 8bit 1stop", "FE FE 60 E0 FD"});
    }
};

TEST_F(CatRigRun, TheRigStartsOnTheCatStartFrequencyAndFollowsTheScreen) {
    constexpr int kSamples = 45;
    std::string script = "lpt manual on\n" + toChoiceInTestMode(5) + chooseOne(3) + "wait \" Frx = \"\n";
    script += "lpt settle 120\n" + sampleLines(out, 0);
    for (int i = 1; i <= kSamples; ++i) script += "sleep 3\nlpt settle 120\n" + sampleLines(out, i);
    settings.script = script;
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();

    const RigSample start = readRigSample(0);
    ASSERT_LT(start.elevation, -5) << start.screen;  // long before the pass
    EXPECT_EQ(start.onScreenMHz, 436.795) << start.screen;
    EXPECT_NEAR(start.rigMHz, 436.795, 1e-7) << start.screen;
    EXPECT_TRUE(shows(readDump(out, "screen0.txt"), 53, 16, " Ftx = 145.8500 MHz"));
    int up = 0, corrected = 0;
    for (int i = 0; i <= kSamples; ++i) {
        const RigSample s = readRigSample(i);
        if (s.elevation >= 0) ++up;
        expectTuned(s);
        const auto devices = readDevices(out, "devices" + std::to_string(i) + ".txt");
        const double transmitMHz = std::stod(devices.at("tx_mhz"));
        EXPECT_NEAR(std::stod(devices.at("tx_rig_mhz")), transmitMHz, 1.5e-6) << s.clock;
        char line[32];
        std::snprintf(line, sizeof line, " Ftx = %8.4f MHz", transmitMHz);
        EXPECT_TRUE(shows(readDump(out, "screen" + std::to_string(i) + ".txt"), 53, 16, line));
        if (std::abs(transmitMHz - 145.85) > 0.002) ++corrected;
    }
    EXPECT_GE(up, 20);
    EXPECT_GE(corrected, 10);  // by more than 2 kHz, before and after the closest approach
    // The pulses took the receiver away from the start, and the rig with it.
    EXPECT_GT(std::abs(readRigSample(kSamples).rigMHz - 436.795), 5 * kStepMHz);
}

// A second rig as the transmitter whose daemon hangs from the start: told at
// the start, on row 16 in light red (the transmit frequency gives way to it)
// and at the end; the pass is followed meanwhile and F10 ends the run.
TEST_F(RigRun, ATransmitterThatHangsIsToldAndTheRunGoesOnAndEnds) {
    HamlibDaemon transmitter(HamlibDaemon::Kind::Rig);
    transmitter.pause();
    settings.devices.parallelPort.hamlib.transmitter = devices::HamlibController{2, transmitter.address()};
    settings.script = toPass() + "sleep 20\nlpt await transmitter silent 30\n" + sampleLines(out, 0) + "colors " +
                      (out / "colours.txt").string() + "\nkey F10\n";
    const RunResult run = runHeadless(data.directory, settings);
    transmitter.resume();
    ASSERT_EQ(run.exitCode, 0) << run.errors << run.screen.dump();
    const std::string named = "the transmitter 2@" + transmitter.address();
    EXPECT_NE(run.errors.find(named + " does not answer"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(named + " did not answer at times during the run"), std::string::npos) << run.errors;
    const DumpedScreen screen = readDump(out, "screen0.txt");
    EXPECT_TRUE(std::regex_match(screen.text(1, 16, 80),
                                 std::regex("Hamlib: lähetin ei vastaa \\(Communication timed out\\), yritetään "
                                            "uudelleen *")))
        << screen.all();
    EXPECT_EQ(cellColours(out / "colours.txt", 1, 16), "C0");
    // The receiving rig goes on, where the screen's receive frequency says.
    EXPECT_EQ(readDevices(out, "devices0.txt").at("rig_answers"), "yes");
    EXPECT_EQ(readDevices(out, "devices0.txt").at("tx_answers"), "no");
    EXPECT_TRUE(std::regex_search(screen.text(53, 12, 27), std::regex(R"( Frx = 435\.1\d{3} MHz)"))) << screen.all();
}

}  // namespace
}  // namespace kiertola::testing
