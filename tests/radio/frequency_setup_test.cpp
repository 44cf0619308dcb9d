#include "radio/frequency_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "radio/frequency_control.h"
#include "screen/screen.h"
#include "support/frequency_files.h"
#include "support/tracker_harness.h"

namespace kiertola::radio {
namespace {

using testing::logLines;
using testing::StoredFrequencies;
using testing::TempDirectory;
using testing::TrackerHarness;
using testing::writeCatFile;
using testing::writeFrequencyList;

const std::vector<StoredFrequencies> kList = {
    {"AO-7", false, 432.150, 145.950, 145.950, 0.5},
    {"NO-44", true, 145.825, 145.825, 0, 0},
    {"AO-7", false, 1.0, 2.0, 3.0, 0},  // a second AO-7: the first one counts
    {"TEN", false, 0, 435.0, 10.0, 0},
    {"ABOVE", false, 0, 435.0, 10.001, 0},
};

// A set-up before the map: the frequency lines on rows 7 and 18.
struct SetUpTest : ::testing::Test {
    // The script may dump screens into `out`.
    explicit SetUpTest(std::string (*scriptFor)(const TempDirectory& out) = nullptr)
        : run(data, scriptFor ? scriptFor(out) : std::string()) {
        Tracker& t = tracker();
        t.config.tuningStepMHz = 0.001;
        t.frequency.rxFrequency = 435.15;
    }
    Tracker& tracker() { return run.tracker(); }
    FrequencyState& frequency() { return tracker().frequency; }
    // As the satellite set-up does: the message rows cleared first.
    void setUp(const std::string& satellite) {
        screen::clearRowB(tracker());
        screen::clearRowC(tracker());
        setUpFrequencies(tracker(), {satellite, satellite, {}});
    }
    TempDirectory data, out;
    TrackerHarness run;
};

TEST_F(SetUpTest, AListEntryGivesTheFrequenciesAndItsStartAboveTenMHzSwitchesControlOn) {
    writeFrequencyList(data, kList);
    setUp("AO-7");
    EXPECT_TRUE(frequency().noCatFile);
    EXPECT_TRUE(frequency().frequencyControlActive);
    EXPECT_NEAR(frequency().upLinkFrequency, 432.15, 1e-9);
    EXPECT_NEAR(frequency().downLinkFrequency, 145.95, 1e-9);
    EXPECT_NEAR(frequency().controlStartFrequency, 145.95, 1e-9);
    EXPECT_NEAR(frequency().rxCorrection, 0.0005, 1e-12);  // 0.5 kHz
    EXPECT_DOUBLE_EQ(frequency().rxFrequency, 435.15);   // pulse control starts where the receiver is
    EXPECT_EQ(run.text(1, 7), "  Up-link     432.150 MHz");
    EXPECT_EQ(run.text(1, 18), "  Taajuusohjaus, alkutaajuus  145.9500 MHz  Up/Down-ohjaus");

    setUp("NO-44");  // the list is kept: no second load
    EXPECT_FALSE(frequency().frequencyControlActive);
    EXPECT_EQ(run.text(1, 18), "  Down-link   145.825 MHz   FSK   Ei taajuusohjausta");

    const struct {
        const char* name;
        bool active;
    } starts[] = {{"TEN", false}, {"ABOVE", true}};
    for (const auto& c : starts) {
        setUp(c.name);
        EXPECT_EQ(frequency().frequencyControlActive, c.active) << c.name;
    }
}

// A frequency of a damaged list has up to 39 digits: its line is cut at the
// end of its row and nothing runs on into the row below.
TEST_F(SetUpTest, LinesTooWideForTheirRowAreCutAtItsEnd) {
    writeFrequencyList(data, {{"WIDE", false, 0x1p126, 0x1p126, 0x1p126, 0}, {"NOSTART", true, 0, 0x1p126, 0, 0}});
    setUp("WIDE");
    EXPECT_EQ(run.text(1, 7), "  Up-link   85070591730234615865843651857942052864.000 MHz");
    EXPECT_EQ(run.text(1, 18), "  Taajuusohjaus, alkutaajuus 85070591730234615865843651857942052864.0000 MHz  Up");
    EXPECT_EQ(run.text(1, 19), "");
    setUp("NOSTART");
    EXPECT_EQ(run.text(1, 18), "  Down-link 85070591730234615865843651857942052864.000 MHz   FSK   Ei taajuusohj");
    EXPECT_EQ(run.text(1, 19), "");
    // A CAT file's number has no six-byte limit: its down-link line fills the
    // row by itself, and "Ei taajuusohjausta" does not go to the next one.
    writeCatFile(data, "WIDER", {"%1e95"});
    setUp("WIDER");
    EXPECT_EQ(run.text(1, 18).substr(0, 14), "  Down-link 10");
    EXPECT_EQ(run.text(1, 18).size(), 80u);
    EXPECT_EQ(run.text(1, 19), "");
}

TEST_F(SetUpTest, ASatelliteTheListDoesNotNameHasNoFrequenciesAndNoLines) {
    writeFrequencyList(data, kList);
    frequency().upLinkFrequency = 1;  // from the satellite before
    frequency().frequencyControlActive = true;
    setUp("ISS");
    EXPECT_FALSE(frequency().frequencyControlActive);
    EXPECT_EQ(frequency().upLinkFrequency, 0);
    EXPECT_EQ(frequency().downLinkFrequency, 0);
    EXPECT_EQ(run.text(1, 7), "");
    EXPECT_EQ(run.text(1, 18), "");
}

TEST_F(SetUpTest, ACatSatelliteTakesItsFileAndNeverLoadsTheList) {
    writeFrequencyList(data, kList);
    writeCatFile(data, "SO-50", {"@436.795", "%436.795", "\x9C" "145.850", "com1 9600baud 8bit 1stop", "FE"});
    setUp("SO-50");
    EXPECT_FALSE(frequency().noCatFile);
    EXPECT_TRUE(frequency().frequencyControlActive);
    EXPECT_TRUE(frequency().catStartPending);
    EXPECT_DOUBLE_EQ(frequency().rxFrequency, 436.795);
    EXPECT_DOUBLE_EQ(frequency().upLinkFrequency, 145.85);
    EXPECT_EQ(frequency().controlStartFrequency, 0);  // shown, then cleared
    EXPECT_FALSE(tracker().frequencyList.loaded);
    EXPECT_EQ(run.text(1, 7), "  Up-link     145.850 MHz");
    EXPECT_EQ(run.text(1, 18), "  Taajuusohjaus, alkutaajuus  436.7950 MHz  PC-ohjaus");
    EXPECT_TRUE(logLines(run.log(), "out").empty());  // nothing is sent at the set-up
}

// At a set-up under frequency control the transmitter goes to the nominal
// up-link (no range rate is known yet) and a CAT start tells the receiver
// its start frequency; without control, or without an up-link, the radio
// is left where it is.
TEST_F(SetUpTest, TheTuningHardwareIsToldTheStartAndTheUpLinkUnderFrequencyControl) {
    const platform::RadioTuning& tuning = run.pc().tuning;
    tuneToStartFrequency(tracker());  // where the program takes the receiver to be at the start
    writeFrequencyList(data, kList);
    writeCatFile(data, "SO-50", {"@436.795", "%436.795", "\x9C" "145.850", "com1 9600baud 8bit 1stop", "FE"});
    const struct {
        const char* satellite;
        std::optional<double> receiver, transmitter;
        double txFrequency;
    } cases[] = {
        {"NO-44", 435.15, std::nullopt, 0},  // no frequency control
        {"SO-50", 436.795, 145.85, 145.85},
        {"AO-7", 436.795, 432.15, 432.15},         // pulse control: the receiver stays where it is
        {"ABOVE", 436.795, 432.15, 0},             // no up-link: the transmitter stays too
        {"NO-44", 436.795, 432.15, 0},
    };
    // The list's frequencies are six-byte reals.
    const auto near = [](std::optional<double> told, std::optional<double> wanted) {
        return told.has_value() == wanted.has_value() && (!told || std::abs(*told - *wanted) < 1e-9);
    };
    for (const auto& c : cases) {
        setUp(c.satellite);
        EXPECT_TRUE(near(tuning.receiverMHz(), c.receiver)) << c.satellite;
        EXPECT_TRUE(near(tuning.transmitterMHz(), c.transmitter)) << c.satellite;
        EXPECT_NEAR(frequency().txFrequency, c.txFrequency, 1e-9) << c.satellite;
    }
}

TEST_F(SetUpTest, ACatSatelliteWithoutAStartFrequencyHasNoFrequencyControl) {
    writeCatFile(data, "SO-50", {"%436.795", "com1 9600baud 8bit 1stop", "FE"});
    setUp("SO-50");
    EXPECT_FALSE(frequency().frequencyControlActive);
    EXPECT_DOUBLE_EQ(frequency().rxFrequency, 435.15);
    EXPECT_EQ(run.text(1, 18), "  Down-link   436.795 MHz   Ei FSK   Ei taajuusohjausta");
}

TEST_F(SetUpTest, ANameWithASlashOrDotsNeverReachesOutsideTheDataDirectory) {
    // A CAT file one directory up, and one in a folder below.
    TempDirectory inner;
    const std::filesystem::path below = inner.path() / "sub";
    std::filesystem::create_directory(below);
    writeCatFile(data, "..", {"@1.0"});  // "..com.dta" is a plain name in the directory: it counts
    std::ofstream(inner.path() / "Xcom.dta") << "@2.0\r\n";
    std::ofstream(below / "Ycom.dta") << "@3.0\r\n";
    TrackerHarness nested(below);
    Tracker& t = nested.tracker();
    for (const char* name : {"../X", "../../X", "/etc/passwd", "sub/Y"}) {
        t.frequency.rxFrequency = 435.15;
        setUpFrequencies(t, {name, name, {}});
        EXPECT_TRUE(t.frequency.noCatFile) << name;
        EXPECT_DOUBLE_EQ(t.frequency.rxFrequency, 435.15) << name;
    }
    setUp("..");
    EXPECT_FALSE(frequency().noCatFile);
    EXPECT_DOUBLE_EQ(frequency().rxFrequency, 1.0);
}

TEST_F(SetUpTest, WithoutATuningStepFrequencyControlSaysThatNoPulsesAreGiven) {
    writeFrequencyList(data, kList);
    tracker().config.tuningStepMHz = 0;
    setUp("AO-7");
    EXPECT_TRUE(frequency().frequencyControlActive);
    EXPECT_EQ(run.elapsedMilliseconds(), 3000);
    EXPECT_EQ(logLines(run.log(), "bell").size(), 1u);
}

struct NoticeTest : SetUpTest {
    NoticeTest() : SetUpTest(script) {}
    static std::string script(const TempDirectory& out) {
        return "wait \"Down-link-taajuus puuttuu\"\ndump " + (out / "notice.txt").string() + "\n";
    }
};

// A name of a damaged list may hold bytes the console acts on: they show as
// blanks, and the notice stays on its rows.
TEST_F(NoticeTest, ANameWithBytesTheConsoleActsOnStaysOnItsRow) {
    const std::string name = "A\nB\rC\aD\bE";
    writeFrequencyList(data, {{name, false, 0, 0, 145.0, 0}});
    setUp(name);
    EXPECT_EQ(logLines(run.log(), "bell").size(), 1u);  // the notice's own
    std::istringstream notice(out.readText("notice.txt"));
    std::vector<std::string> rows;
    for (std::string row; std::getline(notice, row);) rows.push_back(row);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[17], "  Satelliitti A B C D E, KANAVAT.DTA");
    EXPECT_EQ(rows[18], "");
}

struct MissingListTest : SetUpTest {
    MissingListTest() : SetUpTest(script) {}
    static std::string script(const TempDirectory& out) {
        return "wait \"KANAVAT.DTA puuttuu\"\ndump " + (out / "first.txt").string() +
               "\nwait \"Satelliitti FO-29\"\ndump " + (out / "second.txt").string() + "\n";
    }
};

TEST_F(MissingListTest, TheNoticeAndItsTonesComeAtEverySetUpThatNeedsTheList) {
    setUp("AO-7");
    EXPECT_FALSE(tracker().frequencyList.loaded);
    EXPECT_EQ(run.elapsedMilliseconds(), 900 + 5000);
    setUp("FO-29");
    EXPECT_EQ(run.elapsedMilliseconds(), 2 * (900 + 5000));
    const std::string first = out.readText("first.txt");
    EXPECT_NE(first.find("    Satelliitti AO-7\n"), std::string::npos) << first;
    EXPECT_NE(first.find("    Ei riginohjaustiedostoa ja KANAVAT.DTA puuttuu. Se olisi avuksi taajuus-\n"),
              std::string::npos);
    EXPECT_NE(first.find("    luettelona ja Up/Down-taajuusohjauksessa.  Laadi ohjelmalla KANAVAT.EXE\n"),
              std::string::npos);
    EXPECT_NE(out.readText("second.txt").find("    Satelliitti FO-29\n"), std::string::npos);
    EXPECT_EQ(run.text(1, 5), "");  // the rows are cleared after 5 s
    std::vector<std::string> tones;
    for (const std::string& line : logLines(run.log(), "")) {
        const std::string event = line.substr(line.find(' ') + 1);
        if (event.rfind("sound", 0) == 0 || event == "nosound") tones.push_back(line);
    }
    ASSERT_GE(tones.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(tones.begin(), tones.begin() + 5),
              (std::vector<std::string>{"0.000 sound 200", "0.300 nosound", "0.300 sound 600", "0.600 sound 200",
                                        "0.900 nosound"}));
}

TEST(StartFrequencies, ThePairsStartFrequenciesComeFromTheLoadedList) {
    TempDirectory data;
    writeFrequencyList(data, {{"SO-50", false, 145.85, 436.795, 436.795, 0}, {"AO-7", false, 0, 145.95, 145.95, 0},
                              {"SO-50", false, 0, 0, 436.8, 0}});
    TrackerHarness run(data);
    Tracker& t = run.tracker();
    takeStartFrequencies(t, "SO-50", "AO-7");  // not loaded yet: nothing
    EXPECT_EQ(t.frequency.firstStartFrequency, 0);
    data::loadFrequencyList(t, "SO-50");
    takeStartFrequencies(t, "SO-50", "AO-7");
    EXPECT_NEAR(t.frequency.firstStartFrequency, 436.8, 1e-9);  // every entry is looked at
    EXPECT_NEAR(t.frequency.secondStartFrequency, 145.95, 1e-9);
    t.choice.firstSatellite = "ISS";
    takeStartFrequencies(t, "SO-50", "AO-7");
    EXPECT_NEAR(t.frequency.firstStartFrequency, 436.8, 1e-9);  // not in the list: kept
}

}  // namespace
}  // namespace kiertola::radio
