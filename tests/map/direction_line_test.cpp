#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "map/map_fixture.h"

namespace kiertola::map::testing {
namespace {

class DirectionLineTest : public MapFixture {
protected:
    void build(double latitudeDeg, double longitudeDeg) {
        buildMapAt(latitudeDeg, longitudeDeg, {{40, 200, 260}, {60, 100, 500}});
        restoreMap(tracker);
        clean = screen();
        // The satellite disc far away, off the line's way.
        tracker.overlays.marker.markerX = -1000;
        tracker.overlays.marker.markerY = -1000;
    }
    void drawAt(double azimuthDeg) {
        tracker.overlays.points.lineAzimuth = azimuthDeg;
        drawDirectionLine(tracker);
    }
    std::vector<std::pair<int, int>> linePoints() const {
        const OverlayPoints& points = tracker.overlays.points;
        std::vector<std::pair<int, int>> found;
        for (int i = kDirectionLineStart + 1; i <= points.lineEnd; ++i)
            found.emplace_back(points.x[static_cast<std::size_t>(i)], points.y[static_cast<std::size_t>(i)]);
        return found;
    }
    std::vector<std::uint8_t> clean;
};

// Unit vector of a point at latitude and longitude (radians).
struct Vector {
    double x, y, z;
};
Vector unitOf(double latitude, double longitude) {
    return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude), std::sin(latitude)};
}
double dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Every point of the line, read back from its pixel, lies on the great circle
// through the station along the azimuth: its distance from that circle's
// plane is within a pixel, and it lies on the side the azimuth points to.
TEST_F(DirectionLineTest, PointsLieOnTheGreatCircleAlongTheAzimuth) {
    struct Case {
        double latitude, longitude, azimuth;
    };
    const Case cases[] = {{60, 25, 90}, {60, 25, 45}, {60, 25, 200}, {0, 0, 90},
                          {-33.9, 18.4, 135}, {40, -100, 300}, {20, 170, 60}};
    for (const Case& c : cases) {
        build(c.latitude, c.longitude);
        drawAt(c.azimuth);
        const double lat0 = c.latitude / kDegree;
        const double lon0 = c.longitude / kDegree;
        const double azimuth = c.azimuth / kDegree;
        // The direction at the station: north and east unit vectors.
        const Vector station = unitOf(lat0, lon0);
        const Vector north{-std::sin(lat0) * std::cos(lon0), -std::sin(lat0) * std::sin(lon0), std::cos(lat0)};
        const Vector east{-std::sin(lon0), std::cos(lon0), 0};
        const Vector heading{north.x * std::cos(azimuth) + east.x * std::sin(azimuth),
                             north.y * std::cos(azimuth) + east.y * std::sin(azimuth),
                             north.z * std::cos(azimuth) + east.z * std::sin(azimuth)};
        const Vector normal{station.y * heading.z - station.z * heading.y, station.z * heading.x - station.x * heading.z,
                            station.x * heading.y - station.y * heading.x};
        const auto points = linePoints();
        ASSERT_GE(points.size(), 50u) << c.latitude << "," << c.longitude << " az " << c.azimuth;
        for (const auto& [x, y] : points) {
            const double latitude = (124 - y) / kDegree;
            const double longitude = (x - tracker.map.projection.greenwichX) / 1.6 / kDegree;
            const Vector p = unitOf(latitude, longitude);
            const double offPlaneDeg = std::asin(std::abs(dot(p, normal))) * kDegree;
            EXPECT_LT(offPlaneDeg, 0.8) << c.azimuth << " at " << x << "," << y;
            EXPECT_GE(dot(p, heading), -0.02) << c.azimuth << " at " << x << "," << y;  // ahead, up to 150 degrees of arc
            EXPECT_LE(std::abs(latitude * kDegree), 75.5);
        }
        eraseDirectionLine(tracker);
        EXPECT_TRUE(differences(clean, screen()).empty());
        EXPECT_EQ(tracker.overlays.points.lineEnd, 0);
    }
}

TEST_F(DirectionLineTest, OnePointPerTwoDegreesFrom6To150DegreesOfArc) {
    build(0, 0);
    drawAt(90);  // along the equator, eastwards
    const auto points = linePoints();
    ASSERT_EQ(points.size(), 73u);
    EXPECT_EQ(tracker.overlays.points.lineEnd, 123);
    EXPECT_EQ(points.front(), std::make_pair(330, 124));  // 0.105 rad: 9.6 pixels
    EXPECT_EQ(points.back(), std::make_pair(561, 124));   // 2.625 rad: 240.6 pixels
    // One pixel wide: 73 pixels of the equator toggled back to sea colour.
    EXPECT_EQ(differences(clean, screen()).size(), 73u);
}

// Azimuth 180 counts as east of the station's meridian; straight south the
// line runs down the meridian itself until 75 S.
TEST_F(DirectionLineTest, Azimuth180RunsDownTheStationMeridian) {
    build(60, 25);
    drawAt(180);
    const auto points = linePoints();
    ASSERT_GT(points.size(), 50u);
    for (const auto& [x, y] : points) {
        EXPECT_GE(x, 320);
        EXPECT_LE(x, 321);
    }
    EXPECT_EQ(points.front().second, 124 - 54);  // 6 degrees south of 60 N
    EXPECT_EQ(points.back().second, 198);  // 2.345 rad of arc: 74.4 S; the next point is beyond 75 S
}

// Straight north from 60 N: up the station's meridian to 75 N, nothing beyond
// it, and on over the pole down the meridian on the far side of the Earth
// (the map edge, 180 degrees from the station), to 30 S.
TEST_F(DirectionLineTest, Azimuth0GoesOverThePoleAndDownTheFarSide) {
    build(60, 25);
    drawAt(0);
    const auto points = linePoints();
    int nearSide = 0, farSide = 0;
    for (const auto& [x, y] : points) {
        EXPECT_GE(y, 49) << x;  // nothing north of 75 degrees
        if (x == 320) {
            ++nearSide;
            EXPECT_LE(y, 124 - 65) << "on the station's meridian only north of the station";
        } else {
            EXPECT_TRUE(x == 32 || x == 608) << x << "," << y;
            ++farSide;
        }
    }
    EXPECT_EQ(nearSide, 5);  // 66 to 74 N, every 2 degrees
    EXPECT_GT(farSide, 40);
    EXPECT_EQ(points.back().second, 124 + 30);
}

TEST_F(DirectionLineTest, PointsWithin10PixelsOfTheSatelliteDiscAreLeftOut) {
    build(0, 0);
    tracker.overlays.marker.markerX = 400;
    tracker.overlays.marker.markerY = 124;
    drawAt(90);
    const auto points = linePoints();
    for (const auto& [x, y] : points) EXPECT_GT((x - 400) * (x - 400) + (y - 124) * (y - 124), 100) << x;
    EXPECT_EQ(points.size(), 73u - 7u);  // x 392, 393.. : 7 points at most 10 pixels away
}

// The styles of the start modes "" and "k", "s" and "e".
TEST_F(DirectionLineTest, TheStyleDecidesWhenTheLineIsDrawn) {
    struct Case {
        const char* startMode;
        DirectionLineStyle style;
        bool drawnAtFirst;
        bool redrawnForTheSameAzimuth;
    };
    const Case cases[] = {{"", DirectionLineStyle::FollowsAzimuth, true, false},
                          {"k", DirectionLineStyle::FollowsAzimuth, true, false},
                          {"s", DirectionLineStyle::RedrawnEveryCheck, true, true},
                          {"e", DirectionLineStyle::None, false, false}};
    for (const Case& c : cases) {
        build(0, 0);
        setDirectionLineStyle(tracker, c.style);
        tracker.overlays.points.lineEnd = 0;
        tracker.overlays.points.lineAzimuth.reset();
        updateDirectionLine(tracker, 90);
        EXPECT_EQ(tracker.overlays.points.lineEnd > 0, c.drawnAtFirst) << c.startMode;
        EXPECT_EQ(tracker.overlays.points.lineAzimuth, 90);
        const std::vector<std::uint8_t> first = screen();
        // The disc moves onto the line: a redrawn line now has a gap there.
        tracker.overlays.marker.markerX = 400;
        tracker.overlays.marker.markerY = 124;
        updateDirectionLine(tracker, 90);
        EXPECT_EQ(screen() != first, c.redrawnForTheSameAzimuth) << c.startMode;
        // A new azimuth replaces the old line (with "e" nothing is ever drawn).
        updateDirectionLine(tracker, 270);
        for (const Difference& d : differences(clean, screen())) EXPECT_LT(d.x, 320) << c.startMode;
        EXPECT_EQ(differences(clean, screen()).empty(), !c.drawnAtFirst) << c.startMode;
    }
}

}  // namespace
}  // namespace kiertola::map::testing
