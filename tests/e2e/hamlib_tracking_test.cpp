// A pass followed through the whole program in test mode with the interface
// unit on Hamlib, against Debian's daemons with their dummy devices (rotctld
// -m 1, rigctld -m 1) on loopback, started here and stopped after: the dummy
// rotator follows the satellite, and a daemon killed during the pass and
// started again is told on the tracking screen and seen back.
//
// The headless run keeps a virtual clock while the daemons keep real time:
// at each sample the script lets the rotator catch up in real time ("lpt
// settle") before it looks.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "e2e/antenna_runs.h"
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

struct HamlibRun : ::testing::Test {
    void SetUp() override {
        if (!hamlibDaemonsInstalled()) GTEST_SKIP() << "rotctld and rigctld: tools/install-deps.sh test";
        rotctld = std::make_unique<HamlibDaemon>(HamlibDaemon::Kind::Rotator);
        settings.clock = "2026-11-12T15:00:00";
        settings.devices.parallelPort.kind = devices::DeviceKind::Hamlib;
        settings.devices.parallelPort.hamlib.rotator = {2, rotctld->address()};
    }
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
    const std::filesystem::path killNow = out / "kill.txt", startNow = out / "start.txt";
    settings.script = toTracking() + "sleep 60\n" + settledSample(out, 0) + "devices " + killNow.string() +
                      "\nlpt await rotator silent 30\nsleep 5\n" + dumpLine(out, "lost.txt") + "devices " +
                      startNow.string() + "\nlpt await rotator answers 30\nsleep 5\n" + dumpLine(out, "back.txt") +
                      "sleep 20\n" + settledSample(out, 1);
    std::atomic<bool> done = false;
    std::thread operatorHand([&] {
        const auto waitFor = [&](const std::filesystem::path& marker) {
            while (!done && !std::filesystem::exists(marker)) std::this_thread::sleep_for(10ms);
        };
        waitFor(killNow);
        rotctld->kill();
        waitFor(startNow);
        rotctld->start();
    });
    const RunResult run = runHeadless(data.directory, settings);
    done = true;
    operatorHand.join();
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    expectFollowed(readSample(out, 0));

    const std::string address = "2@" + rotctld->address();
    const DumpedScreen lost = readDump(out, "lost.txt");
    EXPECT_TRUE(shows(lost, 13, 15, " Suunta: Ei ohjausta            "));
    EXPECT_TRUE(shows(lost, 48, 15, "Korkeus: Ei ohjausta           "));
    const std::string lostText = "Hamlib: rotaattori ei vastaa (IO error), yritetään uudelleen";
    EXPECT_TRUE(shows(lost, 1, 16, lostText));
    const DumpedScreen back = readDump(out, "back.txt");
    const std::string backText = "Hamlib: rotaattori vastaa taas";
    // Written whole over the row: nothing of the longer notice is left.
    EXPECT_EQ(back.text(1, 16, static_cast<int>(lostText.size())),
              backText + std::string(lostText.size() - backText.size(), ' '))
        << back.all();
    EXPECT_FALSE(shows(back, 13, 15, " Suunta: Ei ohjausta"));
    expectFollowed(readSample(out, 1));
    // At the end standard error names what happened.
    EXPECT_NE(run.errors.find("the rotator " + address + " did not answer at times during the run"),
              std::string::npos)
        << run.errors;
}

}  // namespace
}  // namespace kiertola::testing
