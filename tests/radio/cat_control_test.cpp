#include "radio/cat_control.h"

#include <gtest/gtest.h>

#include "devices/sim/transceiver.h"
#include "devices/uart.h"
#include "platform/pc_ports.h"
#include "support/frequency_files.h"
#include "support/tracker_harness.h"

namespace kiertola::radio {
namespace {

using testing::logLines;
using testing::TempDirectory;
using testing::TrackerHarness;
using testing::writeCatFile;

// COM1 and COM2 with a transceiver behind each.
struct CatTest : ::testing::Test {
    // The starting frequency and pulse sum differ from what the CAT files here give, so a value
    // left untouched shows up in the checks.
    CatTest() {
        com1.attachAt(run.pc().ports, platform::kSerialPorts[0]);
        com2.attachAt(run.pc().ports, platform::kSerialPorts[1]);
        Tracker& t = tracker();
        t.frequency.rxFrequency = 435.15;
        t.frequency.pulseSum = 12;
    }
    Tracker& tracker() { return run.tracker(); }
    std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }
    // The UART register traffic, without the times; the line status reads left out.
    std::vector<std::string> registerWrites(const std::string& log) {
        // The prefix 0x3 covers COM1 at 0x3F8 and leaves out COM2 at 0x2F8. The time is cut off at
        // the first space, so that the order of the writes can be compared by itself.
        std::vector<std::string> writes;
        for (const std::string& line : logLines(log, "out 0x3")) writes.push_back(line.substr(line.find(' ') + 1));
        return writes;
    }
    TempDirectory data;
    TrackerHarness run{data};
    devices::sim::Transceiver transceiver1, transceiver2;
    devices::Uart com1{transceiver1}, com2{transceiver2};
};

// SO-50 followed alone.
const FollowedSatellite kFollowed{"SO-50", "SO-50", {}};

// The @ line gives the receiver's frequency and the % line the downlink. The third line sets up
// the port, and the two after it are sent as bytes.
const std::vector<std::string> kSo50 = {"@145.900", "%145.900", "com1 9600baud 8bit 1stop", "AB", "C"};

TEST_F(CatTest, ThePendingStartProgramsThePortAndSendsTheCommandLinesWithTheirPauses) {
    writeCatFile(data, "SO-50", kSo50);
    tracker().frequency.catStartPending = true;
    EXPECT_TRUE(sendCatSettings(tracker(), kFollowed));
    EXPECT_DOUBLE_EQ(tracker().frequency.rxFrequency, 145.9);
    EXPECT_DOUBLE_EQ(tracker().frequency.downLinkFrequency, 145.9);
    EXPECT_EQ(tracker().frequency.pulseSum, 0);
    EXPECT_EQ(tracker().frequency.serialBase, 0x3F8);
    EXPECT_TRUE(tracker().frequency.catStartPending);  // the callers clear it
    EXPECT_EQ(transceiver1.received(), bytesOf("ABC"));
    ASSERT_FALSE(transceiver1.settingsHistory().empty());
    const platform::SerialSettings settings = transceiver1.settingsHistory().back();
    // The UART's base rate of 115200 divided by 12 gives the 9600 baud of the file.
    EXPECT_EQ(settings.divisor, 12);
    EXPECT_EQ(settings.dataBits, 8);
    EXPECT_EQ(settings.parity, platform::Parity::None);
    EXPECT_EQ(settings.stopBits, platform::StopBits::One);
    EXPECT_EQ(com1.lineControl(), 0x03);
    EXPECT_EQ(com1.modemControl(), 0);  // DTR and RTS never raised
    EXPECT_TRUE(transceiver2.received().empty());

    const std::string log = run.log();
    EXPECT_EQ(registerWrites(log), (std::vector<std::string>{
                                       "out 0x3fb 0x80", "out 0x3fc 0x00",  // divisor latch on, modem control 0
                                       "out 0x3f8 0x0c", "out 0x3f9 0x00",  // divisor 12
                                       "out 0x3f9 0x00", "out 0x3fa 0x00",
                                       "out 0x3fb 0x00", "out 0x3fc 0x00",  // latch off
                                       "out 0x3fb 0x03", "out 0x3fc 0x00",  // 8N1
                                       "out 0x3f8 0x41", "out 0x3f9 0x00",  // A, interrupts off
                                       "out 0x3f8 0x42", "out 0x3f9 0x00",
                                       "out 0x3f8 0x43", "out 0x3f9 0x00",
                                   }));
    // The line status is read before every byte; 5 ms before each byte, 500 ms after each line.
    EXPECT_EQ(logLines(log, "in 0x3fd").size(), 3u);
    // The digit 4 in the prefix picks the letters 0x41 to 0x43 and leaves out the divisor byte
    // 0x0c, which goes to the same address.
    const std::vector<std::string> bytes = logLines(log, "out 0x3f8 0x4");
    ASSERT_EQ(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], "0.005 out 0x3f8 0x41");
    EXPECT_EQ(bytes[1], "0.010 out 0x3f8 0x42");
    EXPECT_EQ(bytes[2], "0.515 out 0x3f8 0x43");
    // A leaves at 5 ms and B at 10 ms; the pause after their line lasts until 510 ms, C leaves at
    // 515 ms, and the pause after the last line counts too, which makes 1015 ms.
    EXPECT_EQ(run.elapsedMilliseconds(), 515 + 500);
}

TEST_F(CatTest, WithoutAPendingStartOnlyTheValuesAreTaken) {
    writeCatFile(data, "SO-50", kSo50);
    sendCatSettings(tracker(), kFollowed);
    EXPECT_DOUBLE_EQ(tracker().frequency.rxFrequency, 145.9);
    EXPECT_DOUBLE_EQ(tracker().frequency.downLinkFrequency, 145.9);
    EXPECT_EQ(tracker().frequency.pulseSum, 0);
    const std::string log = run.log();
    EXPECT_TRUE(logLines(log, "out").empty());
    EXPECT_TRUE(logLines(log, "in").empty());
    EXPECT_TRUE(logLines(log, "sound").empty());
    EXPECT_EQ(run.elapsedMilliseconds(), 0);
}

TEST_F(CatTest, SetUpLinesThatAreNotValidAreTriedUntilOneIs) {
    writeCatFile(data, "SO-50", {"com2 9600 baud 8bit 1stop",   // no rate: nothing programmed
                                 "com2 9600baud 9bit 1stop",    // the divisor only
                                 "com2 1200baud 7bit even 2stop", "# not sent", "", "X"});
    tracker().frequency.catStartPending = true;
    sendCatSettings(tracker(), kFollowed);
    const std::string log = run.log();
    // The divisor was programmed twice (12, then 96); line control only for the valid line.
    EXPECT_EQ(logLines(log, "out 0x2fb 0x80").size(), 2u);
    // The second line programs 12 for 9600 baud, and the third 115200 / 1200 = 96, which is 0x60.
    EXPECT_EQ(logLines(log, "out 0x2f8 0x0c").size(), 1u);
    EXPECT_EQ(logLines(log, "out 0x2f8 0x60").size(), 1u);
    // 0x1E is 0x02 for seven data bits, 0x04 for two stop bits and 0x18 for even parity.
    EXPECT_EQ(com2.lineControl(), 0x1E);
    EXPECT_EQ(transceiver2.received(), bytesOf("X"));
    // The comment costs nothing, the empty line 500 ms, the last byte 5 ms and its line 500 ms.
    EXPECT_EQ(run.elapsedMilliseconds(), 500 + 5 + 500);
    EXPECT_TRUE(transceiver1.settingsHistory().empty());
}

TEST_F(CatTest, WithoutAValidSetUpLineNothingIsSentAndTheValuesAreStillTaken) {
    // Nine data bits are refused, so no line sets up the port and FE FE is not sent. The & line
    // behind it is still read and sets the correction.
    writeCatFile(data, "SO-50", {"com1 9600baud 9bit 1stop", "FE FE", "&0.002"});
    tracker().frequency.catStartPending = true;
    sendCatSettings(tracker(), kFollowed);
    EXPECT_DOUBLE_EQ(tracker().frequency.rxCorrection, 0.002);
    EXPECT_TRUE(transceiver1.received().empty());
    EXPECT_EQ(com1.lineControl(), 0);
}

TEST_F(CatTest, InTestModeTheNotesTheTonesAndAPulseSumOfZeroAreShown) {
    writeCatFile(data, "SO-50", kSo50);
    tracker().testMode.testStep = 10;
    tracker().frequency.catStartPending = true;
    sendCatSettings(tracker(), kFollowed);
    EXPECT_EQ(run.text(27, 20, 18), "<---  PC-ohjaus   ");
    EXPECT_EQ(run.text(1, 20, 23), "RIGI        SO-50      ");
    EXPECT_EQ(run.text(1, 22, 17), "Summa=    0 SO-50");
    const std::string log = run.log();
    std::vector<std::string> tones;
    for (const std::string& line : logLines(log, "")) {
        const std::string event = line.substr(line.find(' ') + 1);
        if (event.rfind("sound", 0) == 0 || event == "nosound") tones.push_back(line);
    }
    EXPECT_EQ(tones, (std::vector<std::string>{"0.000 sound 300", "0.300 nosound", "0.300 sound 500", "0.600 nosound",
                                               "0.600 sound 300", "0.900 nosound"}));
}

TEST_F(CatTest, TheFrequencyListsStartFrequencyComesFirstAndTheFilesStartFrequencyAfterIt) {
    // The first file has no @ line, so the receiver takes the 436.795 of firstStartFrequency. The
    // @436.800 of the second file then wins over it, because it is applied later.
    tracker().frequency.firstStartFrequency = 436.795;
    writeCatFile(data, "SO-50", {"%436.795"});
    EXPECT_TRUE(sendCatSettings(tracker(), kFollowed));
    EXPECT_DOUBLE_EQ(tracker().frequency.rxFrequency, 436.795);
    writeCatFile(data, "SO-50", {"@436.800"});
    EXPECT_TRUE(sendCatSettings(tracker(), kFollowed));
    EXPECT_DOUBLE_EQ(tracker().frequency.rxFrequency, 436.8);
    // Neither: the receiver's frequency stays where it is.
    tracker().frequency.firstStartFrequency = 0;
    tracker().frequency.rxFrequency = 435.15;
    writeCatFile(data, "SO-50", {"%436.795"});
    EXPECT_FALSE(sendCatSettings(tracker(), kFollowed));
    EXPECT_DOUBLE_EQ(tracker().frequency.rxFrequency, 435.15);
}

// A value line whose value is not taken keeps the value it had: a line
// without a number, or a frequency no receiver can be tuned to (outside 1 MHz
// to 300 GHz; a start frequency so refused is none). Each is said for 3 s
// with a bell on rows B and C, with the file (and its line) and the line
// itself, and the next lines are read as before; afterwards the rows are
// clear again. 0 is no down-link or up-link; the correction is no frequency.
TEST(CatValueLines, AValueNotTakenKeepsItsValueAndIsToldWithTheFileAndItsLine) {
    const struct {
        std::vector<std::string> lines;
        double rx, downLink, upLink, correction;
        bool startGiven;
        int notices;
        const char* notice;  // the first, as rows B and C show it; empty: not looked at
    } cases[] = {
        {{"%145,900", "@145.9"}, 145.9, 145.8, 145.0, 0, true, 1,
         "Tiedostossa SO-50com.dta rivillä ei ole lukua, arvo ennallaan:\n  %145,900\n"},
        {{"# SO-50", "@99999999", "%436.795"}, 435.15, 436.795, 145.0, 0, false, 1,
         "Tiedostossa SO-50com.dta rivillä 2 taajuus ei ole välillä 1 MHz - 300 GHz:\n"
         "  @99999999   ei käytetä, arvo ennallaan\n"},
        {{"@436.795", "%0.5", "\x9C" "1e30"}, 436.795, 145.8, 145.0, 0, true, 2, ""},
        {{"@0", "%-436.795"}, 435.15, 145.8, 145.0, 0, false, 2, ""},
        {{"@1", "%300000", "\x9C" "0"}, 1, 300000, 0, 0, true, 0, ""},
        {{"@0.999", "%300000.01", "&99"}, 435.15, 145.8, 145.0, 99, false, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front());
        TempDirectory data, out;
        writeCatFile(data, "SO-50", c.lines);
        // Row C is the row after B here: the two lines of a notice follow each other.
        const std::string script = "wait \"SO-50com.dta\"\ndump " + (out / "notice.txt").string() + "\n";
        TrackerHarness run(data, c.notices > 0 ? script : "");
        Tracker& tracker = run.tracker();
        tracker.messageRows.rowB = 2;
        tracker.messageRows.rowC = 3;
        tracker.frequency.rxFrequency = 435.15;
        tracker.frequency.downLinkFrequency = 145.8;
        tracker.frequency.upLinkFrequency = 145.0;
        EXPECT_EQ(sendCatSettings(tracker, kFollowed), c.startGiven);
        EXPECT_DOUBLE_EQ(tracker.frequency.rxFrequency, c.rx);
        EXPECT_DOUBLE_EQ(tracker.frequency.downLinkFrequency, c.downLink);
        EXPECT_DOUBLE_EQ(tracker.frequency.upLinkFrequency, c.upLink);
        EXPECT_DOUBLE_EQ(tracker.frequency.rxCorrection, c.correction);
        EXPECT_EQ(run.elapsedMilliseconds(), c.notices * 3000);
        if (*c.notice) {
            const std::string notice = out.readText("notice.txt");
            EXPECT_NE(notice.find(c.notice), std::string::npos) << notice;
        }
        EXPECT_EQ(run.text(1, 2), "");
        EXPECT_EQ(run.text(1, 3), "");
        EXPECT_EQ(logLines(run.log(), "bell").size(), static_cast<std::size_t>(c.notices));
    }
}

TEST(PendingCatStart, TheCommandLinesGoOnceWhenTheRulesSayAlsoWithoutFrequencyControl) {
    const struct {
        const char* what;
        double elevation, controlStartEl;
        bool active, noCatFile, second;  // second: the current satellite is the pair's second
        double firstAos, secondAos, firstStart;
        bool sent;
    } cases[] = {
        {"at the start elevation", 5, 5, true, false, true, 320.4, 320.3, 436.0, true},
        {"below it, above the horizon", 4, 5, true, false, true, 320.4, 320.3, 436.0, false},
        {"down, the second rises first", -10, 5, true, false, true, 320.4, 320.3, 436.0, true},
        {"down, the first rises first", -10, 5, true, false, true, 320.3, 320.4, 436.0, false},
        {"down, the second not computed", -10, 5, true, false, true, 320.3, 1.0, 436.0, false},
        {"down, the first satellite", -10, 5, true, false, false, 320.3, 320.4, 436.0, true},
        {"down, no start frequency of the first", -10, 5, true, false, true, 320.3, 320.4, 0, true},
        {"at the horizon (El 0) below the start", 0, 5, true, false, true, 320.3, 320.2, 436.0, false},
        // A CAT file without a start frequency: no frequency control, the
        // transceiver set up all the same.
        {"no frequency control, up", 10, 5, false, false, false, 320.3, 2.0, 0, true},
        {"no frequency control, down, the first satellite", -10, 5, false, false, false, 320.3, 2.0, 0, true},
        {"no frequency control, below the start", 4, 5, false, false, false, 320.3, 2.0, 0, false},
        {"no CAT file", 10, 5, true, true, false, 320.3, 2.0, 0, false},
    };
    for (const auto& c : cases) {
        TempDirectory data;
        writeCatFile(data, "SO-50", {"@436.795", "com1 9600baud 8bit 1stop", "Z"});
        writeCatFile(data, "AO-7", {"@145.950", "com1 9600baud 8bit 1stop", "Z"});
        TrackerHarness run(data);
        devices::sim::Transceiver transceiver;
        devices::Uart uart(transceiver);
        uart.attachAt(run.pc().ports, 0x3F8);
        Tracker& t = run.tracker();
        t.search.nextAos[1].aosTime = c.firstAos;
        t.search.nextAos[2].aosTime = c.secondAos;
        t.look.elevationWhole = c.elevation;
        t.rotators.controlStartEl = c.controlStartEl;
        t.frequency.frequencyControlActive = c.active;
        t.frequency.noCatFile = c.noCatFile;
        t.frequency.firstStartFrequency = c.firstStart;
        t.frequency.catStartPending = true;
        const FollowedSatellite followed{c.second ? "SO-50" : "AO-7", "AO-7", "SO-50"};
        sendPendingCatSettings(t, followed);
        EXPECT_EQ(transceiver.received().size(), c.sent ? 1u : 0u) << c.what;
        EXPECT_EQ(t.frequency.catStartPending, !c.sent) << c.what;
        sendPendingCatSettings(t, followed);  // once only
        EXPECT_EQ(transceiver.received().size(), c.sent ? 1u : 0u) << c.what;
    }
}

TEST_F(CatTest, AFileGoneSinceTheSetUpEndsTheProgramWithRuntimeError2) {
    // No CAT file is written in this test, so reading it fails. run.run gives back the exit code
    // with which the program ends on that error.
    const auto code = run.run([](Tracker& t) { sendCatSettings(t, kFollowed); });
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(run.screenContains("Runtime error 2"));
}

}  // namespace
}  // namespace kiertola::radio
