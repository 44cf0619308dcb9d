/*
 * Checks how the command line picks the devices on the parallel and serial ports, and what comes
 * of a choice that cannot be used. The first tests call parseOptions alone, which returns either
 * Options or a message. The middle ones go through runMain with a headless frontend and a script
 * in a temporary directory, and judge by the exit code and standard error, where a start is
 * refused also by the absence of a log. The last fills Options by hand, calls run and looks at the
 * port map from a hook. A refused device gives 2, a run that got under way 124.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/run.h"
#include "platform/pc.h"
#include "e2e/tracking_runs.h"
#include "support/calibration_files.h"
#include "support/config_fixture.h"
#include "support/data_files.h"
#include "support/fixtures.h"

namespace kiertola::app {
namespace {

// The closing parenthesis at the end has no partner here: it closes the one that each message
// opens before appending this text.
const std::string kHamlibForm = "hamlib:rot=MODEL@DEVICE[,rig=MODEL@DEVICE[,uplink=split|MODEL@DEVICE]])";

TEST(DeviceOptions, EachPortTakesItsDeviceAndAnUnknownOneIsNamed) {
    const auto parsed = parseOptions({"--lpt", "sim", "--com2=sim", "--com4", "sim", "k"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    // The values of the port options must be used up by them, in the spelling with a space as well
    // as with the equals sign; a "sim" left over would stand before "k" here.
    EXPECT_EQ(std::get<Options>(parsed).parameters, std::vector<std::string>{"k"});

    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The whole text is compared, so a changed wording in the parser must be changed here too.
    // Some rows fix which complaint wins: "--com5" without a value is an unknown option, not one
    // that needs a value. The doubled colon in "hamlib::" is the value "hamlib:" followed by the
    // message's own colon.
    const Case cases[] = {
        {{"--lpt", "tty:/dev/ttyS0"}, "--lpt: unknown device 'tty:/dev/ttyS0' (the devices there are: sim, "
                                      "ppdev:/dev/parportN, " + kHamlibForm},
        {{"--lpt=ppdev:"}, "--lpt: ppdev: wants the port's device file, as in ppdev:/dev/parport0"},
        {{"--com1=tty:"}, "--com1: tty: wants the port's device file, as in tty:/dev/ttyUSB0"},
        {{"--com4", "hamlib"}, "--com4: unknown device 'hamlib' (the devices there are: sim, tty:/dev/ttyXXX)"},
        {{"--com5", "sim"}, "unknown option --com5"},
        {{"--com5"}, "unknown option --com5"},
        {{"--frontnd"}, "unknown option --frontnd"},
        {{"--dir", "demo", "--bogus"}, "unknown option --bogus"},
        {{"--com1"}, "--com1 needs a value"},
        {{"--lpt", "hamlib:"}, "--lpt: hamlib:: wants the rotator, rot=MODEL@DEVICE (" + kHamlibForm},
        {{"--lpt", "hamlib:rot=2"}, "--lpt: hamlib:rot=2: rot=: wants MODEL@DEVICE, as in 2@localhost:4533 (" +
                                        kHamlibForm},
        {{"--lpt", "hamlib:rot=two@localhost:4533"},
         "--lpt: hamlib:rot=two@localhost:4533: rot=: the model 'two' is no model number (rotctl -l and rigctl -l "
         "list them) (" + kHamlibForm},
        {{"--lpt", "hamlib:rot=0@localhost:4533"},
         "--lpt: hamlib:rot=0@localhost:4533: rot=: the model '0' is no model number (rotctl -l and rigctl -l "
         "list them) (" + kHamlibForm},
        {{"--lpt", "hamlib:rot=2@"}, "--lpt: hamlib:rot=2@: rot=: wants the device after @: a serial device, or "
                                     "host:port (" + kHamlibForm},
        {{"--lpt", "hamlib:rig=2@localhost:4532"},
         "--lpt: hamlib:rig=2@localhost:4532: wants the rotator, rot=MODEL@DEVICE (" + kHamlibForm},
        {{"--lpt", "hamlib:rot=2@a:1,rot=2@b:1"}, "--lpt: hamlib:rot=2@a:1,rot=2@b:1: rot= comes twice (" + kHamlibForm},
        {{"--lpt", "hamlib:rot=2@a:1,ptt=1@b"},
         "--lpt: hamlib:rot=2@a:1,ptt=1@b: 'ptt=1@b' is none of rot=, rig= and uplink= (" + kHamlibForm},
        {{"--lpt", "hamlib:rot=2@a:1,uplink=split"},
         "--lpt: hamlib:rot=2@a:1,uplink=split: uplink= wants the rig that receives, rig=MODEL@DEVICE (" + kHamlibForm},
        {{"--lpt", "hamlib:rot=2@a:1,rig=2@b:1,uplink=duplex"},
         "--lpt: hamlib:rot=2@a:1,rig=2@b:1,uplink=duplex: uplink=: wants split, or MODEL@DEVICE for a second rig (" +
             kHamlibForm},
        {{"--lpt", "hamlib:rot=2@a:1,rig=2@b:1,uplink=split,uplink=2@c:1"},
         "--lpt: hamlib:rot=2@a:1,rig=2@b:1,uplink=split,uplink=2@c:1: uplink= comes twice (" + kHamlibForm},
        {{"--lpt", "hamlib:rot=2@a:1,rig=2@b:1,uplink=2@"},
         "--lpt: hamlib:rot=2@a:1,rig=2@b:1,uplink=2@: uplink=: wants split, or MODEL@DEVICE for a second rig (" +
             kHamlibForm},
        // The rig's own device as the transmitter: each tuning would take the
        // receiver's VFO to the other frequency.
        {{"--lpt", "hamlib:rot=2@a:1,rig=2@b:1,uplink=2@b:1"},
         "--lpt: hamlib:rot=2@a:1,rig=2@b:1,uplink=2@b:1: uplink= names b:1, the device of the rig that receives; "
         "its transmit VFO is uplink=split (" + kHamlibForm},
        {{"--lpt", "hamlib:rot=2@a:1,uplink=1035@/dev/ttyUSB1,rig=3073@/dev/ttyUSB1"},
         "--lpt: hamlib:rot=2@a:1,uplink=1035@/dev/ttyUSB1,rig=3073@/dev/ttyUSB1: uplink= names /dev/ttyUSB1, the "
         "device of the rig that receives; its transmit VFO is uplink=split (" + kHamlibForm},
    };
    for (const Case& c : cases) {
        const auto refused = parseOptions(c.arguments);
        // ASSERT rather than EXPECT, because std::get on the wrong alternative would throw. It
        // also leaves the test at the first argument list that is wrongly accepted, and the later
        // rows are then not tried.
        ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << c.message;
        EXPECT_EQ(std::get<std::string>(refused), c.message);
    }
}

TEST(DeviceOptions, TheUnitOnHamlibTakesARotatorAndARig) {
    const auto parsed = parseOptions({"--lpt", "hamlib:rot=2@localhost:4533,rig=2@localhost:4532"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const devices::DeviceChoice& lpt = std::get<Options>(parsed).devices.parallelPort;
    EXPECT_EQ(lpt.kind, devices::DeviceKind::Hamlib);
    // The number before the @ is the model and the rest is the device, so the colon and port of
    // "localhost:4533" stay in the device text.
    EXPECT_EQ(lpt.hamlib.rotator, (devices::HamlibController{2, "localhost:4533"}));
    EXPECT_EQ(lpt.hamlib.receiver, (devices::HamlibController{2, "localhost:4532"}));
    // hamlibOption is the way back from the parsed choice to the option's text, and has to give
    // what was typed, with rot= before rig=.
    EXPECT_EQ(devices::hamlibOption(lpt.hamlib), "hamlib:rot=2@localhost:4533,rig=2@localhost:4532");
    // The rig first, a serial rotator, no rig at all.
    const auto serial = parseOptions({"--lpt=hamlib:rig=3073@/dev/ttyUSB1,rot=603@/dev/ttyUSB0"});
    ASSERT_TRUE(std::holds_alternative<Options>(serial));
    EXPECT_EQ(std::get<Options>(serial).devices.parallelPort.hamlib.rotator,
              (devices::HamlibController{603, "/dev/ttyUSB0"}));
    const auto alone = parseOptions({"--lpt", "hamlib:rot=1@none"});
    ASSERT_TRUE(std::holds_alternative<Options>(alone));
    // Without rig= the receiver is an empty optional, not a controller with model 0, and with no
    // uplink= there is no transmitter to tune.
    EXPECT_FALSE(std::get<Options>(alone).devices.parallelPort.hamlib.receiver.has_value());
    EXPECT_FALSE(std::get<Options>(alone).devices.parallelPort.hamlib.tunesTransmitter());
}

// The up-link: the rig's own transmit VFO, or a second rig; written back as given.
TEST(DeviceOptions, TheUnitOnHamlibTakesAnUpLinkBySplitOrByASecondRig) {
    // The two forms of uplink= exclude each other: with split the flag is set and transmitter
    // stays empty, with MODEL@DEVICE the flag is false and transmitter holds the second rig.
    struct Case {
        std::string value;
        bool split;
        std::optional<devices::HamlibController> transmitter;
    };
    // These values are written in the order rot=, rig=, uplink=, because hamlibOption's text is
    // compared with them letter by letter. Another order is tried after the loop, where only the
    // parsed flag is checked.
    for (const Case& c : {Case{"hamlib:rot=2@localhost:4533,rig=2@localhost:4532,uplink=split", true, std::nullopt},
                          Case{"hamlib:rot=2@localhost:4533,rig=2@localhost:4532,uplink=2@localhost:4535", false,
                               devices::HamlibController{2, "localhost:4535"}},
                          Case{"hamlib:rot=2@localhost:4533,rig=3073@/dev/ttyUSB1,uplink=1035@/dev/ttyUSB2", false,
                               devices::HamlibController{1035, "/dev/ttyUSB2"}}}) {
        const auto parsed = parseOptions({"--lpt", c.value});
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << c.value;
        // A reference into parsed, so it must not be used beyond this turn of the loop.
        const devices::HamlibChoice& hamlib = std::get<Options>(parsed).devices.parallelPort.hamlib;
        EXPECT_EQ(hamlib.splitUplink, c.split) << c.value;
        EXPECT_EQ(hamlib.transmitter, c.transmitter) << c.value;
        EXPECT_TRUE(hamlib.tunesTransmitter());
        EXPECT_EQ(devices::hamlibOption(hamlib), c.value);
    }
    // In any order, as rot= and rig= are.
    const auto first = parseOptions({"--lpt", "hamlib:uplink=split,rig=2@b:1,rot=2@a:1"});
    ASSERT_TRUE(std::holds_alternative<Options>(first));
    EXPECT_TRUE(std::get<Options>(first).devices.parallelPort.hamlib.splitUplink);
}

TEST(DeviceOptions, AnUnknownDeviceEndsWithCode2BeforeAnythingStarts) {
    testing::TempDirectory work;
    // The script has to exist although it is not played: a script that cannot be read also ends
    // runMain with 2, and the test would then pass for the wrong reason. The data directory is a
    // real one for the same reason.
    work.writeText("script.txt", "wait \"Valinta\"\n");
    const std::string log = (work / "run.log").string();
    ::testing::internal::CaptureStderr();
    // ppdev: is a form that --lpt takes but the serial ports do not, so the refusal shows that
    // each kind of port has its own list of devices.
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
    // The /nonexistent rows fail at opening. /dev/null does open, but answers the device requests
    // with ENOTTY, so it reaches the step after opening: the claim for ppdev, the check for a
    // serial port for tty. The reasons are the system's own error texts.
    const struct {
        std::string option, value, message;
    } cases[] = {
        {"--lpt", "ppdev:/nonexistent/parport9", "--lpt ppdev:/nonexistent/parport9: cannot open /nonexistent/parport9: No such file or directory"},
        {"--lpt", "ppdev:/dev/null", "--lpt ppdev:/dev/null: cannot claim /dev/null: Inappropriate ioctl for device (is it a ppdev parallel port?)"},
        {"--com1", "tty:/nonexistent/ttyUSB9", "--com1 tty:/nonexistent/ttyUSB9: cannot open /nonexistent/ttyUSB9: No such file or directory"},
        {"--com3", "tty:/dev/null", "--com3 tty:/dev/null: /dev/null is not a serial port (Inappropriate ioctl for device)"},
    };
    for (const auto& c : cases) {
        // A new directory for each row, so that a run.log written by one run cannot be taken for
        // the next one's.
        testing::TempDirectory work;
        work.writeText("script.txt", "wait \"Valinta\"\n");
        const std::string log = (work / "run.log").string();
        ::testing::internal::CaptureStderr();
        const int code = runMain({"--frontend", "headless", "--script", (work / "script.txt").string(), "--log", log,
                                  "--dir", work.path().string(), c.option, c.value});
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        // Equality, not a search: the one line with its prefix must be the only thing on standard
        // error.
        EXPECT_EQ(errors, "kiertola: " + c.message + "\n");
        EXPECT_FALSE(work.exists("run.log"));
    }
}

// The unit on Hamlib turns values into directions by the station's
// calibration: without it, or with one that cannot drive a rotator, or with a
// model Hamlib does not know, the run ends before anything shows.
TEST(DeviceOptions, TheUnitOnHamlibWantsItsCalibrationAndAModelHamlibKnows) {
    const std::string calibrationWanted = " (the unit turns axis values into directions by the station's calibration)";
    // Each row has one thing wrong: no azimuth file, a scale of 0, an unknown rotator model, an
    // unknown rig model beside a known rotator. Where azimuthFile is false the number beside it is
    // not used. Nothing needs to listen at the addresses, since a silent rotator does not end a
    // run, as the next test shows; the 2 comes from the fault in the row.
    const struct {
        bool azimuthFile;
        double azRawPerDegree;
        std::string option, message;
    } cases[] = {
        {false, 0.6666667, "hamlib:rot=2@127.0.0.1:1",
         "--lpt hamlib:rot=2@127.0.0.1:1: ROTKALA.DTA is missing" + calibrationWanted +
             "\nkiertola: make ROTKALA.DTA with: kiertola-data build rotkala.toml -o ROTKALA.DTA"},
        {true, 0, "hamlib:rot=2@127.0.0.1:1",
         "--lpt hamlib:rot=2@127.0.0.1:1: the calibration cannot drive a rotator: tietue 0, azRawPerDegree = 0.000, "
         "pitää olla yli 0"},
        {true, 0.6666667, "hamlib:rot=9999@127.0.0.1:1",
         "--lpt hamlib:rot=9999@127.0.0.1:1: Hamlib knows no rotator model 9999 (rotctl -l lists them)"},
        {true, 0.6666667, "hamlib:rot=1@none,rig=99999@127.0.0.1:1",
         "--lpt hamlib:rot=1@none,rig=99999@127.0.0.1:1: Hamlib knows no rig model 99999 (rigctl -l lists them)"},
    };
    for (const auto& c : cases) {
        testing::TempDirectory work;
        work.writeText("script.txt", "wait \"Valinta\"\n");
        // The elevation file is there in each row, so that the complaint can only be about the
        // azimuth file or the model.
        testing::writeElCalibration(work);
        if (c.azimuthFile) {
            // Starts from the demo calibration and changes one field, so a row with 0 is refused
            // for that field and no other.
            antenna::AzCalibration az = testing::demoAzCalibration();
            az.azRawPerDegree = c.azRawPerDegree;
            testing::writeAzCalibration(work, az);
        }
        const std::string log = (work / "run.log").string();
        ::testing::internal::CaptureStderr();
        const int code = runMain({"--frontend", "headless", "--script", (work / "script.txt").string(), "--log", log,
                                  "--dir", work.path().string(), "--lpt", c.option});
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        // The prefix is added once, so the first row, which expects two lines, carries the second
        // line's prefix in its own message.
        EXPECT_EQ(errors, "kiertola: " + c.message + "\n");
        EXPECT_FALSE(work.exists("run.log"));
    }
}

// Nothing listens at the rotator's port: standard error says so and the run
// goes on, to the rotator-enable dialogue, which says the rotators do not
// answer, and past it with F2.
TEST(DeviceOptions, ARotatorThatDoesNotAnswerIsToldAndTheRunGoesOn) {
    testing::TrackingData data;
    // Without the calibration files the run would end with 2 before the rotator is tried, as in
    // the test above.
    testing::writeCalibrationFiles(data.directory);
    testing::TempDirectory work;
    work.writeText("script.txt", std::string(testing::kToChoice) + "wait \"vuorottelu\"\n");
    ::testing::internal::CaptureStderr();
    const int code = runMain({"--frontend", "headless", "--script", (work / "script.txt").string(), "--dir",
                              data.directory.path().string(), "--lpt", "hamlib:rot=2@127.0.0.1:1", "s"});
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // Not the 2 of a refused device: an absent rotator is reported, but the run still starts and
    // plays the script.
    EXPECT_EQ(code, 124) << errors;
    // rfind from position 0 compared with 0 asks whether the text begins with this line; what may
    // follow it on standard error is left open.
    EXPECT_EQ(errors.rfind("kiertola: --lpt hamlib:rot=2@127.0.0.1:1: the rotator 2@127.0.0.1:1 does not answer "
                           "(Connection refused); the program goes on and tries again every second\n", 0), 0u)
        << errors;
}

// The interface unit is where the configuration's printerPort says the
// program looks for it; the UARTs are at COM1 .. COM4.
TEST(DeviceOptions, TheRunAttachesTheDevicesWhereTheProgramLooks) {
    struct Case {
        int printerPort;
        std::uint16_t unitPort, emptyPort;
    };
    // printerPort 1 puts the unit at 0x378 and 2 at 0x278; 0 is treated like 2. The other address
    // must stay empty, so a unit attached at both would fail.
    for (const Case c : {Case{1, 0x378, 0x278}, Case{2, 0x278, 0x378}, Case{0, 0x278, 0x378}}) {
        testing::TempDirectory data;
        testing::ConfigValues values;
        values.printerPort = c.printerPort;
        testing::writeConfig(data, values);
        testing::writeStationBasics(data);
        Options options;
        // Only the frontend and the directory are set; the port devices keep the defaults of
        // Options, and those must already fill the parallel port and the four serial ports.
        options.frontend = FrontendChoice::Headless;
        options.directory = data.path().string();
        // The expectations on the ports stand inside the hook. If run returned without calling it
        // they would be skipped in silence, and this flag turns that into a failure.
        bool checked = false;
        RunHooks hooks;
        hooks.atEnd = [&](const platform::Pc& pc, int) {
            // A parallel port takes three addresses from its base: data, status and control. For
            // 0x378 these are 0x378, 0x379 and 0x37A.
            for (std::uint16_t offset = 0; offset < 3; ++offset) {
                EXPECT_NE(pc.ports.deviceAt(c.unitPort + offset), nullptr) << c.printerPort;
                EXPECT_EQ(pc.ports.deviceAt(c.emptyPort + offset), nullptr) << c.printerPort;
            }
            // The bases of COM1 to COM4 in that order; base + 5 is the UART's line status
            // register, for COM1 0x3FD.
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
