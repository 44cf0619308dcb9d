/*
 * Checks when SGP4 takes over from the station's own orbit model and what it then puts into the
 * tracker. The first tests call sgp4OrbitFor and sgp4PositionAt directly: two-line elements are
 * accepted only if they belong to the slot, and revolutions must count on evenly. The fixture's
 * tests go through the tracker: files are written, the model is chosen, a set is loaded,
 * startPropagation prepares the orbit and advanceOrbit computes each moment. Without usable lines
 * the station's model stays in use and the reason is kept in the tracker.
 */
#include "orbit/orbit_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/loaders.h"
#include "data/element_lines.h"
#include "data/station_constants.h"
#include "orbit/attitude.h"
#include "orbit/look_angles.h"
#include "orbit/propagation.h"
#include "support/amateur_satellites.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::orbit {
namespace {

using testing::StoredLines;

const StoredLines& issLines() { return testing::amateurLines2026()[0]; }

// The place in the vector becomes the slot number, because entries are told apart by their order.
// Each entry is three lines: the name and the two element lines.
std::string entries(const std::vector<StoredLines>& slots) {
    std::string text;
    for (const StoredLines& slot : slots) text += data::elementLinesEntry(slot.name, slot.line1, slot.line2);
    return text;
}

using testing::decayingElements;
using testing::decayingLines;
using testing::withTleField;

// The slot as the element file gives it (only what the rule compares).
ElementSet slotOf(std::string name, double epochYear, double epochDay) {
    ElementSet set;
    set.satName = std::move(name);
    set.epochYear = epochYear;
    set.epochDay = epochDay;
    return set;
}

TEST(OrbitModel, LinesAreTakenOnlyWhereTheNameAndTheEpochAreTheSlots) {
    const StoredLines iss = issLines();
    const StoredLines ao7 = testing::amateurLines2026()[1];
    std::string badChecksum = iss.line2;
    // The last of a line's 69 characters is its checksum. Changing only that digit damages the
    // line while all its values stay readable.
    badChecksum[68] = badChecksum[68] == '0' ? '1' : '0';
    // Columns 53 to 63 hold the mean motion, and the replacement fills all 11. The case below
    // expects Refused and not DamagedLines, so the changed line has to pass the checksum and fail
    // only in SGP4.
    const StoredLines noMeanMotion{"ISS", iss.line1, withTleField(iss.line2, 53, " 0.00000000")};
    const data::FileResult<data::ElementLines> missing = data::FileError{data::FileFault::Missing, "RADAT.TLE"};
    const double epoch = 315.85209533;
    // Lines are looked up by slot number and never searched for by name: with AO-7 in slot 0, a
    // slot 0 named ISS gets OtherName although the ISS lines are in slot 1. The epoch may differ
    // by less than its eighth decimal, so 0.4e-8 day passes and 1e-6 day, about 0.09 seconds, does
    // not.
    const struct {
        std::string what;
        data::FileResult<data::ElementLines> lines;
        ElementSet slot;
        int slotNumber;
        std::optional<FallbackReason> fallback;  // none: SGP4 takes the lines
    } cases[] = {
        {"the slot's own lines", data::elementLinesOf(entries({ao7, iss})), slotOf("ISS", 26, epoch), 1, {}},
        {"a stored name with blanks after it", data::elementLinesOf(entries({iss})), slotOf("ISS  ", 26, epoch), 0,
         {}},
        {"the epoch as RADAT.SAT's six bytes hold it", data::elementLinesOf(entries({iss})),
         slotOf("ISS", 26, epoch + 0.4e-8), 0, {}},
        {"no RADAT.TLE", missing, slotOf("ISS", 26, epoch), 0, FallbackReason::NoLinesFile},
        {"fewer entries than slots", data::elementLinesOf(entries({iss})), slotOf("ISS", 26, epoch), 1,
         FallbackReason::NoLinesForSlot},
        {"another satellite's lines in the slot", data::elementLinesOf(entries({ao7, iss})),
         slotOf("ISS", 26, epoch), 0, FallbackReason::OtherName},
        {"a slot edited to another epoch", data::elementLinesOf(entries({iss})), slotOf("ISS", 26, epoch + 1e-6), 0,
         FallbackReason::OtherEpoch},
        {"a slot of another year", data::elementLinesOf(entries({iss})), slotOf("ISS", 25, epoch), 0,
         FallbackReason::OtherEpoch},
        {"damaged lines", data::elementLinesOf(entries({{"ISS", iss.line1, badChecksum}})), slotOf("ISS", 26, epoch),
         0, FallbackReason::DamagedLines},
        {"values SGP4 refuses", data::elementLinesOf(entries({noMeanMotion})), slotOf("ISS", 26, epoch), 0,
         FallbackReason::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto orbit = sgp4OrbitFor(c.slot, c.slotNumber, c.lines);
        if (!c.fallback) {
            ASSERT_FALSE(orbit.isError()) << static_cast<int>(orbit.error().reason);
            // The epoch comes from the lines and not from the slot: this comparison is fine enough
            // to fail for the case whose slot is 0.4e-8 day off.
            EXPECT_DOUBLE_EQ(orbit->epochDay, epoch);
            EXPECT_EQ(orbit->epochRev, 59464);
            continue;
        }
        ASSERT_TRUE(orbit.isError());
        EXPECT_EQ(orbit.error().reason, *c.fallback);
        EXPECT_EQ(orbit.error().slot, c.slotNumber);
        if (*c.fallback == FallbackReason::OtherName) {
            EXPECT_EQ(orbit.error().linesName, "AO-7");
        }
        if (*c.fallback == FallbackReason::DamagedLines) {
            EXPECT_EQ(orbit.error().line, 3u);
        }
        if (*c.fallback == FallbackReason::Refused) {
            EXPECT_EQ(orbit.error().refusal, sgp4::Error::MeanMotionNotPositive);
        }
    }
}

// Builds the slot from the name and epoch of the lines themselves, so the match cannot fail and a
// test gets the SGP4 orbit of any valid pair of lines.
Sgp4Orbit orbitOf(const StoredLines& lines) {
    const data::ElementLines read = data::elementLinesOf(entries({lines}));
    const auto& set = *read.slots.front().set;
    const auto orbit = sgp4OrbitFor(slotOf(lines.name, set.epochYear, set.epochDay), 0, read);
    EXPECT_FALSE(orbit.isError());
    return *orbit;
}

// The phase and the orbit number count SGP4's mean anomaly on from the
// epoch's revolution number: at the epoch the set's mean anomaly, then on
// without a step back or a jump through every revolution of two months, for
// a low orbit with drag, a highly elliptical one in resonance and a
// geostationary one.
TEST(OrbitModel, TheRevolutionsCountOnFromTheEpochThroughEveryRevolution) {
    const StoredLines geostationary{"GEO", "1 24208U 96044A   06177.04061740 -.00000094  00000-0  10000-3 0  1600",
                                    "2 24208   3.8536  80.0121 0026640 311.0977  48.3000  1.00778054 36119"};
    for (const StoredLines& lines : {issLines(), testing::heoDemoLines(), geostationary}) {
        SCOPED_TRACE(lines.name);
        const Sgp4Orbit orbit = orbitOf(lines);
        const auto atEpoch = sgp4PositionAt(orbit, orbit.epochDay);
        ASSERT_FALSE(atEpoch.isError());
        // The whole part is the orbit number and the fraction the phase: a mean anomaly of 90
        // degrees at the epoch would add 0.25 to the epoch's revolution number.
        EXPECT_NEAR(atEpoch->revolutions, orbit.epochRev + orbit.model.elements.meanAnomalyDeg / 360, 1e-9);
        const double revolutionsPerMinute = orbit.model.elements.meanMotion / 1440;
        double previous = atEpoch->revolutions;
        // Sixty days in steps of seven minutes. At about one revolution a day a step is only 0.005
        // of a revolution, so a wrong turn at 360 degrees would show as a jump of nearly a whole
        // one.
        for (int minute = 7; minute <= 60 * 1440; minute += 7) {
            const auto now = sgp4PositionAt(orbit, orbit.epochDay + minute / 1440.0);
            ASSERT_FALSE(now.isError()) << minute;
            const double step = now->revolutions - previous;
            // Mean anomaly grows almost evenly even in a very elongated orbit, so one limit of 5
            // percent serves all three. It leaves room for drag and the periodic terms.
            ASSERT_NEAR(step, 7 * revolutionsPerMinute, 0.05 * 7 * revolutionsPerMinute) << minute;
            previous = now->revolutions;
        }
        EXPECT_NEAR(previous - atEpoch->revolutions, 60 * orbit.model.elements.meanMotion,
                    0.01 * 60 * orbit.model.elements.meanMotion);
    }
}

// Writes element sets for several satellites but lines for the first slot only. ISS therefore has
// lines and AO-7, in slot 1, has none, which gives both outcomes from the same files.
class TrackerUnderSgp4 : public ::testing::Test {
protected:
    TrackerUnderSgp4() {
        testing::writeElementFile(directory, testing::amateurSatellites2026());
        testing::writeElementLines(directory, {issLines()});
        testing::writeStationFile(directory, {{"Helsinki", 60.17, 24.94, 20}});
    }
    Tracker& tracker() { return harness.tracker(); }
    // Follows the order the tracker needs: the census, the set, the time, and then the propagation
    // set-up, which works from the loaded set. A test that wants SGP4 calls setOrbitModel before
    // this.
    void load(std::string_view name) {
        core::checkElementFile(tracker());
        ASSERT_TRUE(core::loadElements(tracker(), name));
        tracker().time.computeTime = 324.5;
        startPropagation(tracker());
    }

    testing::TempDirectory directory;
    testing::TrackerHarness harness{directory};
};

TEST_F(TrackerUnderSgp4, TheStationsModelReadsNoLines) {
    load("ISS");
    // The lines for ISS are there and would match, but without setOrbitModel they are not used. No
    // fallback is recorded either, since SGP4 was not asked for.
    EXPECT_FALSE(tracker().orbitModel.sgp4.has_value());
    EXPECT_FALSE(tracker().orbitModel.fallback.has_value());
    advanceOrbit(tracker());
    EXPECT_FALSE(sgp4Failure(tracker()).has_value());
    // The station's model: the Kepler radius of its ellipse.
    const Vector3& r = tracker().orbit.celestial;
    EXPECT_NEAR(std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z),
                tracker().orbit.radiusRatio * tracker().elements.semiMajorAxis, 1e-6);
}

TEST_F(TrackerUnderSgp4, TheCyclesRecordsComeFromSgp4ForASatelliteWithItsLines) {
    setOrbitModel(tracker(), OrbitModel::Sgp4);
    load("ISS");
    ASSERT_TRUE(tracker().orbitModel.sgp4.has_value());
    // The set-up time, one minute later and almost six days later: one set-up has to serve near
    // and distant times.
    for (const double day : {324.5, 324.5 + 1.0 / 1440, 330.25}) {
        SCOPED_TRACE(day);
        tracker().time.computeTime = day;
        advanceOrbit(tracker());
        lookAngles(tracker());
        subSatellitePoint(tracker());
        const auto expected = sgp4PositionAt(*tracker().orbitModel.sgp4, day);
        ASSERT_FALSE(expected.isError());
        const OrbitState& orbit = tracker().orbit;
        // Exact equality is meant: the tracker has to hold the very numbers sgp4PositionAt gives,
        // not a second calculation of them.
        EXPECT_EQ(orbit.earthFixed.x, expected->earthFixedKm.x);
        EXPECT_EQ(orbit.earthFixed.y, expected->earthFixedKm.y);
        EXPECT_EQ(orbit.earthFixed.z, expected->earthFixedKm.z);
        const Vector3& r = expected->celestialKm;
        const double radius = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        EXPECT_NEAR(orbit.satHeightKm, radius - data::kEarthRadiusKm, 1e-9);
        // The ratio is kept relative to the stored set's semi-major axis, even though the radius
        // is SGP4's. Code that multiplies the two gets the right distance under either model.
        EXPECT_NEAR(orbit.radiusRatio * tracker().elements.semiMajorAxis, radius, 1e-9);
        EXPECT_EQ(orbit.orbitNumber, std::trunc(expected->revolutions));
        // The fraction of the revolution is rounded to the nearest unit by adding 0.5 before
        // cutting. Just before a revolution ends it rounds up to the full count and does not
        // return to 0, as the orbit number has not yet moved on.
        EXPECT_EQ(orbit.phase256,
                  std::trunc(data::kPhaseUnitsPerRadian * (expected->revolutions - orbit.orbitNumber) * data::kTwoPi +
                             0.5));
        const LookAngles look = lookAngles(expected->earthFixedKm, tracker().stationVector, tracker().station);
        EXPECT_EQ(tracker().look.elevationDeg, look.elevationDeg);
        EXPECT_EQ(tracker().look.rangeKm, look.rangeKm);
    }
}

TEST_F(TrackerUnderSgp4, ASatelliteWithoutLinesIsTheStationModelsWithTheReason) {
    setOrbitModel(tracker(), OrbitModel::Sgp4);
    load("AO-7");
    EXPECT_FALSE(tracker().orbitModel.sgp4.has_value());
    ASSERT_TRUE(tracker().orbitModel.fallback.has_value());
    // The file itself is there, so the reason is the missing entry and not NoLinesFile.
    EXPECT_EQ(tracker().orbitModel.fallback->reason, FallbackReason::NoLinesForSlot);
    EXPECT_EQ(tracker().orbitModel.fallback->slot, 1);
    // Back to a satellite with lines: SGP4 again, the reason gone.
    load("ISS");
    EXPECT_TRUE(tracker().orbitModel.sgp4.has_value());
    EXPECT_FALSE(tracker().orbitModel.fallback.has_value());
}

// The antenna axis of a satellite in a highly elliptical orbit follows
// SGP4's orbit plane: with the attitude of the answer E (Alon 180, Alat 0)
// it points through the apogee, so the satellite there lies along it, and
// at perigee against it.
TEST_F(TrackerUnderSgp4, TheAntennaAxisFollowsSgp4sOrbit) {
    // Replaces the files the constructor wrote. HEO-DEMO becomes slot 0 in both, as the match by
    // slot number requires.
    testing::writeElementFile(directory, {testing::heoDemo()});
    testing::writeElementLines(directory, {testing::heoDemoLines()});
    setOrbitModel(tracker(), OrbitModel::Sgp4);
    core::checkElementFile(tracker());
    ASSERT_TRUE(core::loadElements(tracker(), "HEO-DEMO"));
    // The callback supplies the attitude that the user would otherwise be asked for.
    attitudeSetUp(tracker(), 1, "HEO-DEMO", [](Tracker&) { return attitudeFromDegrees(180, 0); });
    ASSERT_TRUE(tracker().attitude.attitudeOn);
    tracker().time.computeTime = 330;
    startPropagation(tracker());
    const Sgp4Orbit& orbit = *tracker().orbitModel.sgp4;
    for (const double phase : {0.5, 0.0}) {  // apogee, perigee
        SCOPED_TRACE(phase);
        // The first time after day 330 at that phase of SGP4's mean anomaly.
        double day = 330;
        const double revolutionsNow = sgp4PositionAt(orbit, day)->revolutions;
        const double whole = std::floor(revolutionsNow);
        // If the phase has already passed in this revolution, the next one is taken. From 812.7,
        // phase 0.5 leads to 813.5 and phase 0 to 813; from 812.3, phase 0.5 leads to 812.5.
        const double wanted = whole + phase + (phase <= revolutionsNow - whole ? 1 : 0);
        // Starts with steps of a whole revolution and halves them 30 times, moving on only while
        // the target is still ahead. The day ends just short of the target, and the search works
        // because the revolutions never run backwards.
        for (int halving = 0; halving < 30; ++halving) {
            const double step = 1.0 / orbit.model.elements.meanMotion / std::pow(2, halving);
            while (sgp4PositionAt(orbit, day + step)->revolutions < wanted) day += step;
        }
        tracker().time.computeTime = day;
        advanceOrbit(tracker());
        const Vector3& axis = tracker().attitude.axisUnit;
        const Vector3& r = tracker().orbit.earthFixed;
        // The axis already has length 1, so only the satellite's distance is divided out. Rounding
        // can still take the result slightly past 1, where acos has no value, hence the clamp
        // below.
        const double cosine =
            (axis.x * r.x + axis.y * r.y + axis.z * r.z) / std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        const double degrees = std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / std::numbers::pi;
        EXPECT_NEAR(degrees, phase == 0.5 ? 0 : 180, 1.0);
    }
}

TEST_F(TrackerUnderSgp4, ASatelliteSgp4FindsDecayedKeepsItsLastPositionAndSaysSo) {
    testing::writeElementFile(directory, {decayingElements()});
    testing::writeElementLines(directory, {decayingLines()});
    setOrbitModel(tracker(), OrbitModel::Sgp4);
    // load sets the time to day 324.5, later than the day on which the decay is found below. The
    // set-up must still accept the lines, as a failure belongs to a moment and not to the
    // satellite.
    load("DECAYING");
    ASSERT_TRUE(tracker().orbitModel.sgp4.has_value());
    tracker().time.computeTime = 315.85209533 + 1;
    advanceOrbit(tracker());
    ASSERT_FALSE(sgp4Failure(tracker()).has_value());
    // The position at the last moment that worked; the failed step must leave exactly these values
    // in place.
    const Vector3 before = tracker().orbit.earthFixed;
    tracker().time.computeTime = 315.85209533 + 5;
    advanceOrbit(tracker());
    ASSERT_TRUE(sgp4Failure(tracker()).has_value());
    EXPECT_EQ(*sgp4Failure(tracker()), sgp4::Error::Decayed);
    EXPECT_EQ(tracker().orbit.earthFixed.x, before.x);
    EXPECT_EQ(tracker().orbit.earthFixed.y, before.y);
    EXPECT_EQ(tracker().orbit.earthFixed.z, before.z);
    // A time it still has a position at: the failure is over.
    tracker().time.computeTime = 315.85209533 + 2;
    // Going back in time works because SGP4 computes each position from the epoch and not from the
    // one before.
    advanceOrbit(tracker());
    EXPECT_FALSE(sgp4Failure(tracker()).has_value());
}

}  // namespace
}  // namespace kiertola::orbit
