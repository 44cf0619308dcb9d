#include "orbit/sgp4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "data/tle_reader.h"
#include "orbit/wgs72.h"

namespace kiertola::orbit::sgp4 {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Published sets: the ISS of November 2026, and MOLNIYA 2-14 (in the
// half-day resonance) and a geostationary satellite (in the synchronous one)
// of the revision's verification set.
MeanElements readSet(const std::string& line1, const std::string& line2) {
    const data::TleReading reading = data::readTle(line1 + "\n" + line2 + "\n", data::kFieldTleRules);
    EXPECT_TRUE(reading.problems.empty());
    EXPECT_EQ(reading.sets.size(), 1u);
    return meanElementsOf(reading.sets.at(0));
}

MeanElements iss() {
    return readSet("1 25544U 98067A   26315.85209533  .00008096  00000+0  15318-3 0  9995",
                   "2 25544  51.6324 289.3631 0007313  15.2015 344.9192 15.49321770594642");
}
MeanElements molniya() {
    return readSet("1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813",
                   "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656");
}
MeanElements geostationary() {
    return readSet("1 28626U 05008A   06176.46683397 -.00000205  00000-0  10000-3 0  2190",
                   "2 28626   0.0019 286.9433 0000335  13.7918  55.6504  1.00270176  4891");
}

bool finite(const TemeState& s) {
    for (const double value :
         {s.positionKm.x, s.positionKm.y, s.positionKm.z, s.velocityKmPerS.x, s.velocityKmPerS.y, s.velocityKmPerS.z})
        if (!std::isfinite(value)) return false;
    return true;
}

double length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The constants are made at compile time, the square root of mu too.
TEST(Sgp4Constants, SquareRootOfMu) {
    for (const double x : {0.0, 0.25, 2.0, 650944.2, 1e300})
        EXPECT_DOUBLE_EQ(compileTimeSqrt(x), std::sqrt(x)) << x;
    EXPECT_DOUBLE_EQ(kXke, 60.0 / std::sqrt(6378.135 * 6378.135 * 6378.135 / 398600.8));
}

TEST(Sgp4Elements, TheSetAsSgp4TakesIt) {
    const MeanElements e = iss();
    EXPECT_EQ(e.epochYear, 2026);
    EXPECT_DOUBLE_EQ(e.epochDay, 315.85209533);
    EXPECT_DOUBLE_EQ(e.bstar, 0.15318e-3);
    EXPECT_DOUBLE_EQ(e.meanMotionHalfChange, 0.00008096);
    EXPECT_DOUBLE_EQ(e.meanMotionSixthSecond, 0.0);
    EXPECT_DOUBLE_EQ(e.inclinationDeg, 51.6324);
    EXPECT_DOUBLE_EQ(e.raanDeg, 289.3631);
    EXPECT_DOUBLE_EQ(e.eccentricity, 0.0007313);
    EXPECT_DOUBLE_EQ(e.argPerigeeDeg, 15.2015);
    EXPECT_DOUBLE_EQ(e.meanAnomalyDeg, 344.9192);
    EXPECT_DOUBLE_EQ(e.meanMotion, 15.49321770);
    EXPECT_EQ(molniya().epochYear, 2006);
}

TEST(Sgp4Elements, EpochAsJulianDate) {
    // Julian dates of the calendar (Meeus, Astronomical Algorithms, ch. 7).
    const struct {
        int year;
        double day;
        double julianDate;
    } cases[] = {
        {2000, 1.5, 2451545.0},      // J2000.0, 1 January 12h
        {1957, 277.0, 2436115.5},    // 1957 October 4.0
        {1987, 27.0, 2446822.5},     // 1987 January 27.0
        {2024, 61.0, 2460370.5},     // 2024 March 1.0, after a leap day
        {2026, 315.75, 2461356.25},  // 2026 November 11 18h
        {2056, 366.0, 2472363.5},    // 2056 December 31.0 (a leap year)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        MeanElements e;
        e.epochYear = c.year;
        e.epochDay = c.day;
        EXPECT_DOUBLE_EQ(epochJulianDate(e), c.julianDate);
        EXPECT_DOUBLE_EQ(epochDaysSince1950(e), c.julianDate - 2433281.5);
    }
}

TEST(Sgp4Model, RefusedSets) {
    const struct {
        const char* what;
        double MeanElements::*field;
        double value;
        Error error;
    } cases[] = {
        {"eccentricity 1", &MeanElements::eccentricity, 1.0, Error::MeanElementsOutOfRange},
        {"eccentricity 1.5", &MeanElements::eccentricity, 1.5, Error::MeanElementsOutOfRange},
        {"eccentricity below 0", &MeanElements::eccentricity, -0.01, Error::MeanElementsOutOfRange},
        {"eccentricity NaN", &MeanElements::eccentricity, kNaN, Error::MeanElementsOutOfRange},
        {"mean motion 0", &MeanElements::meanMotion, 0.0, Error::MeanMotionNotPositive},
        {"mean motion below 0", &MeanElements::meanMotion, -15.5, Error::MeanMotionNotPositive},
        {"mean motion NaN", &MeanElements::meanMotion, kNaN, Error::MeanElementsOutOfRange},
        {"inclination infinite", &MeanElements::inclinationDeg, kInfinity, Error::MeanElementsOutOfRange},
        {"node NaN", &MeanElements::raanDeg, kNaN, Error::MeanElementsOutOfRange},
        {"B* NaN", &MeanElements::bstar, kNaN, Error::MeanElementsOutOfRange},
        {"epoch NaN", &MeanElements::epochDay, kNaN, Error::MeanElementsOutOfRange},
        // Perigee 1800 km below the surface: the set has decayed at its epoch.
        {"mean motion 20", &MeanElements::meanMotion, 20.0, Error::Decayed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MeanElements e = iss();
        e.*c.field = c.value;
        const auto model = initialise(e);
        ASSERT_TRUE(model.isError());
        EXPECT_EQ(model.error(), c.error);
    }
}

TEST(Sgp4Model, TimesOutsideTheRangeAreRefused) {
    const auto model = initialise(molniya());
    ASSERT_FALSE(model.isError());
    for (const double minutes : {kNaN, kInfinity, -kInfinity, kLongestPropagationMinutes * 1.01}) {
        SCOPED_TRACE(minutes);
        const auto state = propagate(*model, minutes);
        ASSERT_TRUE(state.isError());
        EXPECT_EQ(state.error(), Error::TimeOutOfRange);
    }
    // Decades from the epoch is still a time (the resonance integrated all the way).
    EXPECT_FALSE(propagate(*model, 30 * 365.25 * 1440).isError());
}

// The resonance integration goes on from where the last call got to; in any
// order of times the states are, to the bit, those of a model that starts
// from the epoch.
TEST(Sgp4Model, ResonantStatesDoNotDependOnTheOrderOfTimes) {
    for (const MeanElements& set : {molniya(), geostationary()}) {
        const auto model = initialise(set);
        ASSERT_FALSE(model.isError());
        ASSERT_NE(model->deep.resonance.kind, Resonance::None);
        for (const double minutes : {2880.0, 1440.0, 5000.0, 100.0, -720.0, -3000.5, 5000.0, 721.0, 719.0, 0.0}) {
            SCOPED_TRACE(minutes);
            const auto along = propagate(*model, minutes);
            const Model fresh = initialise(set).value();
            const auto fromEpoch = propagate(fresh, minutes);
            ASSERT_FALSE(along.isError());
            ASSERT_FALSE(fromEpoch.isError());
            EXPECT_EQ(along->positionKm.x, fromEpoch->positionKm.x);
            EXPECT_EQ(along->positionKm.y, fromEpoch->positionKm.y);
            EXPECT_EQ(along->positionKm.z, fromEpoch->positionKm.z);
            EXPECT_EQ(along->velocityKmPerS.x, fromEpoch->velocityKmPerS.x);
            EXPECT_EQ(along->velocityKmPerS.z, fromEpoch->velocityKmPerS.z);
        }
    }
}

// Sets at the edges of the formulas (zero eccentricity, which the theory
// holds at 1e-6; inclination 0 and 180 degrees, where 1 + cos i and sin i
// vanish; in and out of the resonances) give finite states of the size of
// their orbits.
TEST(Sgp4Model, EdgeSetsGiveFiniteStates) {
    const struct {
        const char* what;
        MeanElements (*set)();
        double inclinationDeg;
        double eccentricity;
        double meanMotion;
    } cases[] = {
        {"circular low", iss, 51.6, 0.0, 15.5},
        {"equatorial low", iss, 0.0, 0.001, 15.5},
        {"retrograde equatorial low", iss, 180.0, 0.001, 15.5},
        {"circular geostationary", geostationary, 0.0, 0.0, 1.0027},
        {"retrograde geostationary", geostationary, 180.0, 0.0003, 1.0027},
        {"polar half-day", molniya, 90.0, 0.7, 2.005},
        {"equatorial half-day", molniya, 0.0, 0.7, 2.005},
        {"slow and far", molniya, 28.7, 0.97, 0.073},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MeanElements e = c.set();
        e.inclinationDeg = c.inclinationDeg;
        e.eccentricity = c.eccentricity;
        e.meanMotion = c.meanMotion;
        const auto model = initialise(e);
        ASSERT_FALSE(model.isError()) << static_cast<int>(model.error());
        const double semiMajorAxisKm = std::cbrt(398600.8 / std::pow(c.meanMotion * 2 * M_PI / 86400, 2));
        for (const double minutes : {0.0, 10.0, 720.0, 1440.0, -1440.0}) {
            SCOPED_TRACE(minutes);
            const auto state = propagate(*model, minutes);
            ASSERT_FALSE(state.isError()) << static_cast<int>(state.error());
            EXPECT_TRUE(finite(*state));
            const double radius = length(state->positionKm);
            EXPECT_GT(radius, 0.95 * semiMajorAxisKm * (1 - c.eccentricity));
            EXPECT_LT(radius, 1.05 * semiMajorAxisKm * (1 + c.eccentricity));
        }
    }
}

// A satellite whose drag brings it down: states while it flies, then, from
// the time its radius falls below the Earth's, the error that it has decayed.
TEST(Sgp4Model, DecayedOnceBelowTheSurface) {
    const MeanElements decaying = readSet("1 29141U 85108AA  06170.26783845  .99999999  00000-0  13519-0 0   718",
                                          "2 29141  82.4288 273.4882 0015848 277.2124  83.9133 15.93343074  6828");
    const auto model = initialise(decaying);
    ASSERT_FALSE(model.isError());
    double minutes = 0;
    for (; minutes < 1440; minutes += 1) {
        const auto state = propagate(*model, minutes);
        if (state.isError()) {
            EXPECT_EQ(state.error(), Error::Decayed);
            break;
        }
        EXPECT_GT(length(state->positionKm), 6378.135);
    }
    EXPECT_GT(minutes, 400);
    EXPECT_LT(minutes, 440);
}

}  // namespace
}  // namespace kiertola::orbit::sgp4
