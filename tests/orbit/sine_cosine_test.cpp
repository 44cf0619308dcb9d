#include "orbit/sine_cosine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kiertola::orbit {
namespace {

// A few units in the last place of a value of about 1.
constexpr double kFewUlps = 4e-16;

// The reference in long double, so that angle + turn is not rounded first.
double sineOf(double angle, double turn) {
    return static_cast<double>(std::sin(static_cast<long double>(angle) + static_cast<long double>(turn)));
}
double cosineOf(double angle, double turn) {
    return static_cast<double>(std::cos(static_cast<long double>(angle) + static_cast<long double>(turn)));
}

TEST(SineCosine, TurningAgreesWithTheLibraryForEverySmallTurn) {
    const std::vector<double> turns = {0, 1e-12, -3e-9, 9.9e-9, 1e-8, -2e-7, 1e-4, -0.003, 0.02, -0.049, 0.05};
    for (const double angle : {0.0, 0.7, 2.0, -1.3, 3.14159, 6.2831853, 100.0}) {
        const SineCosine at = sineCosineOf(angle);
        for (const double turn : turns) {
            const SineCosine turned = turnBy(at, angle, turn);
            EXPECT_NEAR(turned.sine, sineOf(angle, turn), kFewUlps) << angle << " " << turn;
            EXPECT_NEAR(turned.cosine, cosineOf(angle, turn), kFewUlps) << angle << " " << turn;
        }
        // A large turn is computed directly.
        const SineCosine far = turnBy(at, angle, 0.5);
        EXPECT_EQ(far.sine, std::sin(angle + 0.5));
        EXPECT_EQ(far.cosine, std::cos(angle + 0.5));
    }
}

TEST(SineCosine, AnAnchoredAngleDoesNotDriftOverAMillionSteps) {
    AnchoredAngle anchor;
    double worst = 0;
    int anchorsTaken = 0;
    double angle = 0.3;
    for (int step = 0; step < 1000000; ++step) {
        angle += 0.00113;  // about a second of a low orbit
        if (angle > 6.2831853) angle -= 6.2831853;
        const double before = anchor.angle;
        const SineCosine value = sineCosineNear(anchor, angle);
        if (anchor.angle != before) ++anchorsTaken;
        worst = std::max({worst, std::fabs(value.sine - std::sin(angle)), std::fabs(value.cosine - std::cos(angle))});
    }
    EXPECT_LT(worst, kFewUlps);
    // One exact sine and cosine per 0.05 radians, not per step.
    EXPECT_LT(anchorsTaken, 1000000 / 40);
    EXPECT_GT(anchorsTaken, 1000000 / 50);
}

TEST(SineCosine, TheAnchorFollowsJumps) {
    AnchoredAngle anchor;
    for (const double angle : {0.01, 5.0, -2.0, 5.02, 1e6}) {
        const SineCosine value = sineCosineNear(anchor, angle);
        EXPECT_NEAR(value.sine, std::sin(angle), kFewUlps) << angle;
        EXPECT_NEAR(value.cosine, std::cos(angle), kFewUlps) << angle;
    }
}

}  // namespace
}  // namespace kiertola::orbit
