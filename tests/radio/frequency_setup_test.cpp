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

// A frequency of a damaged list has up to 39 digits: no receiver is tuned
// to it, and the notice that says so is cut at the end of its row, nothing
// running on into the row below. A CAT file's number has no six-byte limit;
// refused too.
struct WideValuesTest : SetUpTest {
    WideValuesTest() : SetUpTest(script) {}
    static std::string script(const TempDirectory& out) {
        return "wait \"WIDE up-link\"\ndump " + (out / "list.txt").string() + "\nwait \"%1e95\"\ndump " +
               (out / "cat.txt").string() + "\n";
    }
};

TEST_F(WideValuesTest, AreRefusedAndTheirNoticeStaysOnItsRows) {
    writeFrequencyList(data, {{"WIDE", false, 0x1p126, 0x1p126, 0x1p126, 0}});
    setUp("WIDE");
    EXPECT_EQ(frequency().upLinkFrequency, 0);
    EXPECT_EQ(frequency().downLinkFrequency, 0);
    EXPECT_FALSE(frequency().frequencyControlActive);
    EXPECT_EQ(logLines(run.log(), "bell").size(), 3u);  // up-link, down-link and start, each told
    std::istringstream list(out.readText("list.txt"));
    std::vector<std::string> rows;
    for (std::string row; std::getline(list, row);) rows.push_back(row);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[6], "Tiedostossa KANAVAT.DTA tietueessa 0 taajuus ei ole välillä 1 MHz - 300 GHz:");
    EXPECT_EQ(rows[17], "  WIDE up-link 85070591730234615865843651857942052864.000 MHz   ei käytetä, arvo");
    EXPECT_EQ(rows[18], "");
    writeCatFile(data, "WIDER", {"%1e95"});
    setUp("WIDER");
    EXPECT_EQ(frequency().downLinkFrequency, 0);
    const std::string cat = out.readText("cat.txt");
    EXPECT_NE(cat.find("\nTiedostossa WIDERcom.dta rivillä 1 taajuus ei ole välillä 1 MHz - 300 GHz:\n"), std::string::npos)
        << cat;
    EXPECT_NE(cat.find("\n  %1e95   ei käytetä, arvo ennallaan\n"), std::string::npos) << cat;
}

// What a receiver can be tuned to, 1 MHz to 300 GHz, from the list: a
// frequency outside it is none (0), said on the message rows for 3 s with a
// bell, and a control start outside it switches no control on. 0 is none and
// a control start of 10 MHz or less no control, as the list says them.
TEST_F(SetUpTest, AListFrequencyNoReceiverCanBeTunedToIsRefused) {
    const struct {
        StoredFrequencies entry;
        double upLink, downLink, controlStart;
        bool active;
        int notices;
    } cases[] = {
        {{"FAR", false, 145.9, 436.795, 99999999, 0}, 145.9, 436.795, 0, false, 1},
        {{"LOW", false, 0.5, 436.795, 436.795, 0}, 0, 436.795, 436.795, true, 1},
        // and then no down-link to tune to: that notice too
        {{"NEGATIVE", false, 145.9, -436.795, 436.795, 0}, 145.9, 0, 436.795, true, 2},
        {{"EDGES", false, 1, 300000, 300000, 0}, 1, 300000, 300000, true, 0},
        {{"BEYOND", false, 0.999, 300000.001, 300000.001, 0}, 0, 0, 0, false, 3},
        {{"NONE", false, 0, 0, 0, 0}, 0, 0, 0, false, 0},
        {{"NOCONTROL", false, 0, 145.9, 5, 0}, 0, 145.9, 5, false, 0},
    };
    std::vector<StoredFrequencies> list;
    for (const auto& c : cases) list.push_back(c.entry);
    writeFrequencyList(data, list);
    std::int64_t elapsed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.name);
        setUp(c.entry.name);
        EXPECT_NEAR(frequency().upLinkFrequency, c.upLink, 1e-9);
        EXPECT_NEAR(frequency().downLinkFrequency, c.downLink, 1e-9);
        EXPECT_NEAR(frequency().controlStartFrequency, c.controlStart, 1e-9);
        EXPECT_EQ(frequency().frequencyControlActive, c.active);
        EXPECT_DOUBLE_EQ(frequency().rxFrequency, 435.15);
        EXPECT_EQ(run.elapsedMilliseconds() - elapsed, c.notices * 3000);  // 3 s a notice
        elapsed = run.elapsedMilliseconds();
    }
    EXPECT_EQ(logLines(run.log(), "bell").size(), 7u);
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

// A pair's start frequency from the list that no receiver can be tuned to
// is none: the CAT set-up then leaves the receiver where it is. Told once.
TEST(StartFrequencies, AStartNoReceiverCanBeTunedToIsNone) {
    TempDirectory data;
    writeFrequencyList(data, {{"SO-50", false, 145.85, 436.795, 99999999, 0}, {"AO-7", false, 0, 145.95, 145.95, 0}});
    TrackerHarness run(data);
    Tracker& t = run.tracker();
    t.frequency.firstStartFrequency = 436.0;
    data::loadFrequencyList(t, "SO-50");
    takeStartFrequencies(t, "SO-50", "AO-7");
    EXPECT_EQ(t.frequency.firstStartFrequency, 0);
    EXPECT_NEAR(t.frequency.secondStartFrequency, 145.95, 1e-9);
    EXPECT_EQ(run.elapsedMilliseconds(), 3000);
    EXPECT_EQ(logLines(run.log(), "bell").size(), 1u);
}

}  // namespace
}  // namespace kiertola::radio
