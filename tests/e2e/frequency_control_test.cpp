// Frequency control through whole runs in test mode with the simulated
// devices: a receiver kept on the Doppler-shifted down-link by pulses over a
// whole pass, a CAT satellite's command lines sent once with their settings,
// the notice of a missing frequency list, and F2 and F3 changing the rate of
// the test-mode pulses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "e2e/doppler_runs.h"
#include "e2e/tracking_runs.h"
#include "devices/serial_record.h"
#include "support/frequency_files.h"

namespace kiertola::testing {
namespace {

constexpr const char* kClock = "2026-11-12T12:00:00";  // 10:00 UTC with the clock offset of 2 h
constexpr double kNovember12 = 316;                    // day number of 12 November 2026
constexpr double kDownLinkMHz = 435.15;                // where the receiver starts: no walk to the band
constexpr double kStepMHz = 0.001;                     // 1 kHz a pulse (the configuration's default here)

// "name value" lines of a devices file.
std::map<std::string, std::string> readDevices(const TempDirectory& directory, const std::string& name) {
    std::map<std::string, std::string> values;
    std::ifstream in(directory / name);
    for (std::string line; std::getline(in, line);) {
        const auto space = line.find(' ');
        if (space != std::string::npos) values[line.substr(0, space)] = line.substr(space + 1);
    }
    return values;
}

double dayNumberOfClock(const std::string& clockText) { return dayNumberOfScreenClock(kNovember12, clockText); }

double correctedDownLink(PassFixture& model, double dayNumber) {
    return dopplerShiftedDownLink(model, dayNumber, kDownLinkMHz);
}

struct Sample {
    std::string clock;  // hh.mm.ss
    std::string line;   // the text at (53,12)
    double rxMHz = 0;   // the simulated receiver
};

// AO-85 followed through its pass of 10:15 UTC, 87 degrees high over
// Helsinki (the fastest Doppler change of the day), in test mode (5 s a
// second), its receiver under pulse control. Its down-link is given as the
// receiver's start, 435.15 MHz, so that the pulses need not walk the
// receiver to another band first; a screen and the devices taken every
// second of the PC's clock (6 s of test time) from its rise until it has set.
class PulseTunedPass : public ::testing::Test {
protected:
    static constexpr int kSamples = 140;
    void SetUp() override {
        writeFrequencyList(data.directory, {{"AO-85", false, 145.99, kDownLinkMHz, kDownLinkMHz, 0}});
        RunSettings settings;
        settings.clock = kClock;
        std::string script = toChoiceInTestMode(5) + chooseOne(5) + "wait \"Lev \"\n";
        for (int i = 0; i < kSamples; ++i)
            script += "sleep 1\n" + dumpLine(out, "s" + std::to_string(i)) + "devices " +
                      (out / ("d" + std::to_string(i))).string() + "\n";
        settings.script = script;
        run = runHeadless(data.directory, settings);
        for (int i = 0; i < kSamples; ++i) {
            const DumpedScreen screen = readDump(out, "s" + std::to_string(i));
            const auto devices = readDevices(out, "d" + std::to_string(i));
            // From the rise until the satellite has set.
            const std::string elevation = screen.text(6, 3, 3);
            if (devices.count("rx_mhz") == 0 || elevation.find_first_of("0123456789") == std::string::npos ||
                std::stoi(elevation) < 0)
                break;
            samples.push_back({screen.text(37, 12, 8), screen.text(53, 12, 27), std::stod(devices.at("rx_mhz"))});
        }
    }
    TrackingData data;
    TempDirectory out;
    RunResult run;
    std::vector<Sample> samples;
};

TEST_F(PulseTunedPass, TheReceiverStaysOnTheCorrectedDownLinkTheScreenShows) {
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    ASSERT_GT(samples.size(), 60u);  // the whole pass, every 6 s of test time
    PassFixture model(amateurSatellites2026(), kClock);
    model.setUp("AO-85");
    const std::regex frx(R"( Frx = (\d+\.\d{4}) MHz +)");
    // The bound: one step, and the Doppler's change over the time from the
    // middle of the Doppler step's two samples to the screen (at most two
    // samples apart of 6 s of test time, and the 3 s to the middle): 15 s at
    // the fastest change of the pass.
    double fastest = 0;  // Hz per second
    for (const Sample& s : samples) {
        const double day = dayNumberOfClock(s.clock);
        fastest = std::max(fastest, std::fabs(correctedDownLink(model, day + 0.5 / 86400) -
                                              correctedDownLink(model, day - 0.5 / 86400)) * 1e6);
    }
    const double boundMHz = kStepMHz + fastest * 15 / 1e6;
    // The screen and the devices file are taken at one instant, which may
    // fall inside a burst: the receiver has then taken the burst's first
    // pulses while the screen still shows the frequency before it (a burst
    // here is of one to three pulses).
    int alike = 0;
    double worst = 0;
    for (const Sample& s : samples) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(s.line, match, frx)) << s.clock << " " << s.line;
        const double onScreen = std::stod(match[1]);
        EXPECT_NEAR(s.rxMHz, onScreen, 3 * kStepMHz + 0.00005) << s.clock << " " << s.line;
        if (std::fabs(s.rxMHz - onScreen) < 0.00005) ++alike;
        const double wanted = correctedDownLink(model, dayNumberOfClock(s.clock));
        worst = std::max(worst, std::fabs(s.rxMHz - wanted));
        EXPECT_NEAR(s.rxMHz, wanted, boundMHz) << s.clock;
    }
    EXPECT_GE(alike, static_cast<int>(samples.size()) * 9 / 10);
    std::cout << "[          ] the receiver within " << worst * 1e6 << " Hz of the corrected down-link (bound "
              << boundMHz * 1e6 << " Hz, fastest change " << fastest << " Hz/s)\n";
}

// SO-50 with the demo's CAT file: an IC-910H on COM1 set to both FM
// channels (main band to the down-link, sub band to the up-link).
using Bytes = std::vector<std::uint8_t>;
const std::vector<Bytes> kSo50Commands = {
    {0xFE, 0xFE, 0x60, 0xE0, 0x07, 0xD0, 0xFD},
    {0xFE, 0xFE, 0x60, 0xE0, 0x05, 0x00, 0x50, 0x79, 0x36, 0x04, 0xFD},  // 436.795 MHz
    {0xFE, 0xFE, 0x60, 0xE0, 0x07, 0xD1, 0xFD},
    {0xFE, 0xFE, 0x60, 0xE0, 0x05, 0x00, 0x00, 0x85, 0x45, 0x01, 0xFD},  // 145.850 MHz
};
std::vector<std::string> so50CatFile() {
    std::vector<std::string> lines = {"# SO-50 FM repeater, IC-910H", "@436.795", "%436.795", "\x9C" "145.850",
                                      "com1 9600baud 8bit 1stop"};
    for (const Bytes& command : kSo50Commands) lines.emplace_back(command.begin(), command.end());
    return lines;
}
Bytes allCommandBytes() {
    Bytes all;
    for (const Bytes& command : kSo50Commands) all.insert(all.end(), command.begin(), command.end());
    return all;
}

std::string hexOf(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += (text.empty() ? "" : " ") + std::string(pair);
    }
    return text;
}

// SO-50 followed alone, in test mode: while its first pass is searched
// nothing has gone to the transceiver; at the first tracking step (the
// satellite below the horizon, followed as the first satellite) its command
// lines go once, with 9600 baud 8N1, and the receiver, tuned by them to
// 436.795 MHz, follows the Doppler from there.
TEST(CatSatellite, ItsCommandLinesGoOnceAtTheFirstTrackingStepWithTheFilesSettings) {
    TrackingData data;
    writeCatFile(data.directory, "SO-50", so50CatFile());
    TempDirectory out;
    RunSettings settings;
    settings.clock = kClock;
    settings.script = toChoiceInTestMode(5) + chooseOne(3) + "wait \"Taajuusohjaus\"\n" + dumpLine(out, "setup") +
                      "wait \"QRX !\"\ndevices " + (out / "searching").string() + "\nwait \"AOS: UTC\"\ndevices " +
                      (out / "tracking").string() + "\nwait \"Lev \"\nsleep 30\n" + dumpLine(out, "up") +
                      "devices " + (out / "up-devices").string() + "\n";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();

    const DumpedScreen setup = readDump(out, "setup");
    EXPECT_EQ(setup.text(3, 2, 23), "Up-link     145.850 MHz") << setup.all();
    EXPECT_EQ(setup.text(3, 3, 51), "Taajuusohjaus, alkutaajuus  436.7950 MHz  PC-ohjaus");
    EXPECT_EQ(readDevices(out, "searching").at("com1_bytes"), "none");
    const auto tracking = readDevices(out, "tracking");
    EXPECT_EQ(tracking.at("com1_bytes"), hexOf(allCommandBytes()));
    EXPECT_EQ(tracking.at("com1_settings"), "9600 8N1");
    EXPECT_EQ(tracking.at("com2_bytes"), "none");

    // Once: no byte after the first send, the port programmed once.
    const auto up = readDevices(out, "up-devices");
    EXPECT_EQ(up.at("com1_bytes"), hexOf(allCommandBytes()));
    EXPECT_EQ(logLines(run.log, "com1 byte").size(), allCommandBytes().size());
    // The divisor with line control 0, then the file's frame: two settings, once.
    const std::vector<std::string> settingsLines = logLines(run.log, "com1 settings");
    ASSERT_EQ(settingsLines.size(), 2u);
    EXPECT_TRUE(settingsLines[0].ends_with(" com1 settings 9600 5N1")) << settingsLines[0];
    EXPECT_TRUE(settingsLines[1].ends_with(" com1 settings 9600 8N1")) << settingsLines[1];
    // The byte timing: 5 ms before each byte, 500 ms after each line.
    std::vector<double> times;
    for (const std::string& line : logLines(run.log, "com1 byte")) times.push_back(std::stod(line));
    EXPECT_NEAR(times[1] - times[0], 0.005, 1e-9);
    EXPECT_NEAR(times[7] - times[6], 0.505, 1e-9);  // the next line, after its 500 ms

    // The receiver was set to the start frequency by the commands; the
    // pulses keep it with the frequency on the screen.
    const DumpedScreen shown = readDump(out, "up");
    std::smatch match;
    const std::string line = shown.text(53, 12, 27);
    ASSERT_TRUE(std::regex_match(line, match, std::regex(R"( Frx = (\d+\.\d{4}) MHz +)"))) << shown.all();
    const double rx = std::stod(up.at("rx_mhz"));
    EXPECT_NEAR(rx, std::stod(match[1]), 3 * kStepMHz + 0.00005);
    EXPECT_NEAR(rx, 436.795, 0.015);  // within the Doppler shift of a pass at 436.795 MHz
    EXPECT_EQ(shown.text(27, 20, 18), "<---  PC-ohjaus   ");
    EXPECT_EQ(shown.text(1, 20, 23), "RIGI        SO-50      ");
}

// SO-50's CAT file without a start frequency, and no frequency list: no
// frequency control ("Ei taajuusohjausta") and so not one tuning pulse, but
// the transceiver is still set up: its command lines go once, at the first
// tracking step, as with a start frequency. A start line with a frequency no
// receiver can be tuned to gives none: it is told at the set-up (with the
// file and its line) and refused.
TEST(CatSatellite, WithoutAStartFrequencyItsCommandLinesStillGoAndNoPulseFollows) {
    const struct {
        const char* what;
        const char* startLine;  // in place of "@436.795"; empty: none
        bool refused;
    } cases[] = {{"no start line", "", false}, {"a start no receiver can be tuned to", "@99999999", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrackingData data;
        std::vector<std::string> lines = so50CatFile();
        const auto start = std::find(lines.begin(), lines.end(), "@436.795");
        if (*c.startLine)
            *start = c.startLine;
        else
            lines.erase(start);
        writeCatFile(data.directory, "SO-50", lines);
        TempDirectory out;
        RunSettings settings;
        settings.clock = kClock;
        settings.script = toChoiceInTestMode(5) + chooseOne(3) + (c.refused ? "wait \"300 GHz\"\n" : "") +
                          "wait \"Ei taajuusohjausta\"\n" + dumpLine(out, "setup") + "wait \"QRX !\"\ndevices " +
                          (out / "searching").string() + "\nwait \"AOS: UTC\"\ndevices " + (out / "tracking").string() +
                          "\nwait \"Lev \"\nsleep 30\n" + dumpLine(out, "up") + "devices " +
                          (out / "up-devices").string() + "\n";
        const RunResult run = runHeadless(data.directory, settings);
        ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();

        EXPECT_EQ(readDump(out, "setup").text(3, 3, 53), "Down-link   436.795 MHz   Ei FSK   Ei taajuusohjausta");
        EXPECT_EQ(readDevices(out, "searching").at("com1_bytes"), "none");
        EXPECT_EQ(readDevices(out, "tracking").at("com1_bytes"), hexOf(allCommandBytes()));
        const auto up = readDevices(out, "up-devices");
        EXPECT_EQ(up.at("com1_bytes"), hexOf(allCommandBytes()));
        EXPECT_EQ(up.at("com1_settings"), "9600 8N1");
        EXPECT_EQ(logLines(run.log, "com1 byte").size(), allCommandBytes().size());
        EXPECT_EQ(up.at("rx_pulses_up"), "0");
        EXPECT_EQ(up.at("rx_pulses_down"), "0");
        // The refused start is never shown as the receiver's frequency.
        EXPECT_EQ(readDump(out, "up").all().find("99999"), std::string::npos) << readDump(out, "up").all();
    }
}

// The same on a real serial port: the program's settings reach the far end
// of a pseudo-terminal pair, and its command bytes arrive there as they stand.
TEST(CatSatellite, OnATtyPortTheOtherEndSeesTheSpeedTheCharacterSizeAndTheBytes) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string far = ptsname(master);
    TrackingData data;
    writeCatFile(data.directory, "SO-50", so50CatFile());
    RunSettings settings;
    settings.clock = kClock;
    settings.devices.serialPorts[0] = {devices::DeviceKind::Tty, far};
    settings.script = toChoiceInTestMode(5) + chooseOne(3) + "wait \"AOS: UTC\"\n";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    termios other{};
    ASSERT_EQ(tcgetattr(master, &other), 0);
    EXPECT_EQ(cfgetospeed(&other), B9600);
    EXPECT_EQ(other.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    Bytes arrived;
    pollfd waiting{master, POLLIN, 0};
    while (arrived.size() < allCommandBytes().size() && poll(&waiting, 1, 1000) == 1) {
        std::uint8_t buffer[64];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        arrived.insert(arrived.end(), buffer, buffer + n);
    }
    EXPECT_EQ(arrived, allCommandBytes());
    close(master);
}

// How many bytes the far end of a pseudo-terminal takes before a writer
// waits for its reader: a pair of its own filled without waiting.
std::size_t pseudoTerminalCapacity() {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return 0;
    const int far = open(ptsname(master), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios raw{};
    tcgetattr(far, &raw);
    cfmakeraw(&raw);
    tcsetattr(far, TCSANOW, &raw);
    std::size_t taken = 0;
    const char byte = 'x';
    while (write(far, &byte, 1) == 1) ++taken;
    close(far);
    close(master);
    return taken;
}

// A serial line whose other side hangs up during the send (the far end of a
// pseudo-terminal closed after its first byte, while the commands are more
// than the line holds): the operator is told on the notice row (16) at
// once, only the bytes the port took count, and tracking goes on to F10.
TEST(CatSatellite, ASerialLineThatHangsUpIsToldAndOnlyTheBytesItTookCount) {
    const std::size_t capacity = pseudoTerminalCapacity();
    ASSERT_GT(capacity, 0u);
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string far = ptsname(master);
    std::vector<std::string> lines = {"@436.795", "%436.795", "com1 9600baud 8bit 1stop"};
    const std::string command(78, 'Z');
    std::size_t commandBytes = 0;
    while (commandBytes < capacity + 2 * command.size()) {
        lines.push_back(command);
        commandBytes += command.size();
    }
    TrackingData data;
    writeCatFile(data.directory, "SO-50", lines);
    // The other side reads the first byte and hangs up.
    std::thread otherSide([master] {
        pollfd waiting{master, POLLIN, 0};
        std::uint8_t first = 0;
        if (poll(&waiting, 1, 60000) == 1) (void)read(master, &first, 1);
        close(master);
    });
    TempDirectory out;
    RunSettings settings;
    settings.clock = kClock;
    settings.devices.serialPorts[0] = {devices::DeviceKind::Tty, far};
    settings.script = toChoiceInTestMode(5) + chooseOne(3) + "wait \"sarjalinja ei toimi\"\n" +
                      dumpLine(out, "told") + "sleep 20\ndevices " + (out / "devices").string() +
                      "\nwait \"AOS: UTC\"\nkey x\nkey F10\n";
    const RunResult run = runHeadless(data.directory, settings);
    otherSide.join();
    ASSERT_EQ(run.exitCode, 0) << run.errors << run.screen.dump();

    const DumpedScreen told = readDump(out, "told");
    const std::string notice =
        platform::toCp437("COM1: sarjalinja ei toimi (Input/output error), tavuja ei lähetetä: " + far);
    EXPECT_EQ(told.rows[15], platform::toUtf8(notice.substr(0, 80))) << told.all();
    const std::size_t delivered = logLines(run.log, "com1 byte").size();
    EXPECT_GE(delivered, 1u);
    EXPECT_LT(delivered, commandBytes);
    const auto devices = readDevices(out, "devices");
    EXPECT_EQ(devices.at("com1_fault"), far + ": writing: Input/output error");
    const std::string kept = devices.at("com1_bytes");
    EXPECT_EQ((kept.size() + 1) / 3, std::min(delivered, devices::SerialRecord::kKeptBytes));
    // The end of the run names the failure on standard error.
    EXPECT_NE(run.errors.find(far + ": writing: Input/output error"), std::string::npos) << run.errors;
}

// Without the frequency list and a CAT file every set-up that needs the list
// says so, with its tones, naming the satellite.
TEST(MissingFrequencyList, ItIsToldWithItsTonesAtEachSetUpThatNeedsIt) {
    TrackingData data;
    std::filesystem::remove(data.directory / "KANAVAT.DTA");
    TempDirectory out;
    RunSettings settings;
    settings.clock = kClock;
    settings.parameters = {"s"};
    settings.script = std::string(kToChoice) + chooseOne(1) + "wait \"KANAVAT.DTA puuttuu\"\n" +
                      dumpLine(out, "notice") + "wait \"ISS  Ratatiedot\"\nwait \"AOS: UTC\"\nkey x\nkey F5\n"
                      "wait \"kierratys 0\"\ntype 2\nwait \"Satelliitti AO-7\"\n" + dumpLine(out, "again");
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    const DumpedScreen notice = readDump(out, "notice");
    EXPECT_EQ(notice.text(1, 1, 19), "    Satelliitti ISS") << notice.all();
    EXPECT_EQ(notice.text(1, 2, 76), "    Ei riginohjaustiedostoa ja KANAVAT.DTA puuttuu. Se olisi avuksi taajuus-");
    EXPECT_EQ(notice.text(1, 3, 75), "    luettelona ja Up/Down-taajuusohjauksessa.  Laadi ohjelmalla KANAVAT.EXE");
    EXPECT_EQ(readDump(out, "again").text(1, 1, 20), "    Satelliitti AO-7");
    std::vector<std::string> tones;
    for (const std::string& line : logLines(run.log, "")) {
        const std::string event = line.substr(line.find(' ') + 1);
        if (event.rfind("sound", 0) == 0 || event == "nosound") tones.push_back(event);
    }
    const std::vector<std::string> once = {"sound 200", "nosound", "sound 600", "sound 200", "nosound"};
    ASSERT_GE(tones.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(tones.begin(), tones.begin() + 5), once);
    EXPECT_EQ(std::vector<std::string>(tones.begin() + 5, tones.begin() + 10), once);
}

// The shortest time from one test-mode pulse to the next: 70 ms on the
// lines, 100 ms of tone and the audible interval. An interval that does not
// fit in the half second of a slice is waited on in the next tracking steps,
// whose own work (some tens of ms) then adds to it.
int shortestPulseSpacing(const std::string& log) {
    std::vector<double> times;
    for (const std::string& line : logLines(log, "sound 500")) times.push_back(std::stod(line));
    int shortest = 1 << 30;
    for (std::size_t i = 1; i < times.size(); ++i)
        shortest = std::min(shortest, static_cast<int>(std::lround((times[i] - times[i - 1]) * 1000)));
    return shortest;
}

TEST(TestPulses, F3AndF2MakeThemSlowerAndFaster) {
    const struct {
        const char* keys;
        int spacing;  // ms
        int stepsWork;  // ms the steps between may add
    } cases[] = {
        {"", 70 + 100 + 40, 0},                                      // the interval starts at one pulse pause
        {"key F3\nkey x\nkey x\nkey F3\n", 70 + 100 + 840, 200},     // two steps of ten pauses slower
        {"key F3\nkey x\nkey x\nkey F3\nkey x\nkey x\nkey F2\n", 70 + 100 + 440, 200},
        {"key F2\n", 70 + 100 + 40, 0},                             // already the fastest
    };
    for (const auto& c : cases) {
        TrackingData data;
        writeFrequencyList(data.directory, {{"AO-85", false, 145.99, kDownLinkMHz, kDownLinkMHz, 0}});
        RunSettings settings;
        settings.clock = kClock;
        // The keys after the first tracking step, each F2 and F3 at a step's
        // first key point (a key point reads one key; the letters between
        // are read and dropped at the second and third).
        settings.script = toChoiceInTestMode(5) + chooseOne(5) + "wait \"AOS: UTC\"\n" + c.keys +
                          "wait \"Lev \"\nsleep 120\n";
        const RunResult run = runHeadless(data.directory, settings);
        ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
        EXPECT_GE(shortestPulseSpacing(run.log), c.spacing) << c.keys;
        EXPECT_LE(shortestPulseSpacing(run.log), c.spacing + c.stepsWork) << c.keys;
    }
}

}  // namespace
}  // namespace kiertola::testing
