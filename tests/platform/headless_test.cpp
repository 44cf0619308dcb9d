/*
 * These tests run small lambda programs on a PC whose keyboard, clock, screen dumps and devices
 * are served by a headless host following a script. The host takes its options first, the PC is
 * built on it, and runOn attaches the two, runs the program and lets the host finish the script.
 * Script lines advance while the program polls, waits or delays, in virtual time, so an hour
 * passes at once. A run ends by a ProgramEnd exception or a plain return, and the host may still
 * replace the exit code. The last tests cover calendar arithmetic and record files that are short
 * or missing.
 */
#include "frontends/headless/headless_host.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/loaders.h"
#include "data/record_file.h"
#include "platform/cp437.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "support/fixtures.h"
#include "tracker/tracker.h"

namespace kiertola::frontends::headless {
namespace {

// A script that fails to parse is reported with its message, and std::get then throws, so the test
// does not go on with an empty script.
std::vector<ScriptLine> script(std::string_view text) {
    auto parsed = parseScript(text);
    if (auto* message = std::get_if<std::string>(&parsed)) ADD_FAILURE() << *message;
    return std::get<std::vector<ScriptLine>>(parsed);
}

// A file that cannot be opened gives an empty string, so a dump that was never written shows up as
// a failed comparison.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a small program on a headless PC and returns how it ended.
template <typename Program>
platform::ProgramEnd runOn(HeadlessHost& host, platform::Pc& pc, Program program) {
    host.attach(pc);
    try {
        program(pc);
    } catch (const platform::ProgramEnd& end) {
        // finish works through the script lines that are left and returns the final code: a
        // program that ended with 0 can still come out as a timed-out wait. The message stays that
        // of the exception.
        return platform::ProgramEnd{host.finish(end.code), end.message};
    }
    return platform::ProgramEnd{host.finish(0), {}};
}

TEST(HeadlessScript, ParsesEveryCommandAndNamesTheBadLine) {
    const auto lines = script("# comment\n\nwait \"Valinta ? \"\nkey F10\nkey ä\ntype 12\nsleep 2.5\n"
                              "dump a.txt\npng a.png\ncolors a.col\n");
    // The comment and the blank line yield no entries.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].text, "Valinta ? ");
    EXPECT_EQ(lines[1].keys[0].scan, platform::scan::F10);
    // The script is UTF-8, but keys carry code page 437, where ä is 0x84.
    EXPECT_EQ(lines[2].keys[0].ascii, 0x84);
    // type adds Enter to its text: '1', '2' and 13.
    EXPECT_EQ(lines[3].keys.size(), 3u);
    EXPECT_EQ(lines[3].keys[2].ascii, 13);
    EXPECT_EQ(lines[4].milliseconds, 2500);
    EXPECT_EQ(lines[7].kind, ScriptLine::Kind::Colors);

    for (const char* bad : {"key F11\n", "wait text\n", "sleep -1\n", "frobnicate\n", "dump\n"}) {
        auto parsed = parseScript(std::string("wait \"x\"\n") + bad);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << bad;
        // rfind with position 0 tests for a prefix. The valid first line shows that the number is
        // that of the bad line.
        EXPECT_EQ(std::get<std::string>(parsed).rfind("script line 2:", 0), 0u) << bad;
    }
}

TEST(HeadlessScript, TypesWaitsAndDumpsThenEndsWhenTheScriptRunsOut) {
    testing::TempDirectory out;
    const std::string dumpPath = (out / "screen.txt").string();
    HeadlessOptions options;
    options.script = script("wait \"Valinta ? \"\ntype 3\nwait \"valittu 3\"\ndump " + dumpPath + "\n");
    HeadlessHost host(options);
    platform::Pc pc(host);
    const auto end = runOn(host, pc, [](platform::Pc& p) {
        p.video.setTextMode();
        p.video.gotoXY(1, 15);
        p.video.write("Valinta ? "_cp);
        // Takes the typed 3 and its Enter; the script types them only once the prompt is on the
        // screen.
        const std::string line = platform::readLine(p.keyboard, p.video);
        p.video.gotoXY(5, 20);
        p.video.write("Kohde ä valittu "_cp);
        p.video.write(line);
        p.keyboard.readKey();  // nothing more comes
    });
    EXPECT_EQ(end.code, kScriptEnded);
    EXPECT_EQ(end.message, "script ended");
    const std::string dump = readFile(dumpPath);
    std::istringstream rows(dump);
    std::vector<std::string> lines;
    for (std::string line; std::getline(rows, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 25u);
    // Screen rows count from 1 and the vector from 0, so row 15 is lines[14]. Trailing blanks are
    // not dumped, while the four before column 5 are.
    EXPECT_EQ(lines[14], "Valinta ? 3");
    EXPECT_EQ(lines[19], "    Kohde ä valittu 3");
}

TEST(HeadlessScript, AWaitThatNeverSeesItsTextEndsWith125AfterAVirtualHour) {
    HeadlessOptions options;
    // Each poll of the keyboard moves the virtual clock by one tick, so about 3600 polls make the
    // hour.
    options.tickMilliseconds = 1000;
    options.script = script("wait \"never\"\n");
    HeadlessHost host(options);
    platform::Pc pc(host);
    const auto end = runOn(host, pc, [](platform::Pc& p) {
        // The loop has no exit of its own; the host ends it by throwing from keyPressed.
        for (;;) p.keyboard.keyPressed();
    });
    EXPECT_EQ(end.code, kWaitTimedOut);
    EXPECT_NE(end.message.find("\"never\""), std::string::npos);
    EXPECT_GE(host.elapsedMilliseconds(), 3600 * 1000);
    EXPECT_LE(host.elapsedMilliseconds(), 3602 * 1000);
}

TEST(HeadlessScript, RemainingChecksRunOnTheFinalScreenAfterTheProgramEnds) {
    testing::TempDirectory out;
    const std::string dumpPath = (out / "final.txt").string();
    HeadlessOptions options;
    options.script = script("wait \"loppu\"\ndump " + dumpPath + "\n");
    {
        // This program never polls the keyboard, so both script lines are left to finish, which
        // finds the text on the final screen.
        HeadlessHost host(options);
        platform::Pc pc(host);
        const auto end = runOn(host, pc, [](platform::Pc& p) {
            p.video.setTextMode();
            p.video.write("loppu"_cp);
            platform::endProgram(0);
        });
        EXPECT_EQ(end.code, 0);
        EXPECT_EQ(readFile(dumpPath).substr(0, 6), "loppu\n");
    }
    {
        HeadlessHost host(options);
        platform::Pc pc(host);
        const auto end = runOn(host, pc, [](platform::Pc&) { platform::endProgram(0); });
        EXPECT_EQ(end.code, kWaitTimedOut);  // the text never came
    }
}

// Device lines go to the panel in their turn; a refused one ends the run with
// code 2 and the device's answer; the devices' state is written as a file, on
// the final state too.
TEST(HeadlessScript, DeviceLinesCommandThePanelAndDevicesWritesItsState) {
    struct Panel final : platform::DevicePanel {
        std::vector<std::string> stateLines() const override { return {"manual " + manual, "ready on"}; }
        std::string command(std::string_view line) override {
            heard.emplace_back(line);
            if (line == "lpt manual off") manual = "off";
            return line == "com2 bad" ? "no command 'bad' for this device" : "";
        }
        std::string manual = "on";
        std::vector<std::string> heard;
    };
    const auto lines = script("lpt\tmanual   off\ncom4 x y\ndevices a.txt\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].kind, ScriptLine::Kind::DeviceCommand);
    // Only the gap after the device name is made a single space; blanks further on are kept for
    // the device.
    EXPECT_EQ(lines[0].text, "lpt manual   off");
    EXPECT_EQ(lines[2].kind, ScriptLine::Kind::Devices);
    EXPECT_TRUE(std::holds_alternative<std::string>(parseScript("com5 x\n")));
    EXPECT_TRUE(std::holds_alternative<std::string>(parseScript("devices\n")));

    testing::TempDirectory out;
    HeadlessOptions options;
    options.script = script("devices " + (out / "before.txt").string() + "\nlpt manual off\nsleep 1\ncom2 bad\n");
    HeadlessHost host(options);
    Panel panel;
    host.attachDevices(panel);
    platform::Pc pc(host);
    const auto end = runOn(host, pc, [](platform::Pc& p) {
        for (;;) p.keyboard.keyPressed();
    });
    EXPECT_EQ(end.code, 2);
    // The host puts the script line number before the panel's own answer.
    EXPECT_EQ(end.message, "script line 4: no command 'bad' for this device");
    EXPECT_EQ(panel.heard, (std::vector<std::string>{"lpt manual off", "com2 bad"}));
    EXPECT_EQ(readFile(out / "before.txt"), "manual on\nready on\n");

    options.script = script("devices " + (out / "final.txt").string() + "\n");
    HeadlessHost ending(options);
    // The same panel is used again, so the final state still has "manual off" from the first run.
    ending.attachDevices(panel);
    platform::Pc endingPc(ending);
    runOn(ending, endingPc, [](platform::Pc&) { platform::endProgram(0); });
    EXPECT_EQ(readFile(out / "final.txt"), "manual off\nready on\n");

    options.script = script("lpt ready off\n");  // no devices attached
    HeadlessHost alone(options);
    platform::Pc alonePc(alone);
    const auto refused = runOn(alone, alonePc, [](platform::Pc& p) { p.keyboard.keyPressed(); });
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.message, "script line 1: no devices to give \"lpt ready off\"");
}

TEST(HeadlessScript, VirtualClockMovesByDelaysAndPollsAndLogsSoundAndPorts) {
    testing::TempDirectory out;
    HeadlessOptions options;
    options.start = *parseClock("2026-12-31T23:59:59");
    options.tickMilliseconds = 20;
    options.script = script("sleep 1\nkey x\n");
    options.logPath = (out / "run.log").string();
    HeadlessHost host(options);
    platform::Pc pc(host);
    platform::LocalTime later;
    // later is captured by reference because runOn hands back only how the program ended.
    runOn(host, pc, [&](platform::Pc& p) {
        p.speaker.sound(800);
        p.clock.delay(2000);
        p.speaker.noSound();
        p.video.write("\a");
        p.ports.out8(0x378, 0x5A);
        p.ports.in8(0x379);
        p.keyboard.readKey();
        later = p.clock.now();
        // The script's one key is already used, so this call ends the run.
        p.keyboard.readKey();
    });
    EXPECT_EQ(later.year, 2027);
    EXPECT_EQ(later.month, 1);
    EXPECT_EQ(later.day, 1);
    // 23:59:59 plus the delay of two seconds is 00:00:01 on 1 January of the next year.
    EXPECT_EQ(later.second, 1);
    // The log is closed before it is read. Its stamps are virtual seconds since the start, and the
    // port read with no device attached gives 0xff.
    host.close();
    EXPECT_EQ(readFile(out / "run.log"),
              "0.000 sound 800\n2.000 nosound\n2.000 bell\n2.000 out 0x378 0x5a\n2.000 in 0x379 0xff\n");
}

TEST(HeadlessClock, CalendarArithmeticAndChecking) {
    EXPECT_FALSE(parseClock("2026-02-29T00:00:00"));
    EXPECT_FALSE(parseClock("2026-13-01T00:00:00"));
    EXPECT_FALSE(parseClock("2026-01-01 00:00:00"));
    const auto leap = *parseClock("2024-02-28T23:00:00");
    // One hour and 990 ms after 23:00 on 28 February of a leap year is 29 February, 00:00:00.99.
    const auto next = addMilliseconds(leap, 3600 * 1000 + 990);
    EXPECT_EQ(next.month, 2);
    EXPECT_EQ(next.day, 29);
    EXPECT_EQ(next.hour, 0);
    EXPECT_EQ(next.hundredths, 99);
    const auto back = addMilliseconds(*parseClock("2026-01-01T00:00:00"), -1000);
    EXPECT_EQ(back.year, 2025);
    EXPECT_EQ(back.day, 31);
    EXPECT_EQ(back.second, 59);
}

TEST(RecordFileTest, AShortFileIsReportedAndItsLoaderEndsTheProgramWithRuntimeError100) {
    testing::TempDirectory dir;
    dir.write("ASETUS.DTA", std::vector<std::uint8_t>(38, 0));
    HeadlessHost host({});
    platform::Pc pc(host, dir.path());
    host.attach(pc);
    pc.video.setTextMode();
    // Opening succeeds with 38 bytes for a record of 39: no whole record fits, so the count is 0
    // and the fault appears only on reading. A missing file, below, already fails in open.
    const auto file = data::RecordFile::open(pc.files, "ASETUS.DTA", 39);
    ASSERT_FALSE(file.isError());
    EXPECT_EQ(file->recordCount(), 0u);
    const auto record = file->read(0);
    ASSERT_TRUE(record.isError());
    EXPECT_EQ(record.error().fault, data::FileFault::TooShort);
    EXPECT_EQ(record.error().fileName, "ASETUS.DTA");
    Tracker tracker(pc, {});
    try {
        core::stopAtFileError(tracker, record.error(), "ASTUS.EXE");
        // Reached only if stopAtFileError returns; it has to throw.
        FAIL() << "a short file must end the program";
    } catch (const platform::ProgramEnd& end) {
        EXPECT_EQ(end.code, 100);
        EXPECT_EQ(end.message, "Runtime error 100");
    }
    EXPECT_EQ(pc.video.rowText(1).substr(0, 17), "Runtime error 100");
    const auto missing = data::RecordFile::open(pc.files, "SIJAINTI.DTA", 34);
    ASSERT_TRUE(missing.isError());
    EXPECT_EQ(missing.error().fault, data::FileFault::Missing);
}

}  // namespace
}  // namespace kiertola::frontends::headless
