/*
 * Tests the rotator calibration at two levels. Most file tests write a pair of calibration files,
 * run loadCalibration in a harness and look at the tracker, the screen and the log. The others
 * call the fault, limit and conversion functions directly on records built in memory. The rule
 * tying them together is that a calibration either has a fault, which switches antenna control
 * off, or keeps each command inside its limits. The last test tries that rule on random records.
 */
#include "antenna/calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>

#include "platform/cp437.h"
#include "support/calibration_files.h"
#include "support/tracker_harness.h"

namespace kiertola::antenna {
namespace {

using testing::demoAzCalibration;
using testing::demoElCalibration;
using testing::logLines;
using testing::TempDirectory;
using testing::TrackerHarness;

// The worked example: start angle 0, raw 20..235, 0.6 steps a degree, margin 2.
AzCalibration exampleAz() {
    AzCalibration az;
    az.azRawStart = 20;
    az.azRawEnd = 235;
    az.azRawPerDegree = 0.6;
    az.azStartAngle = 0;
    az.azEndMargin = 2;
    // The span must agree with the two ends: 235 - 20 = 215. A full turn at 0.6 would need 216
    // steps, one more than there are, so targets near 360 depend on the end margin.
    az.azRawSpan = 215;
    return az;
}

TEST(Calibration, BothFilesAreReadFromTheirFirstRecords) {
    TempDirectory data;
    testing::writeCalibrationFiles(data);
    TrackerHarness run(data);
    // Switched on first, so that the last check shows that good files leave it on.
    run.tracker().antenna.antennaControl = true;
    EXPECT_EQ(run.run(loadCalibration), std::nullopt);
    const RotatorCalibration& calibration = run.tracker().calibration;
    EXPECT_EQ(calibration.az.azRawStart, 10);
    EXPECT_NEAR(calibration.az.azRawPerDegree, 0.6666667, 1e-9);
    EXPECT_EQ(calibration.az.azRawSpan, 240);
    EXPECT_NEAR(calibration.el.elRawPerDegree, 2.6, 1e-9);
    EXPECT_EQ(run.tracker().rotators.controlStartEl, 5);
    // The limits lie one margin of 2 inside the raw range 10..250, hence 12 and 248.
    EXPECT_EQ(calibration.azLimits.lowest, 12);
    EXPECT_EQ(calibration.azLimits.highest, 248);
    EXPECT_EQ(calibration.elLimits.lowest, 12);
    EXPECT_EQ(calibration.elLimits.highest, 246);  // 12 + 2.6 x 90
    EXPECT_TRUE(run.tracker().antenna.antennaControl);
}

// run gives the exit code when the program ends and nullopt when the call returns. A missing file
// ends it with code 0 after a screen naming the file and its tool; a file too short for its record
// ends it with code 100.
TEST(Calibration, AMissingFileStopsWithItsScreenAndAShortOneWithRuntimeError100) {
    const struct {
        bool az, el, shortAz;
        std::string file, tool;
        int code;
    } cases[] = {
        {false, true, false, "ROTKALA.DTA", "ROTKAL.COM/SUUNTA", 0},
        {true, false, false, "ROTKALE.DTA", "ROTKAL.COM/KORKEUS", 0},
        {false, false, false, "ROTKALA.DTA", "ROTKAL.COM/SUUNTA", 0},
        {true, true, true, "", "", 100},
    };
    // In the third case both files are missing and the azimuth file is the one named, so it is
    // looked at first.
    for (const auto& c : cases) {
        TempDirectory data;
        if (c.az) testing::writeAzCalibration(data);
        if (c.el) testing::writeElCalibration(data);
        // Written after the complete file, under the same name, so that 37 bytes are all that
        // remain of it.
        if (c.shortAz) data.write("ROTKALA.DTA", std::vector<std::uint8_t>(37, 0));
        TrackerHarness run(data);
        EXPECT_EQ(run.run(loadCalibration), c.code) << c.file;
        if (c.code == 0) {
            EXPECT_TRUE(run.screenContains("Tiedosto " + c.file + " puuttuu tai on virheellinen")) << run.dump();
            EXPECT_TRUE(run.screenContains("Käytä ohjelmaa " + c.tool)) << run.dump();
        } else {
            EXPECT_TRUE(run.screenContains("Runtime error 100")) << run.dump();
        }
    }
}

// A calibration that cannot drive its rotator is told and antenna control
// goes off: nothing is ever computed with it.
TEST(Calibration, ACalibrationThatCannotDriveItsRotatorSwitchesAntennaControlOff) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each spoil changes one value of the demo pair: azimuth raw 10..250, a span of 240, and
    // elevation from raw 12 at 2.6 steps a degree up to 90. A margin of 60 is just a quarter of
    // 240 and so is refused. A highest elevation of 100 needs raw 12 + 260 = 272, which would wrap
    // to 16 in a byte.
    const struct {
        const char* what;
        void (*spoil)(AzCalibration&, ElCalibration&);
        const char* file;
        const char* reason;
    } cases[] = {
        {"zero steps", [](AzCalibration& az, ElCalibration&) { az.azRawPerDegree = 0; }, "ROTKALA.DTA",
         "tietue 0, azRawPerDegree = 0.000, pitää olla yli 0"},
        {"negative steps", [](AzCalibration&, ElCalibration& el) { el.elRawPerDegree = -2.6; }, "ROTKALE.DTA",
         "tietue 0, elRawPerDegree = -2.600, pitää olla yli 0"},
        {"reversed", [](AzCalibration& az, ElCalibration&) { std::swap(az.azRawStart, az.azRawEnd); }, "ROTKALA.DTA",
         "tietue 0, azRawStart .. azRawEnd = 250.000 .. 10.000, sallittu nouseva 0 .. 255"},
        {"beyond 255", [](AzCalibration& az, ElCalibration&) { az.azRawEnd = 300; }, "ROTKALA.DTA",
         "tietue 0, azRawStart .. azRawEnd = 10.000 .. 300.000, sallittu nouseva 0 .. 255"},
        {"wide margin", [](AzCalibration& az, ElCalibration&) { az.azEndMargin = 60; }, "ROTKALA.DTA",
         "tietue 0, azEndMargin = 60.000, sallittu 0 .. alle 60.000 (neljännes alueesta)"},
        {"negative margin", [](AzCalibration& az, ElCalibration&) { az.azEndMargin = -1; }, "ROTKALA.DTA",
         "tietue 0, azEndMargin = -1.000, sallittu 0 .. alle 60.000 (neljännes alueesta)"},
        {"no highest elevation", [](AzCalibration&, ElCalibration& el) { el.elMaxElevation = 0; }, "ROTKALE.DTA",
         "tietue 0, elMaxElevation = 0.000, sallittu yli 0 .. 180"},
        {"a wrapped byte", [](AzCalibration&, ElCalibration& el) { el.elMaxElevation = 100; }, "ROTKALE.DTA",
         "tietue 0, elRawZero .. elMaxElevation = 12.000 .. 272.000, sallittu 0 .. 255"},
        // Limits beyond any whole number a command can be: told, never computed.
        {"a margin beyond every range", [](AzCalibration& az, ElCalibration&) { az.azEndMargin = -1e10; },
         "ROTKALA.DTA", "tietue 0, azEndMargin = -10000000000.000, sallittu 0 .. alle 60.000 (neljännes alueesta)"},
        {"a zero beyond every range", [](AzCalibration&, ElCalibration& el) { el.elRawZero = 1e10; }, "ROTKALE.DTA",
         "tietue 0, elRawZero .. elMaxElevation = 10000000000.000 .. 10000000234.000, sallittu 0 .. 255"},
        // A start elevation the antennas never reach, or below the horizon.
        {"start at the highest", [](AzCalibration&, ElCalibration& el) { el.elStartElevation = 90; }, "ROTKALE.DTA",
         "tietue 0, elStartElevation = 90.000, sallittu 0 .. alle 90.000 (elMaxElevation)"},
        {"start beyond the sky", [](AzCalibration&, ElCalibration& el) { el.elStartElevation = 181; }, "ROTKALE.DTA",
         "tietue 0, elStartElevation = 181.000, sallittu 0 .. alle 90.000 (elMaxElevation)"},
        {"start of 1e30", [](AzCalibration&, ElCalibration& el) { el.elStartElevation = 1e30; }, "ROTKALE.DTA",
         "tietue 0, elStartElevation = 1000000000000000019884624838656.000, sallittu 0 .. alle 90.000 "
         "(elMaxElevation)"},
        {"start below the horizon", [](AzCalibration&, ElCalibration& el) { el.elStartElevation = -1; },
         "ROTKALE.DTA", "tietue 0, elStartElevation = -1.000, sallittu 0 .. alle 90.000 (elMaxElevation)"},
    };
    for (const auto& c : cases) {
        TempDirectory data;
        // Fresh copies for each case, so no spoiled value carries over to the next. They are
        // spoiled before being written, so the files and the direct fault calls below see the same
        // values.
        AzCalibration az = demoAzCalibration();
        ElCalibration el = demoElCalibration();
        c.spoil(az, el);
        testing::writeAzCalibration(data, az);
        testing::writeElCalibration(data, el);
        TrackerHarness run(data, "sleep 1\nkey x\n");
        Tracker& t = run.tracker();
        t.antenna.antennaControl = true;
        // The notice takes its three rows from messageRows, so they are set before the load.
        t.messageRows.rowA = 19;
        t.messageRows.rowB = 20;
        t.messageRows.rowC = 21;
        // A fault in the values does not end the program, unlike a missing or short file: the load
        // returns and tracking can go on without antenna control.
        ASSERT_EQ(run.run(loadCalibration), std::nullopt) << c.what;
        EXPECT_FALSE(t.antenna.antennaControl) << c.what;
        EXPECT_GE(run.elapsedMilliseconds(), 1000) << c.what;  // it waited for the key
        const std::string log = run.log();
        // The refusal must sound the bell just once and put nothing out, so the log is checked for
        // both.
        EXPECT_EQ(logLines(log, "out").size(), 0u) << c.what;
        EXPECT_EQ(logLines(log, "bell").size(), 1u) << c.what;
        // The reason is asked of the fault function itself. It comes in code page 437, so the
        // expected text is converted before comparing. A missing fault becomes an empty string and
        // fails the comparison.
        const auto reason = std::string(c.file) == "ROTKALA.DTA" ? azCalibrationFault(az) : elCalibrationFault(el);
        EXPECT_EQ(reason.value_or(""), platform::toCp437(c.reason)) << c.what;
    }
    // Nor can a value that is no number drive anything, whatever produced it.
    AzCalibration az = demoAzCalibration();
    // Each ordered comparison with NaN is false, so a check written as "below the lowest or above
    // the highest" would let it through. The fault must therefore name it separately.
    az.azStartAngle = nan;
    EXPECT_EQ(azCalibrationFault(az), platform::toCp437("tietue 0, azStartAngle ei ole luku"));
    ElCalibration el = demoElCalibration();
    el.elRawZero = nan;
    EXPECT_EQ(elCalibrationFault(el), platform::toCp437("tietue 0, elRawZero ei ole luku"));
}

// Each limit where it lies, as the notices (and the module's README) say
// them: a margin just under a quarter of the range drives, a quarter does
// not; a highest elevation of 180 drives, 0 does not; a start elevation from
// the horizon to just under the highest drives.
TEST(Calibration, EachLimitHoldsWhereTheNoticeSaysIt) {
    // The cases come in pairs on either side of a limit. With a span of 240, a margin of 59.99
    // takes 239.96 when counted four times and passes; 60 takes 240 and does not. The cases around
    // 180 degrees use 1 step a degree, because at 2.6 the raw value would pass 255 and that fault
    // would hide the limit being tested. At 1 step, 180.01 degrees is raw 192.01, well within the
    // byte.
    const struct {
        const char* what;
        void (*set)(AzCalibration&, ElCalibration&);
        bool usable;
    } cases[] = {
        {"no margins", [](AzCalibration& az, ElCalibration&) { az.azEndMargin = 0; }, true},
        {"just under a quarter", [](AzCalibration& az, ElCalibration&) { az.azEndMargin = 59.99; }, true},
        {"a quarter", [](AzCalibration& az, ElCalibration&) { az.azEndMargin = 60; }, false},
        {"the whole byte", [](AzCalibration& az, ElCalibration&) { az.azRawStart = 0, az.azRawEnd = 255; }, true},
        {"highest 180", [](AzCalibration&, ElCalibration& el) { el.elMaxElevation = 180, el.elRawPerDegree = 1; },
         true},
        {"highest above 180",
         [](AzCalibration&, ElCalibration& el) { el.elMaxElevation = 180.01, el.elRawPerDegree = 1; }, false},
        {"highest 0", [](AzCalibration&, ElCalibration& el) { el.elMaxElevation = 0, el.elStartElevation = 0; },
         false},
        {"start at the horizon", [](AzCalibration&, ElCalibration& el) { el.elStartElevation = 0; }, true},
        {"start just under the highest", [](AzCalibration&, ElCalibration& el) { el.elStartElevation = 89.99; },
         true},
        {"start at the highest", [](AzCalibration&, ElCalibration& el) { el.elStartElevation = 90; }, false},
        {"start just below the horizon", [](AzCalibration&, ElCalibration& el) { el.elStartElevation = -0.01; },
         false},
    };
    for (const auto& c : cases) {
        AzCalibration az = demoAzCalibration();
        ElCalibration el = demoElCalibration();
        c.set(az, el);
        // The margin is judged against azRawSpan, so the span has to follow when a case moves the
        // ends: 0..255 makes it 255.
        az.azRawSpan = az.azRawEnd - az.azRawStart;
        EXPECT_EQ(!azCalibrationFault(az) && !elCalibrationFault(el), c.usable) << c.what;
    }
}

TEST(Calibration, TheNoticeNamesTheFileTheReasonAndTheTool) {
    TempDirectory data;
    AzCalibration az = demoAzCalibration();
    az.azRawPerDegree = 0;
    testing::writeAzCalibration(data, az);
    testing::writeElCalibration(data);
    TempDirectory work;
    // The dump has to come between the wait and the key, because the rows are cleared once the key
    // is pressed. It goes to a directory of its own, apart from the data files.
    TrackerHarness run(data, "wait \"kelvoton\"\ndump " + (work / "notice.txt").string() + "\nkey Enter\n");
    Tracker& t = run.tracker();
    t.antenna.antennaControl = true;
    t.messageRows.rowA = 19;
    t.messageRows.rowB = 20;
    t.messageRows.rowC = 21;
    ASSERT_EQ(run.run(loadCalibration), std::nullopt);
    std::vector<std::string> rows;
    std::istringstream dump(work.readText("notice.txt"));
    // Trailing blanks are cut for the comparison. On a blank row find_last_not_of gives npos, and
    // npos + 1 wraps to 0, which leaves an empty string.
    for (std::string row; std::getline(dump, row);) rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    ASSERT_EQ(rows.size(), 25u);
    // The vector counts from 0 and the screen from 1, so rows[18] is screen row 19, the rowA set
    // above.
    EXPECT_EQ(rows[18], "Tiedoston ROTKALA.DTA kalibrointi on kelvoton, antenneja ei ohjata !");
    EXPECT_EQ(rows[19], "tietue 0, azRawPerDegree = 0.000, pitää olla yli 0");
    EXPECT_EQ(rows[20], "Käytä ohjelmaa ROTKAL.COM/SUUNTA. Jatkuu, kun painat näppäintä.");
    EXPECT_EQ(run.text(1, 19), "");  // the rows are cleared again
    EXPECT_EQ(run.text(1, 21), "");
}

TEST(Calibration, RawValuesAndDegreesMapBothWays) {
    const AzCalibration az = exampleAz();
    // The worked example: azimuth 10 is raw 26; 358 would be 234.8, within a
    // margin of the end, so it is set two margins from it.
    EXPECT_NEAR(azimuthRawCommand(az, 10), 26, 1e-9);
    // 20 + 0.6 x 358 = 234.8 lies beyond 235 - 2 = 233, so the command becomes 235 - 2 x 2 = 231.
    EXPECT_NEAR(azimuthRawCommand(az, 358), 231, 1e-9);
    EXPECT_EQ(axisValue(azimuthRawCommand(az, 10), azimuthLimits(az)), 26);
    EXPECT_EQ(axisValue(azimuthRawCommand(az, 358), azimuthLimits(az)), 231);
    // 360 is commanded like 0; targets beyond a turn either way come round.
    EXPECT_EQ(azimuthRawCommand(az, 360), azimuthRawCommand(az, 0));
    // -350 and 730 are both 10 degrees after whole turns are taken off, hence raw 26 again.
    EXPECT_NEAR(azimuthRawCommand(az, -350), 26, 1e-9);
    EXPECT_NEAR(azimuthRawCommand(az, 730), 26, 1e-9);
    EXPECT_NEAR(azimuthRawCommand(az, 1e300 * -1), azimuthRawCommand(az, std::fmod(-1e300, 360.0) + 360), 1e-9);
    // Near the start: within one margin is set two margins in.
    EXPECT_NEAR(azimuthRawCommand(az, 0), 24, 1e-9);
    // 3 degrees is raw 21.8, below 20 + 2 = 22, and is moved to 24. 5 degrees is raw 23, already
    // clear of the margin, and stays. Commands near an end therefore do not always rise with the
    // angle.
    EXPECT_NEAR(azimuthRawCommand(az, 3), 24, 1e-9);
    EXPECT_NEAR(azimuthRawCommand(az, 5), 23, 1e-9);
    // Measured: a reading of exactly 360 stays 360, 360.5 is 0.5.
    AzCalibration demo = demoAzCalibration();
    // The exact ratio is needed here: with 0.6666667 raw 130 would read about 359.99999, outside
    // the tolerance of 1e-9.
    demo.azRawPerDegree = 240.0 / 360.0;
    // Raw 10 is 180 degrees. 120 steps on is another 180, which makes exactly 360.
    EXPECT_NEAR(measuredAzimuth(demo, 130), 360, 1e-9);
    EXPECT_NEAR(measuredAzimuth(demo, 130 + 0.5 * 240.0 / 360.0), 0.5, 1e-9);
    EXPECT_NEAR(measuredAzimuth(demo, 10), 180, 1e-9);
    const ElCalibration el = demoElCalibration();
    EXPECT_NEAR(elevationRawCommand(el, 45), 129, 1e-9);
    EXPECT_NEAR(measuredElevation(el, 129), 45, 1e-9);
    // A measured elevation is not held at the horizon: raw 0 lies 12 steps below the zero and
    // reads about -4.6 degrees.
    EXPECT_NEAR(measuredElevation(el, 0), -12 / 2.6, 1e-9);
    // Rounded halves away from zero.
    EXPECT_EQ(axisValue(26.5, {0, 255}), 27);
    EXPECT_EQ(axisValue(26.49, {0, 255}), 26);
}

// Whatever the targets, corrections and calibration, no value outside the
// calibrated range less its margins reaches an axis: every calibration
// without a fault keeps its commands inside; every other has a fault.
TEST(Calibration, NoCommandEverLeavesTheCalibratedRangeLessItsMargins) {
    // A fixed seed, so that a failing trial can be repeated.
    std::mt19937 random(1994);
    // The ranges reach past what a usable calibration may hold on both sides, such as raw -20..280
    // against 0..255, so the trials meet refused records as well as accepted ones.
    std::uniform_real_distribution<double> raw(-20, 280);
    std::uniform_real_distribution<double> perDegree(-1, 3);
    std::uniform_real_distribution<double> margin(-2, 30);
    std::uniform_real_distribution<double> angle(-720, 720);
    std::uniform_real_distribution<double> exponent(-3, 300);
    int usable = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        AzCalibration az;
        az.azRawStart = raw(random);
        az.azRawEnd = raw(random);
        az.azRawPerDegree = perDegree(random);
        az.azStartAngle = angle(random);
        az.azEndMargin = margin(random);
        // Computed from the drawn ends, since the margin check relies on it. It is negative when
        // the ends come out reversed.
        az.azRawSpan = az.azRawEnd - az.azRawStart;
        ElCalibration el;
        el.elRawZero = raw(random);
        el.elRawPerDegree = perDegree(random) * 2;
        el.elMaxElevation = angle(random) / 4;
        el.elStartElevation = angle(random) / 8;
        const bool azUsable = !azCalibrationFault(az);
        const bool elUsable = !elCalibrationFault(el);
        if (azUsable) {
            const AxisLimits limits = azimuthLimits(az);
            // A limit may lie further in than the margin but not further out; 1e-6 allows for
            // rounding in the sums.
            EXPECT_GE(limits.lowest, az.azRawStart + az.azEndMargin - 1e-6);
            EXPECT_LE(limits.highest, az.azRawEnd - az.azEndMargin + 1e-6);
            EXPECT_GE(limits.lowest, 0);
            EXPECT_LE(limits.highest, 255);
            for (int k = 0; k < 20; ++k) {
                const double sign = k % 2 ? -1 : 1;
                // The first ten targets are angles within two turns either way. The other ten run
                // in size from 0.001 to 1e300 with alternating sign, where taking off whole turns
                // is hardest.
                const double target = k < 10 ? angle(random) : sign * std::pow(10.0, exponent(random));
                const double command = azimuthRawCommand(az, target);
                EXPECT_TRUE(command > az.azRawStart + az.azEndMargin - 1e-9 &&
                            command < az.azRawEnd - az.azEndMargin + 1e-9)
                    << target;
                // Rounding alone could step outside. With a start of 20.4 and a margin of 2, a
                // command of 22.45 is allowed but rounds to 22, below the edge at 22.4; the limits
                // bring it back to 23.
                const int value = axisValue(command, limits);
                EXPECT_TRUE(value >= limits.lowest && value <= limits.highest);
            }
            ++usable;
        } else {
            // A refused record must have a reason that can be named, so that usable ones are not
            // turned away. The last one is a range with no whole value in it, such as 10.2 .. 10.8
            // without a margin, where the lowest limit passes the highest.
            EXPECT_TRUE(!(az.azRawPerDegree > 0) || !(az.azRawStart >= 0) || !(az.azRawEnd <= 255) ||
                        !(az.azRawStart < az.azRawEnd) || !(az.azRawSpan > 4 * az.azEndMargin) ||
                        az.azEndMargin < 0 || azimuthLimits(az).lowest > azimuthLimits(az).highest);
        }
        if (elUsable) {
            const AxisLimits limits = elevationLimits(el);
            EXPECT_GE(limits.lowest, el.elRawZero - 1e-6);
            EXPECT_LE(limits.highest, elevationRawCommand(el, el.elMaxElevation) + 1e-6);
            EXPECT_GE(limits.lowest, 0);
            EXPECT_LE(limits.highest, 255);
            // The start has to lie below the highest elevation, or the antennas would never reach
            // it.
            EXPECT_TRUE(el.elStartElevation >= 0 && el.elStartElevation < el.elMaxElevation);
            // The step holds the target within 0..elMaxElevation; the value
            // is held within the limits even beyond.
            for (const double target : {0.0, el.elMaxElevation, el.elMaxElevation / 3, -5.0, 1e30})
                EXPECT_TRUE(axisValue(elevationRawCommand(el, target), limits) >= limits.lowest &&
                            axisValue(elevationRawCommand(el, target), limits) <= limits.highest);
        }
        // Converting NaN to an integer is undefined in C++, so axisValue has to settle it first;
        // it gives the lowest limit.
        EXPECT_EQ(axisValue(std::numeric_limits<double>::quiet_NaN(), {12, 248}), 12);
    }
    EXPECT_GT(usable, 500);  // the trials did reach the usable calibrations
}

}  // namespace
}  // namespace kiertola::antenna
