#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "map/map_fixture.h"
#include "orbit/look_angles.h"

namespace kiertola::map::testing {
namespace {

constexpr double kEarthRadiusKm = 6378.16;

class FootprintTest : public MapFixture {
protected:
    void SetUp() override {
        buildMapAt(60, 25, {{40, 200, 260}, {60, 100, 500}});
        restoreMap(tracker);
        clean = screen();
        tracker.search.trackingEntered = true;
    }
    // The sub-satellite point of a satellite at the given place, as the
    // marker update leaves it, and a footprint prepared for its radius.
    void satelliteAt(double latitudeDeg, double longitudeDeg, double radiusKm) {
        placeSatellite(latitudeDeg, longitudeDeg, radiusKm);
        prepareFootprint(tracker, radiusKm);
        orbit::subSatellitePoint(tracker);
    }
    std::vector<std::pair<int, int>> storedPoints() const {
        const FootprintPoints& footprint = tracker.overlays.footprint;
        std::vector<std::pair<int, int>> points;
        for (int i = 1; i <= footprint.footprintCount; ++i)
            points.emplace_back(footprint.x[static_cast<std::size_t>(i)], footprint.y[static_cast<std::size_t>(i)]);
        return points;
    }
    std::vector<std::uint8_t> clean;
};

// Each circle point, read back from its pixel, lies at the Earth-centre angle
// of the horizon circle from the sub-satellite point: spherical trigonometry
// on the pixel's latitude and longitude, apart from the map code.
TEST_F(FootprintTest, CirclePointsLieOnTheVisibilityCircle) {
    struct Case {
        double latitude, longitude, radiusKm;
    };
    const Case cases[] = {{30, 50, 7000}, {-45, 10, 7500}, {0, 25, 26600}, {60, -60, 12000}};
    for (const Case& c : cases) {
        satelliteAt(c.latitude, c.longitude, c.radiusKm);
        drawFootprint(tracker);
        const double expected = std::acos(kEarthRadiusKm / c.radiusKm) * kDegree;
        const auto points = storedPoints();
        ASSERT_GT(points.size(), 20u);
        for (const auto& [x, y] : points) {
            const double latitude = (124 - y) / kDegree;
            const double longitude = (x - tracker.map.projection.greenwichX) / 1.6 / kDegree;
            const double lat0 = c.latitude / kDegree;
            const double lon0 = c.longitude / kDegree;
            const double angle = std::acos(std::sin(lat0) * std::sin(latitude) +
                                           std::cos(lat0) * std::cos(latitude) * std::cos(longitude - lon0)) *
                                 kDegree;
            // Half a pixel each way: 0.5 degree of latitude, 0.3125 of longitude.
            EXPECT_NEAR(angle, expected, 0.7) << c.latitude << "," << c.longitude << " at " << x << "," << y;
        }
        eraseFootprint(tracker);
        EXPECT_TRUE(differences(clean, screen()).empty());
        EXPECT_EQ(tracker.overlays.footprint.footprintCount, 0);
    }
}

TEST_F(FootprintTest, ACircleAcrossTheMapEdgeWrapsRound) {
    satelliteAt(0, -150, 7000);  // 175 degrees west of the station, by the map edge
    drawFootprint(tracker);
    int nearLeft = 0, nearRight = 0;
    for (const auto& [x, y] : storedPoints()) {
        ASSERT_GE(x, 32);
        ASSERT_LE(x, 608);
        nearLeft += x < 80;
        nearRight += x > 560;
    }
    EXPECT_GT(nearLeft, 10);
    EXPECT_GT(nearRight, 10);
}

// At the top and bottom of the circle both sides fall on one column: only
// one point is stored, so no pixel is toggled twice.
TEST_F(FootprintTest, WhereEastAndWestFallOnOneColumnOnlyOnePointIsStored) {
    // A circle of 3 degrees round 0 N 40 E (x 344): at the first bearing,
    // 2.15 degrees from north, east and west lie 0.18 pixels either side.
    prepareFootprint(tracker, 7000);
    orbit::SubSatellitePoint& point = tracker.subSatellite;
    point.subSatSinLat = 0;
    point.subSatCosLat = std::sqrt(1.00001);
    point.subSatLat = 0;
    point.subSatLon = 40 / kDegree;
    point.footprintCos = std::cos(3 / kDegree);
    point.footprintSin = std::sin(3 / kDegree);
    drawFootprint(tracker);
    const auto points = storedPoints();
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points[0], std::make_pair(344, 121));  // the top: one point
    EXPECT_EQ(points[1], std::make_pair(345, 121));  // the next bearing: east and west
    EXPECT_EQ(points[2], std::make_pair(343, 121));
    EXPECT_EQ(points.back(), std::make_pair(344, 127));  // the bottom: one point
}

TEST_F(FootprintTest, PointsNorthOf75AreLeftOut) {
    satelliteAt(82, 40, 8000);
    drawFootprint(tracker);
    const auto points = storedPoints();
    ASSERT_GT(points.size(), 20u);
    for (const auto& [x, y] : points) EXPECT_GE(y, 124 - 75) << x;
}

TEST_F(FootprintTest, NoCircleBeforeTheTrackingPhase) {
    satelliteAt(30, 50, 7000);
    tracker.search.trackingEntered = false;
    drawFootprint(tracker);
    EXPECT_TRUE(differences(clean, screen()).empty());
}

// About sqrt(a) points for a semi-major axis of a km; beyond about 248 000 km
// the step stops shrinking so the circle still fits its 499 points.
TEST_F(FootprintTest, TheStepFollowsTheSemiMajorAxisAndTheBufferNeverOverflows) {
    struct Case {
        double semiMajorAxisKm;
        double steps;  // circle points at this step, both sides together
    };
    const Case cases[] = {{7000, std::sqrt(7000.0)}, {42164, std::sqrt(42164.0)}, {248004, 498},
                          {249001, 498}, {400000, 498}, {1.0e7, 498}};
    for (const Case& c : cases) {
        prepareFootprint(tracker, c.semiMajorAxisKm);
        const FootprintPoints& footprint = tracker.overlays.footprint;
        EXPECT_NEAR(footprint.footprintStep, 2 * std::numbers::pi / c.steps, 1e-12) << c.semiMajorAxisKm;
        EXPECT_NEAR(footprint.footprintStart, footprint.footprintStep / 2, 1e-15);
        // A point on the equator with the circle's widest spread, drawn in full.
        placeSatellite(0, 25, 7000);
        orbit::subSatellitePoint(tracker);
        tracker.subSatellite.footprintCos = 0.5;
        tracker.subSatellite.footprintSin = std::sqrt(0.75);
        drawFootprint(tracker);
        EXPECT_LE(footprint.footprintCount, kFootprintCapacity - 1) << c.semiMajorAxisKm;
        EXPECT_GE(footprint.footprintCount, static_cast<int>(c.steps) - 4) << c.semiMajorAxisKm;
        eraseFootprint(tracker);
    }
    for (const double nonsense : {0.0, -5.0, std::nan("")}) {
        prepareFootprint(tracker, nonsense);
        drawFootprint(tracker);
        EXPECT_EQ(tracker.overlays.footprint.footprintCount, 0) << nonsense;
    }
}

// Track and circle crossing: the common pixels are toggled twice and show the
// map's colour; each overlay is still taken away on its own.
TEST_F(FootprintTest, TwoOverlaysCrossingShowTheMapWhereTheyMeetAndEraseIndependently) {
    satelliteAt(30, 50, 7000);
    drawFootprint(tracker);
    const auto [x, y] = storedPoints()[5];
    tracker.overlays.marker.satelliteOnMap = true;
    tracker.overlays.points.pointCount = kGroundTrackStart;
    plotPoint(tracker, x, y);
    EXPECT_EQ(pixel(x, y), clean[static_cast<std::size_t>((y + 1) * 640 + x + 1)]);
    EXPECT_EQ(pixel(x + 1, y), clean[static_cast<std::size_t>((y + 1) * 640 + x + 2)]);

    eraseFootprint(tracker);
    const auto trackOnly = differences(clean, screen());
    ASSERT_EQ(trackOnly.size(), 2u);
    EXPECT_EQ(trackOnly[0].x, x);
    EXPECT_EQ(trackOnly[0].y, y);
    togglePoints(tracker, kGroundTrackStart + 1, tracker.overlays.points.trackEnd);
    EXPECT_TRUE(differences(clean, screen()).empty());
}

}  // namespace
}  // namespace kiertola::map::testing
