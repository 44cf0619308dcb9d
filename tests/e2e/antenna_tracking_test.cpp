// A pass followed with antenna control, through the whole program in test
// mode, with the simulated interface unit: the rotators follow the satellite,
// are read back in manual control, take the operator's corrections, and a
// stuck one raises its alarm and, locked, stops until F8.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "e2e/antenna_runs.h"

namespace kiertola::testing {
namespace {

// Test mode with a step of 1 s: the satellite moves at twice its speed, the
// rotators at theirs. The operator switches the unit to automatic in the
// rotator-enable dialogue, then follows AO-7.
std::string toTrackingWithAntennas() {
    return "wait \"Jatkan k/e ?\"\nkey k\nwait \"Ohjelman testaus k/e ?\"\nkey k\nwait \"sekuntia ?\"\ntype 1\n"
           "wait \"PC-ohjaus\"\nkey Enter\nwait \"POISSA\"\nlpt manual off\n" +
           chooseOne(2) + "wait \"Lev \"\n";
}

struct Sample {
    double satelliteAz, satelliteEl;  // row 3 of the screen
    double az, el, azRaw, elRaw;      // the unit
    int azValue, elValue;
    std::string screen;
    bool azSettled() const { return std::abs(azRaw - azValue) <= 0.5; }
    bool elSettled() const { return std::abs(elRaw - elValue) <= 0.5; }
};

Sample readSample(const TempDirectory& out, int index) {
    const DumpedScreen screen = readDump(out, "screen" + std::to_string(index) + ".txt");
    auto devices = readDevices(out, "devices" + std::to_string(index) + ".txt");
    Sample sample;
    sample.satelliteEl = std::stod(screen.text(6, 3, 3));
    sample.satelliteAz = std::stod(screen.text(13, 3, 3));
    sample.az = std::stod(devices.at("az_degrees"));
    sample.el = std::stod(devices.at("el_degrees"));
    sample.azRaw = std::stod(devices.at("az_raw"));
    sample.elRaw = std::stod(devices.at("el_raw"));
    sample.azValue = std::stoi(devices.at("az_value"));
    sample.elValue = std::stoi(devices.at("el_value"));
    sample.screen = screen.all();
    return sample;
}

TEST(AntennaTracking, TheRotatorsFollowAWholePassWithinTheThresholdAndOneRawStep) {
    AntennaData data;
    TempDirectory out;
    constexpr int kSamples = 44;
    std::string script = toTrackingWithAntennas();
    for (int i = 0; i < kSamples; ++i) script += "sleep 15\n" + sampleLines(out, i);
    script += "wait \"QRX !\"\n";
    RunSettings settings;
    settings.clock = "2026-11-12T15:00:00";
    settings.script = script;
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();

    const double threshold = ConfigValues{}.controlThreshold;
    int followed = 0, settled = 0;
    for (int i = 2; i < kSamples; ++i) {  // the first two give the rotators time for their first turn
        const Sample s = readSample(out, i);
        if (s.satelliteEl < 6) continue;  // not driven yet, or the pass has set
        // Near the end stop in the north the margins set the commands two
        // margins (6 degrees) inside the range.
        if (angleBetween(s.satelliteAz, 0) < threshold + 2 * 2 / kRawPerDegreeAz + 1) continue;
        ++followed;
        // The command is never further from the satellite than the threshold
        // and half a raw step (the rounding): the step that finds it further
        // commands again.
        const double commandedAz = std::fmod(s.azValue / kRawPerDegreeAz - 10 / kRawPerDegreeAz + 360, 360);
        EXPECT_LE(angleBetween(commandedAz, s.satelliteAz), threshold + 0.5 / kRawPerDegreeAz + 1e-6) << s.screen;
        // A rotator that has reached its command stands within the threshold
        // and one raw step of the satellite.
        if (s.azSettled() && s.elSettled()) {
            ++settled;
            EXPECT_LE(angleBetween(s.az, s.satelliteAz), threshold + 1 / kRawPerDegreeAz) << s.screen;
            EXPECT_LE(std::abs(s.el - std::min(s.satelliteEl, 90.0)), threshold + 1 / kRawPerDegreeEl) << s.screen;
        }
    }
    EXPECT_GE(followed, 8);
    EXPECT_GE(settled, followed / 2);
    // Commands went out all through the pass.
    const auto strobes = logLines(run.log, "out 0x378");
    EXPECT_GT(strobes.size(), 100u);
}

TEST(AntennaTracking, InManualControlTheRotatorsAreReadBackAndShown) {
    AntennaData data;
    TempDirectory out;
    RunSettings settings;
    settings.script = toTrackingWithAntennas() + "sleep 30\nlpt manual on\nlpt position az 123\nlpt position el 40\n"
                      "sleep 2\n" + sampleLines(out, 0) + "lpt position az 201\nsleep 2\n" + sampleLines(out, 1);
    settings.clock = "2026-11-12T15:00:00";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    const DumpedScreen first = readDump(out, "screen0.txt");
    EXPECT_TRUE(shows(first, 13, 15, " Käsinohjaus Suunta: 123       "));
    EXPECT_TRUE(shows(first, 48, 15, "Käsinohjaus Korkeus:  40      "));
    const DumpedScreen second = readDump(out, "screen1.txt");
    EXPECT_TRUE(shows(second, 13, 15, " Käsinohjaus Suunta: 201       "));
    // In manual control the unit does not turn the rotators: they stay where
    // the hand put them.
    EXPECT_EQ(readDevices(out, "devices1.txt").at("az_degrees"), "201.00");
}

TEST(AntennaTracking, CorrectionsTypedAfterF1MoveThePointing) {
    AntennaData data;
    TempDirectory out;
    RunSettings settings;
    settings.script = toTrackingWithAntennas() + "sleep 90\nkey F1\nwait \"Suuntakorjaus\"\ntype 10\n"
                      "wait \"Korkeuskorjaus\"\ntype 5\nsleep 4\n" + sampleLines(out, 0);
    settings.clock = "2026-11-12T15:00:00";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    const Sample s = readSample(out, 0);
    const double threshold = ConfigValues{}.controlThreshold;
    EXPECT_LE(angleBetween(s.az, s.satelliteAz + 10), threshold + 1 / kRawPerDegreeAz + 1) << s.screen;
    EXPECT_LE(std::abs(s.el - (s.satelliteEl + 5)), threshold + 1 / kRawPerDegreeEl + 0.5) << s.screen;
}

// The correction's questions are typed over the function keys, which are
// drawn at pixels: the dump shows the questions as the window does, their
// blanks covering the keys, and a script waits for them by their words. The
// answers go with them and the keys come back whole.
TEST(AntennaTracking, TheCorrectionsQuestionsCoverTheFunctionKeysAndLeaveNothingBehind) {
    AntennaData data;
    TempDirectory out;
    RunSettings settings;
    settings.script = toTrackingWithAntennas() + "sleep 90\n" + dumpLine(out, "tracking.txt") + "key F1\n" +
                      "wait \"Suuntakorjaus (on   0) ? \"\n" + dumpLine(out, "azimuth.txt") + "type 10\n" +
                      "wait \"Korkeuskorjaus (on   0) ? \"\n" + dumpLine(out, "elevation.txt") + "type -5\n" +
                      "sleep 2\n" + dumpLine(out, "after.txt");
    settings.clock = "2026-11-12T15:00:00";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    const std::string keys = readDump(out, "tracking.txt").text(1, 14, 80);
    ASSERT_NE(keys.find("F1=SUUNTA"), std::string::npos) << keys;
    const struct {
        const char* dump;
        std::string row14;
    } cases[] = {
        {"azimuth.txt", std::string(13, ' ') + "Suuntakorjaus (on   0) ? " + std::string(42, ' ')},
        {"elevation.txt", std::string(47, ' ') + "Korkeuskorjaus (on   0) ? " + std::string(7, ' ')},
        {"after.txt", keys},
    };
    for (const auto& c : cases) EXPECT_TRUE(shows(readDump(out, c.dump), 1, 14, c.row14)) << c.dump;
}

// Test mode with a step of 20 s, as an operator replays passes: the ISS's
// pass of 16.48 UTC with both supervisions on, the time until its next pass, when
// the antennas are no longer commanded and the steps run fast (five test
// steps at every reading), and that next pass's rise. With sound rotators no
// alarm sounds between the passes; a rotator that really stopped while
// commanded still alarms then.
TEST(AntennaTracking, BetweenPassesTheStationIsQuietUnlessARotatorFailed) {
    const struct {
        const char* what;
        std::string whileUp;  // script lines while the first pass is up
        bool alarmsBetween;
    } cases[] = {
        {"sound rotators", "", false},
        // Stuck high in the middle of the pass: it never comes down again.
        {"the elevation rotator stopped while commanded", "sleep 12\nlpt speed el 0\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AntennaData data;
        RunSettings settings;
        settings.clock = "2026-11-12T18:40:00";
        // The first pass up ("Lev "); once it has set the next one is
        // searched ("QRX !"), then tracked from below the horizon until it
        // rises.
        settings.script = "wait \"Jatkan k/e ?\"\nkey k\nwait \"Ohjelman testaus k/e ?\"\nkey k\nwait \"sekuntia ?\"\n"
                          "type 20\nwait \"PC-ohjaus\"\nkey Enter\nwait \"POISSA\"\nlpt manual off\n" +
                          chooseOne(1) + "wait \"AOS: UTC\"\nwait \"Lev \"\n" + c.whileUp +
                          "wait \"QRX !\"\nwait \"AOS: UTC\"\nwait \"Lev \"\nsleep 20\n";
        const RunResult run = runHeadless(data.directory, settings);
        ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
        // Between the passes: the longest time without a rotator command
        // (data lines), from the first pass's last command to the next's first.
        std::vector<double> commands;
        for (const std::string& line : logLines(run.log, "out 0x378")) commands.push_back(std::stod(line));
        ASSERT_GT(commands.size(), 20u);
        std::size_t gap = 1;
        for (std::size_t i = 1; i < commands.size(); ++i)
            if (commands[i] - commands[i - 1] > commands[gap] - commands[gap - 1]) gap = i;
        const double passEnd = commands[gap - 1], nextPass = commands[gap];
        ASSERT_LT(gap + 3, commands.size()) << "the next pass is commanded";
        const auto between = [&](const char* tone) {
            const auto alarms = logLines(run.log, tone);
            return std::count_if(alarms.begin(), alarms.end(), [&](const std::string& line) {
                return std::stod(line) > passEnd && std::stod(line) < nextPass;
            });
        };
        if (c.alarmsBetween) {
            EXPECT_GE(between("sound 800"), 10);
        } else {
            EXPECT_EQ(between("sound 800"), 0);
            EXPECT_EQ(between("sound 300"), 0);
        }
    }
}

TEST(AntennaTracking, AStuckLockedElevationAlarmsAndStopsUntilF8) {
    ConfigValues config;
    config.elLock = true;
    AntennaData data(config);
    TempDirectory out;
    RunSettings settings;
    settings.script = toTrackingWithAntennas() + "lpt speed el 0\nwait \"Korkeus: Ohjaus SEIS\"\nsleep 5\n" +
                      sampleLines(out, 0) + "key F8\nsleep 1\n" + sampleLines(out, 1);
    settings.clock = "2026-11-12T15:00:00";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    const auto alarms = logLines(run.log, "sound 800");
    EXPECT_GE(alarms.size(), 2u);  // at every step while stopped
    const DumpedScreen stopped = readDump(out, "screen0.txt");
    EXPECT_TRUE(shows(stopped, 48, 15, "Korkeus: Ohjaus SEIS            "));
    EXPECT_FALSE(shows(stopped, 13, 15, " Suunta: Ohjaus SEIS")) << "the azimuth goes on";
    const DumpedScreen released = readDump(out, "screen1.txt");
    EXPECT_NE(released.text(48, 15, 20), "Korkeus: Ohjaus SEIS") << released.all();
    // The function keys name F8.
    const auto& texts = run.screen.graphicTexts;
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const platform::GraphicText& text) { return text.text.find("F8=ROTAATT") != std::string::npos; }),
              texts.end());
}

}  // namespace
}  // namespace kiertola::testing
