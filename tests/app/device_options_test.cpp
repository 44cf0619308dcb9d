/*
 * Checks how --lpt and --com1 to --com4 become devices on the ports of the program's PC, and how
 * an unusable device stops the program. The first test asks parseOptions alone, which answers with
 * either the Options or a message. The next two go through runMain, where a refusal must give exit
 * code 2, its text on stderr and no log file. The last skips the parsing: it hands run() an
 * Options of its own with a configuration on disk, and looks at the ports from the atEnd hook.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/run.h"
#include "platform/pc.h"
#include "support/config_fixture.h"
#include "support/data_files.h"
#include "support/fixtures.h"

namespace kiertola::app {
namespace {

TEST(DeviceOptions, EachPortTakesItsDeviceAndAnUnknownOneIsNamed) {
    // The value may be the next argument or follow an equals sign. An option that did not take its
    // value would leave a sim beside k among the parameters.
    const auto parsed = parseOptions({"--lpt", "sim", "--com2=sim", "--com4", "sim", "k"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    EXPECT_EQ(std::get<Options>(parsed).parameters, std::vector<std::string>{"k"});

    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The kinds go by port: ppdev belongs to --lpt and tty to the --com options, so a tty path on
    // --lpt is as unknown as hamlib. A known kind with nothing after its colon has a message of
    // its own.
    const Case cases[] = {
        {{"--lpt", "tty:/dev/ttyS0"}, "--lpt: unknown device 'tty:/dev/ttyS0' (the devices there are: sim, ppdev:/dev/parportN)"},
        {{"--lpt=ppdev:"}, "--lpt: ppdev: wants the port's device file, as in ppdev:/dev/parport0"},
        {{"--com1=tty:"}, "--com1: tty: wants the port's device file, as in tty:/dev/ttyUSB0"},
        {{"--com4", "hamlib"}, "--com4: unknown device 'hamlib' (the devices there are: sim, tty:/dev/ttyXXX)"},
        {{"--com5", "sim"}, "unknown option --com5"},
    };
    for (const Case& c : cases) {
        const auto refused = parseOptions(c.arguments);
        ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << c.message;
        EXPECT_EQ(std::get<std::string>(refused), c.message);
    }
}

TEST(DeviceOptions, AnUnknownDeviceEndsWithCode2BeforeAnythingStarts) {
    testing::TempDirectory work;
    work.writeText("script.txt", "wait \"Valinta\"\n");
    const std::string log = (work / "run.log").string();
    ::testing::internal::CaptureStderr();
    const int code = runMain({"--frontend", "headless", "--script", (work / "script.txt").string(), "--log", log,
                              "--dir", work.path().string(), "--com2", "ppdev:/dev/parport0"});
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(errors.find("--com2: unknown device 'ppdev:/dev/parport0'"), std::string::npos) << errors;
    EXPECT_FALSE(work.exists("run.log"));  // no frontend was made
}

// A real port that cannot be opened or claimed is named with the reason, and
// nothing starts: no frontend, no log.
TEST(DeviceOptions, ARealPortThatCannotBeUsedEndsWithCode2AndItsReason) {
    // The missing paths fail at the opening. /dev/null does open, so those two rows reach the step
    // after it, where the device refuses the port's ioctl. The reasons are the C library's own
    // words for ENOENT and ENOTTY, and the match below is exact.
    const struct {
        std::string option, value, message;
    } cases[] = {
        {"--lpt", "ppdev:/nonexistent/parport9", "--lpt ppdev:/nonexistent/parport9: cannot open /nonexistent/parport9: No such file or directory"},
        {"--lpt", "ppdev:/dev/null", "--lpt ppdev:/dev/null: cannot claim /dev/null: Inappropriate ioctl for device (is it a ppdev parallel port?)"},
        {"--com1", "tty:/nonexistent/ttyUSB9", "--com1 tty:/nonexistent/ttyUSB9: cannot open /nonexistent/ttyUSB9: No such file or directory"},
        {"--com3", "tty:/dev/null", "--com3 tty:/dev/null: /dev/null is not a serial port (Inappropriate ioctl for device)"},
    };
    for (const auto& c : cases) {
        // A new directory for each row, so that a run.log found below can only come from this
        // row's run.
        testing::TempDirectory work;
        work.writeText("script.txt", "wait \"Valinta\"\n");
        const std::string log = (work / "run.log").string();
        ::testing::internal::CaptureStderr();
        const int code = runMain({"--frontend", "headless", "--script", (work / "script.txt").string(), "--log", log,
                                  "--dir", work.path().string(), c.option, c.value});
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        EXPECT_EQ(errors, "kiertola: " + c.message + "\n");
        EXPECT_FALSE(work.exists("run.log"));
    }
}

// The interface unit is where the configuration's printerPort says the
// program looks for it; the UARTs are at COM1 .. COM4.
TEST(DeviceOptions, TheRunAttachesTheDevicesWhereTheProgramLooks) {
    struct Case {
        int printerPort;
        std::uint16_t unitPort, emptyPort;
    };
    // Only 1 puts the unit at 0x378; 0 goes with 2 to 0x278.
    for (const Case c : {Case{1, 0x378, 0x278}, Case{2, 0x278, 0x378}, Case{0, 0x278, 0x378}}) {
        testing::TempDirectory data;
        testing::ConfigValues values;
        values.printerPort = c.printerPort;
        testing::writeConfig(data, values);
        testing::writeStationBasics(data);
        Options options;
        options.frontend = FrontendChoice::Headless;
        options.directory = data.path().string();
        // Set by the hook, so that a run that never calls it cannot pass with its port checks left
        // out.
        bool checked = false;
        RunHooks hooks;
        hooks.atEnd = [&](const platform::Pc& pc, int) {
            for (std::uint16_t offset = 0; offset < 3; ++offset) {
                EXPECT_NE(pc.ports.deviceAt(c.unitPort + offset), nullptr) << c.printerPort;
                EXPECT_EQ(pc.ports.deviceAt(c.emptyPort + offset), nullptr) << c.printerPort;
            }
            // Base + 5 is the line status register of a PC UART, 0x3FD for COM1.
            for (const std::uint16_t base : {0x3F8, 0x2F8, 0x3E8, 0x2E8})
                EXPECT_NE(pc.ports.deviceAt(base + 5), nullptr) << base;
            checked = true;
        };
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(options, hooks), 124);  // headless without a script: ends at the first key
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(checked);
    }
}

}  // namespace
}  // namespace kiertola::app
