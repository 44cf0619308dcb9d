#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "data/tle_reader.h"
#include "orbit/sgp4.h"

namespace kiertola::orbit::sgp4 {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The difference of an angle in radians and one in degrees, within half a turn.
double turnOf(double radians, double degrees) {
    return std::remainder(radians - degrees * std::numbers::pi / 180, kTwoPi);
}

Model modelOf(const std::string& line1, const std::string& line2) {
    const data::TleReading reading = data::readTle(line1 + "\n" + line2 + "\n", data::kFieldTleRules);
    EXPECT_EQ(reading.sets.size(), 1u);
    auto model = initialise(meanElementsOf(reading.sets.front()));
    EXPECT_FALSE(model.isError());
    return *model;
}

// At the epoch the mean elements are the set's; later the mean anomaly stays
// within a revolution either side of 0, a whole number of revolutions of the
// set's mean motion bringing it back near the epoch's (within what drag, the
// drift of the perigee and the resonances move it), for a low orbit with
// drag, a deep-space one and one in resonance.
TEST(Sgp4MeanElements, TheSetsAtTheEpochAndTheMeanAnomalyWithinARevolution) {
    const struct {
        std::string name, line1, line2;
        double nearAfterWholeRevolutions;  // radians
    } sets[] = {
        {"ISS", "1 25544U 98067A   26315.85209533  .00008096  00000+0  15318-3 0  9995",
         "2 25544  51.6324 289.3631 0007313  15.2015 344.9192 15.49321770594642", 0.05},
        {"AO-7", "1 07530U 74089B   26315.94032506 -.00000041  00000+0  36735-4 0  9992",
         "2 07530 101.9875 330.7132 0012130 208.4955 267.2325 12.53700540379033", 0.05},
        {"MOLNIYA", "1 21897U 92011A   06176.02341244 -.00001273  00000-0 -13525-3 0  3044",
         "2 21897  62.1749 198.0096 7421690 253.0462  20.1561  2.01269994104880", 0.05},
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.name);
        const Model model = modelOf(set.line1, set.line2);
        const auto atEpoch = meanElementsAt(model, 0);
        ASSERT_FALSE(atEpoch.isError());
        const MeanElements& given = model.elements;
        EXPECT_NEAR(turnOf(atEpoch->meanAnomaly, given.meanAnomalyDeg), 0, 1e-12);
        EXPECT_NEAR(turnOf(atEpoch->node, given.raanDeg), 0, 1e-12);
        EXPECT_NEAR(turnOf(atEpoch->argPerigee, given.argPerigeeDeg), 0, 1e-12);
        EXPECT_NEAR(atEpoch->inclination, given.inclinationDeg * std::numbers::pi / 180, 1e-12);
        EXPECT_NEAR(atEpoch->eccentricity, given.eccentricity, 1e-12);
        const double period = 1440 / given.meanMotion;  // minutes
        for (const int revolutions : {1, 10}) {
            const auto later = meanElementsAt(model, revolutions * period);
            ASSERT_FALSE(later.isError());
            EXPECT_LT(std::fabs(later->meanAnomaly), kTwoPi);
            const double turned = std::remainder(later->meanAnomaly - atEpoch->meanAnomaly, kTwoPi);
            EXPECT_NEAR(turned, 0, set.nearAfterWholeRevolutions * revolutions) << revolutions;
        }
    }
}

TEST(Sgp4MeanElements, NoneWherePropagateGivesNone) {
    const Model model = modelOf("1 25544U 98067A   26315.85209533  .00008096  00000+0  15318-3 0  9995",
                                "2 25544  51.6324 289.3631 0007313  15.2015 344.9192 15.49321770594642");
    const auto far = meanElementsAt(model, kLongestPropagationMinutes * 2);
    ASSERT_TRUE(far.isError());
    EXPECT_EQ(far.error(), Error::TimeOutOfRange);
    const auto notANumber = meanElementsAt(model, std::nan(""));
    ASSERT_TRUE(notANumber.isError());
    EXPECT_EQ(notANumber.error(), Error::TimeOutOfRange);
}

}  // namespace
}  // namespace kiertola::orbit::sgp4
