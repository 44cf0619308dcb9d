/*
 * Checks how satellite element sets are read from RADAT.SAT into the tracker and what the user
 * sees when that fails. Each test writes a file into its own temporary directory, and a harness on
 * that directory runs the loaders against a simulated screen and clock. checkElementFile builds
 * the list of names, loadElements takes one set by name, and showElementRefusal reports the set
 * that the last load refused. The loaders share the tracker's state: a load that fails must leave
 * the earlier set whole, and the recorded refusal lasts only until the next load.
 */
#include "orbit/element_file.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/loaders.h"
#include "platform/cp437.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::orbit {
namespace {

using core::checkElementFile;
using core::loadElements;
using core::showElementRefusal;
using testing::StoredElements;
using testing::TempDirectory;
using testing::TrackerHarness;

// Radians per degree from the same eight-digit divisor that the expected angles need. Exact pi/180
// differs by about 9e-9 per radian, far more than the 1e-11 the angle checks allow.
constexpr double kDegree = 1 / 57.295779;

// Gives a set that differs from the default only in its name, so a test states just the values it
// is about. The defaults load without a refusal, as the tests that change nothing else rely on.
StoredElements named(std::string name) {
    StoredElements elements;
    elements.name = std::move(name);
    return elements;
}

// Sets the file's modification time to a local date and time.
void stampFile(const std::filesystem::path& path, int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // Noon keeps an hour's shift for summer time from moving the file to a neighbouring date, and
    // the -1 below lets mktime find out whether summer time applies.
    local.tm_hour = 12;
    local.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    // utimes takes the access time first and the modification time second; both get the same
    // value. A failed assertion leaves only this helper, and the calling test runs on.
    ASSERT_EQ(utimes(path.c_str(), times), 0);
}

TEST(ElementFile, CensusListsTheNamedSlotsInOrderCutTo13WithTheFileDate) {
    TempDirectory data;
    // Slots left at their default count as empty. Five slots get a name here, one of them a single
    // character, so four are listed.
    std::vector<StoredElements> slots(49);
    slots[0] = named("AO-7");
    slots[1] = named("X");  // one character: an empty slot
    slots[3] = named("FO-29");
    slots[7] = named("RS-44 & BREEZE");  // 14 characters
    slots[48] = named("LAST-SLOT");
    testing::writeElementFile(data, slots, 52);  // records past the 49 slots are not read
    stampFile(data / "RADAT.SAT", 1994, 3, 7);

    TrackerHarness harness(data.path());
    // An empty result means that the code returned to its caller. Where the program stops instead,
    // run gives its exit code, such as 0 or 100 in the tests below.
    ASSERT_EQ(harness.run(checkElementFile), std::nullopt);
    const SatelliteList& list = harness.tracker().satellites;
    ASSERT_EQ(list.satCount, 4);
    // The list counts from 1 while the file's slots count from 0, and empty slots leave no gap:
    // slot 3 becomes entry 2 and slot 48 becomes entry 4.
    EXPECT_EQ(list.satList[1], "AO-7");
    EXPECT_EQ(list.satList[2], "FO-29");
    EXPECT_EQ(list.satList[3], "RS-44 & BREEZ");
    EXPECT_EQ(list.satList[4], "LAST-SLOT");
    // The number is the place in the list and not the slot, so LAST-SLOT has 4 and not 48.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(list.satNumber[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(list.fileYear, 1994);
    EXPECT_EQ(list.fileMonth, 3);
    EXPECT_EQ(list.fileDay, 7);
    EXPECT_EQ(harness.tracker().choice.listFirst, 1);
    EXPECT_EQ(harness.tracker().choice.listLast, 4);
}

TEST(ElementFile, TheFirstPageOfTheListHoldsAtMostEightNames) {
    TempDirectory data;
    std::vector<StoredElements> slots;
    for (int i = 0; i < 12; ++i) slots.push_back(named("SAT-" + std::to_string(i)));
    testing::writeElementFile(data, slots);
    TrackerHarness harness(data.path());
    checkElementFile(harness.tracker());
    EXPECT_EQ(harness.tracker().satellites.satCount, 12);
    // The page ends at the smaller of the count and 8: 12 names give 8 here, while the four names
    // of the census test gave 4.
    EXPECT_EQ(harness.tracker().choice.listLast, 8);
}

TEST(ElementFile, AMissingFileStopsWithTheScreenNamingItsProgram) {
    TempDirectory data;
    TrackerHarness harness(data.path());
    // The stop for a missing file is an orderly one with exit code 0, unlike the read error of a
    // short file, which ends with 100.
    EXPECT_EQ(harness.run(checkElementFile), 0);
    EXPECT_EQ(harness.text(10, 12), "Tiedosto RADAT.SAT puuttuu tai on virheellinen");
    EXPECT_EQ(harness.cell(10, 12).foreground, 12);
    // Read from column 1, the row shows nine blanks before the text, so it starts at column 10
    // under the line above. That is why the colour below is taken at column 10.
    EXPECT_EQ(harness.text(1, 14), "         Käytä ohjelmaa RATAPAIV.COM");
    EXPECT_EQ(harness.cell(10, 14).foreground, 14);
}

TEST(ElementFile, AFileShorterThan49SlotsEndsWithTheReadError) {
    TempDirectory data;
    // One record short of the 49 that are read. The only named set lies in the first slot, so it
    // is the missing tail alone that causes the error.
    testing::writeElementFile(data, {named("AO-7")}, 48);
    TrackerHarness census(data.path());
    EXPECT_EQ(census.run(checkElementFile), 100);
    EXPECT_TRUE(census.screenContains("Runtime error 100"));
    TrackerHarness load(data.path());
    // The wanted name is in slot 0, yet the load fails too: it cannot stop at the first match,
    // because a later slot of the same name would win.
    EXPECT_EQ(load.run([](Tracker& t) { loadElements(t, "AO-7"); }), 100);
}

TEST(ElementFile, AFileGoneBeforeASetUpStopsWithTheSameScreen) {
    TempDirectory data;
    TrackerHarness harness(data.path());
    // No census has run on this harness, so loadElements has to notice the missing file by itself.
    EXPECT_EQ(harness.run([](Tracker& t) { loadElements(t, "AO-7"); }), 0);
    EXPECT_EQ(harness.text(10, 12), "Tiedosto RADAT.SAT puuttuu tai on virheellinen");
}

// Members are built in the order they are declared: the harness needs the directory's path, and
// tracker refers into the harness. Moving data below harness would hand over the path of a
// directory not yet built.
class LoadElementsTest : public ::testing::Test {
protected:
    void write(const std::vector<StoredElements>& slots) { testing::writeElementFile(data, slots); }
    bool load(std::string_view name) {
        bool loaded = false;
        // Expecting an empty result makes every load through this helper also check that the
        // program did not stop. A name not held and a refused set both come back as false.
        EXPECT_EQ(harness.run([&](Tracker& t) { loaded = loadElements(t, name); }), std::nullopt);
        return loaded;
    }
    TempDirectory data;
    TrackerHarness harness{data.path()};
    Tracker& tracker = harness.tracker();
};

TEST_F(LoadElementsTest, TheSetIsTakenInRadiansWithTheMeanAnomalyInDegrees) {
    StoredElements stored = named("ISS");
    stored.semiMajorAxis = 6790;
    write({named("AO-7"), stored});
    ASSERT_TRUE(load("ISS"));
    const ElementSet& e = tracker.elements;
    EXPECT_EQ(e.satName, "ISS");
    EXPECT_EQ(e.epochYear, 26);
    // The file keeps its numbers in six bytes, fewer than a double has, so values that went
    // through it are compared within a tolerance.
    EXPECT_NEAR(e.epochDay, stored.epochDay, 1e-9);
    EXPECT_NEAR(e.inclination, stored.inclination * kDegree, 1e-11);
    EXPECT_NEAR(e.raan, stored.raan * kDegree, 1e-11);
    EXPECT_NEAR(e.argPerigee, stored.argPerigee * kDegree, 1e-11);
    // The one angle that is not multiplied by kDegree: it stays in degrees.
    EXPECT_NEAR(e.meanAnomaly, stored.meanAnomaly, 1e-9);
    EXPECT_NEAR(e.eccentricity, stored.eccentricity, 1e-14);
    EXPECT_NEAR(e.meanMotion, stored.meanMotion, 1e-10);
    EXPECT_NEAR(e.decay, stored.decay, 1e-15);
    EXPECT_NEAR(e.epochRev, stored.epochRev, 1e-7);
    EXPECT_NEAR(e.semiMajorAxis, 6790, 1e-8);  // both given: both kept
    // Slots count from 0 here, so the second set written is slot 1.
    EXPECT_EQ(tracker.satellites.lastLoadedSlot, 1);
}

TEST_F(LoadElementsTest, MeanMotionAndSemiMajorAxisAreCompletedFromEachOther) {
    struct Case {
        double meanMotion, semiMajorAxis;            // as stored
        double expectedMeanMotion, meanMotionTolerance;  // rev/day
        double expectedSemiMajorAxis, axisTolerance;     // km
    };
    // A mean motion under 0.1 or an axis under 1000 counts as not given. So 0.05 is replaced by
    // the 1.0027345 that belongs to 42164 km, and 999.9 by the 6796.803 km that belongs to
    // 15.4932177 revolutions a day.
    const std::vector<Case> cases = {
        {14.0, 0, 14.0, 1e-12, 7271.89, 0.005},
        {0, 26610.06, 2.0, 1e-6, 26610.06, 1e-6},
        {0.05, 42164.0, 1.0027345, 1e-7, 42164.0, 1e-6},
        {15.4932177, 999.9, 15.4932177, 1e-9, 6796.803, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanMotion);
        StoredElements stored = named("SAT");
        stored.meanMotion = c.meanMotion;
        stored.semiMajorAxis = c.semiMajorAxis;
        write({stored});
        ASSERT_TRUE(load("SAT"));
        EXPECT_NEAR(tracker.elements.meanMotion, c.expectedMeanMotion, c.meanMotionTolerance);
        EXPECT_NEAR(tracker.elements.semiMajorAxis, c.expectedSemiMajorAxis, c.axisTolerance);
        // Kepler's third law holds for the completed pair.
        const double a = tracker.elements.semiMajorAxis, n = tracker.elements.meanMotion;
        // Only a pair with one value computed from the other has to fit the law, since two given
        // values are kept as stored. For 14 revolutions a day, 7271.89 cubed times 14 squared
        // gives about 7.537e13.
        if (c.meanMotion < 0.1 || c.semiMajorAxis < 1000) {
            EXPECT_NEAR(a * a * a * n * n / 7.5369793e13, 1, 1e-12);
        }
    }
}

TEST_F(LoadElementsTest, DaysOfTheEpochYearByTheTwoDigitYear) {
    // Year 0 must have 366 days, as 2000 had; 1900, the other reading of the two digits, had 365.
    for (const auto& [year, days] : std::vector<std::pair<int, int>>{{96, 366}, {0, 366}, {24, 366}, {94, 365}, {26, 365}}) {
        StoredElements stored = named("SAT");
        stored.epochYear = year;
        write({stored});
        ASSERT_TRUE(load("SAT"));
        EXPECT_EQ(tracker.elements.epochYear, year);
        EXPECT_EQ(tracker.elements.daysInEpochYear, days) << year;
    }
}

// Which slot a name finds: the last stored under it, or the last whose
// longer name the list shows cut to it; a name no slot holds takes nothing.
TEST_F(LoadElementsTest, TheLastMatchingSlotWinsAndANameNotHeldTakesNothing) {
    std::vector<StoredElements> slots(49);
    slots[2] = named("AO-7");
    // Each named set carries its own slot number as the revolution number, so the loaded value
    // tells which slot it came from.
    slots[2].epochRev = 2;
    slots[5] = named("FO-29");
    slots[5].epochRev = 5;
    slots[9] = named("AO-7");
    slots[9].epochRev = 9;
    slots[12] = named("RS-44 & BREEZE");  // listed as "RS-44 & BREEZ"
    slots[12].epochRev = 12;
    slots[14] = named("ABCDEFGHIJKLM");    // 13 characters, stored so
    slots[14].epochRev = 14;
    slots[15] = named("ABCDEFGHIJKLMNO");  // listed as the one before
    slots[15].epochRev = 15;
    slots[20] = named("X");  // one character: an empty slot
    write(slots);
    // A name stored in full wins over a later one that only matches when cut: slot 14 is found and
    // not 15. Case counts, and so does the whole name: fo-29 and RS-44 find nothing, although
    // FO-29 and RS-44 & BREEZE are stored.
    const struct {
        const char* name;
        std::optional<int> slot;
    } cases[] = {
        {"AO-7", 9},           {"FO-29", 5},         {"RS-44 & BREEZ", 12}, {"RS-44 & BREEZE", 12},
        {"ABCDEFGHIJKLM", 14}, {"fo-29", std::nullopt}, {"AO-85", std::nullopt}, {"X", std::nullopt},
        {"", std::nullopt},    {"RS-44", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = orbit::findElementSlot(tracker, c.name);
        // Not finding a name is no error: the result is then a success that holds an empty slot
        // number.
        ASSERT_FALSE(found.isError());
        EXPECT_EQ(*found, c.slot);
        // Puts slot 5 in place before each case, so that a load that takes nothing shows as an
        // unchanged 5.
        ASSERT_TRUE(load("FO-29"));
        EXPECT_EQ(load(c.name), c.slot.has_value());
        // Taken from its own slot, or nothing changed.
        EXPECT_EQ(tracker.elements.epochRev, c.slot ? *c.slot : 5);
        EXPECT_EQ(tracker.satellites.lastLoadedSlot, c.slot ? *c.slot : 5);
        EXPECT_FALSE(tracker.satellites.lastRefusal.has_value());
    }
}

TEST_F(LoadElementsTest, BeforeAnySetANameNotHeldLeavesTheSetEmpty) {
    write({named("AO-7"), named("FO-29")});
    EXPECT_FALSE(load("NOBODY"));
    EXPECT_EQ(tracker.elements.satName, "");
    std::optional<orbit::ElementLoad> outcome;
    // loadElements answers false both for a refusal and for a name not held; readElements tells
    // the two apart.
    EXPECT_EQ(harness.run([&](Tracker& t) { outcome = *orbit::readElements(t, "NOBODY"); }), std::nullopt);
    EXPECT_EQ(outcome, orbit::ElementLoad::NotHeld);
}

TEST_F(LoadElementsTest, AnImpossibleSetIsRefusedAndNothingIsLost) {
    struct Case {
        const char* what;
        double meanMotion, semiMajorAxis, eccentricity;
        ElementFault fault;
    };
    // The order of the checks shows here: an eccentricity of 1 or more also puts the perigee at or
    // below the Earth's centre, but the eccentricity is what gets reported. The surface lies at
    // 6378.16 km. The grazing ellipse has its perigee at 7271.89 * 0.8 = 5818 km, and the last
    // case its apogee at 1.9e6 * 1.06 = 2.014e6 km.
    const std::vector<Case> cases = {
        {"neither size", 0, 0, 0.001, ElementFault::NoOrbitSize},
        {"both too small", 0.099, 999, 0.001, ElementFault::NoOrbitSize},
        {"negative mean motion", -14, 0, 0.001, ElementFault::NoOrbitSize},
        {"parabola", 14, 0, 1.0, ElementFault::EccentricityOutOfRange},
        {"hyperbola", 14, 0, 1.5, ElementFault::EccentricityOutOfRange},
        {"negative", 14, 0, -0.01, ElementFault::EccentricityOutOfRange},
        // 3276 rev/day: a semi-major axis of about 191 km, inside the Earth.
        {"inside the Earth", 3276, 0, 0.001, ElementFault::PerigeeBelowSurface},
        {"perigee a metre underground", 0, 6378.159, 0, ElementFault::PerigeeBelowSurface},
        {"grazing ellipse", 14, 0, 0.2, ElementFault::PerigeeBelowSurface},
        {"beyond the screen's distances", 0, 1.36e38, 0.001, ElementFault::ApogeeTooFar},
        {"apogee just too far", 0, 1.9e6, 0.06, ElementFault::ApogeeTooFar},
    };
    StoredElements good = named("GOOD");
    good.epochRev = 1234;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredElements bad = named("BAD");
        bad.meanMotion = c.meanMotion;
        bad.semiMajorAxis = c.semiMajorAxis;
        bad.eccentricity = c.eccentricity;
        write({good, bad});
        ASSERT_TRUE(load("GOOD"));
        tracker.elements.revsAtEpoch = 77;  // derived at set-up: must survive too
        // A copy and not a reference, since the checks below compare it with the live set after
        // the refused load.
        const ElementSet before = tracker.elements;

        EXPECT_FALSE(load("BAD"));
        EXPECT_EQ(tracker.elements.satName, "GOOD");
        EXPECT_EQ(tracker.elements.epochRev, before.epochRev);
        EXPECT_EQ(tracker.elements.semiMajorAxis, before.semiMajorAxis);
        EXPECT_EQ(tracker.elements.eccentricity, before.eccentricity);
        EXPECT_EQ(tracker.elements.revsAtEpoch, 77);
        // Still the slot of GOOD: the refused set was in slot 1, and only a set that is taken
        // moves this number.
        EXPECT_EQ(tracker.satellites.lastLoadedSlot, 0);
        ASSERT_TRUE(tracker.satellites.lastRefusal.has_value());
        EXPECT_EQ(tracker.satellites.lastRefusal->satName, "BAD");
        EXPECT_EQ(tracker.satellites.lastRefusal->fault, c.fault);

        // The refusal is forgotten at the next load, a name not held too.
        EXPECT_FALSE(load("NOBODY"));
        EXPECT_EQ(tracker.elements.satName, "GOOD");
        EXPECT_FALSE(tracker.satellites.lastRefusal.has_value());
    }
}

TEST_F(LoadElementsTest, UsableBorderCasesAreTaken) {
    // Each case stays just inside a limit or well clear of it. With 0.12 the perigee is 7271.89 *
    // 0.88 = 6399 km, above the surface; with 0.99 an axis of 1.0e6 km gives a perigee of 10000 km
    // and an apogee of 1.99e6 km.
    for (const auto& [meanMotion, semiMajorAxis, eccentricity] :
         std::vector<std::tuple<double, double, double>>{
             {0.1, 0, 0.5}, {0, 6378.17, 0}, {14, 0, 0.12}, {0, 2.0e6, 0}, {0, 1.0e6, 0.99}}) {
        StoredElements stored = named("EDGE");
        stored.meanMotion = meanMotion;
        stored.semiMajorAxis = semiMajorAxis;
        stored.eccentricity = eccentricity;
        write({stored});
        EXPECT_TRUE(load("EDGE")) << meanMotion << " " << semiMajorAxis << " " << eccentricity;
        EXPECT_TRUE(std::isfinite(tracker.elements.semiMajorAxis));
        EXPECT_GT(tracker.elements.meanMotion, 0);
    }
}

// A file that cannot be opened gives an empty string, which the caller notices as a wrong number
// of lines.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(LoadElementsTest, TheRefusalIsShownOnTheMessageRowsForThreeSeconds) {
    TempDirectory out;
    const std::string colours = (out / "colours.txt").string();
    testing::HarnessSettings settings;
    settings.script =
        "wait \"AO-99  ratatiedot kelvottomat, satelliittia ei voi seurata !\"\n"
        "wait \"Keskiliike ja isoakselin puolikas puuttuvat.  Käytä ohjelmaa RATAPAIV.COM\"\n"
        "colors " + colours + "\n";
    StoredElements bad = named("AO-99");
    bad.meanMotion = 0;
    write({bad});
    TrackerHarness shown(data.path(), settings);
    Tracker& t = shown.tracker();
    // Sets the two message rows to known places, so the checks can look for the texts at rows 7
    // and 18.
    t.messageRows.rowB = 7;
    t.messageRows.rowC = 18;
    // The refusal stays in the tracker between the two runs; showElementRefusal takes its text
    // from there and not from the file.
    ASSERT_EQ(shown.run([](Tracker& tr) { EXPECT_FALSE(loadElements(tr, "AO-99")); }), std::nullopt);
    ASSERT_EQ(shown.run(showElementRefusal), std::nullopt);
    EXPECT_TRUE(shown.host().scriptFinished()) << "the message never showed";
    // The time is the harness host's own count, so exactly 3000 can be expected. By then both rows
    // are blank again and the text colour is back at yellow.
    EXPECT_EQ(shown.host().elapsedMilliseconds(), 3000);
    EXPECT_EQ(shown.text(1, 7), "");
    EXPECT_EQ(shown.text(1, 18), "");
    EXPECT_EQ(shown.pc().video.textColor(), 14);

    std::istringstream rows(readFile(colours));
    std::vector<std::string> lines;
    for (std::string line; std::getline(rows, line);) lines.push_back(line);
    // One line for each screen row, so row 7 is at index 6 and row 18 at index 17. The first hex
    // digit is the text colour: C is 12 and E is 14.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[6].substr(0, 2), "C0");   // row B in light red
    EXPECT_EQ(lines[17].substr(0, 2), "E0");  // row C in yellow
}

TEST_F(LoadElementsTest, TheRefusalOfAnEccentricityNamesItsValue) {
    testing::HarnessSettings settings;
    // The script finishes only if this text appears, which makes scriptFinished the real check.
    // The value is shown with six decimals.
    settings.script = "wait \"Eksentrisyys 1.250000 ei ole välillä 0..1.  Käytä ohjelmaa RATAPAIV.COM\"\n";
    StoredElements bad = named("MOLNIYA");
    bad.eccentricity = 1.25;
    write({bad});
    TrackerHarness shown(data.path(), settings);
    shown.run([](Tracker& t) {
        EXPECT_FALSE(loadElements(t, "MOLNIYA"));
        showElementRefusal(t);
    });
    EXPECT_TRUE(shown.host().scriptFinished());
}

TEST_F(LoadElementsTest, TheRefusalOfAnImpossibleOrbitSaysWhy) {
    struct Case {
        double meanMotion, semiMajorAxis;
        const char* reason;
    };
    // The depth follows from the numbers: 3276 revolutions a day give an axis of 191.5 km, the
    // perigee is 191.5 * 0.999 = 191.3 km from the centre, and 6378.16 - 191.3 rounds to 6187.
    for (const Case& c : {Case{3276, 0, "Perigeum 6187 km maan pinnan alla.  Käytä ohjelmaa RATAPAIV.COM"},
                          Case{0, 1.36e38, "Apogeum yli 2 miljoonan km päässä.  Käytä ohjelmaa RATAPAIV.COM"}}) {
        testing::HarnessSettings settings;
        settings.script = "wait \"" + std::string(c.reason) + "\"\n";
        StoredElements bad = named("FAR");
        bad.meanMotion = c.meanMotion;
        bad.semiMajorAxis = c.semiMajorAxis;
        bad.eccentricity = 0.001;
        write({bad});
        TrackerHarness shown(data.path(), settings);
        shown.run([](Tracker& t) {
            EXPECT_FALSE(loadElements(t, "FAR"));
            showElementRefusal(t);
        });
        EXPECT_TRUE(shown.host().scriptFinished()) << c.reason;
    }
}

TEST_F(LoadElementsTest, NoRefusalShowsNothing) {
    write({named("AO-7")});
    ASSERT_TRUE(load("AO-7"));
    // Text placed beforehand shows whether rows are cleared, and the time of 0 shows that there is
    // no three-second wait without a refusal.
    harness.pc().video.gotoXY(1, 7);
    harness.pc().video.write("kept"_cp);
    showElementRefusal(tracker);
    EXPECT_EQ(harness.text(1, 7), "kept");
    EXPECT_EQ(harness.host().elapsedMilliseconds(), 0);
}

}  // namespace
}  // namespace kiertola::orbit
