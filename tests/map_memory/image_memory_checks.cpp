// The saved screen images come from free memory. Here chosen allocations fail
// on purpose, to see what the operator is left with.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "map/map_fixture.h"

namespace {

// Allocations of exactly this many bytes fail, this many times.
thread_local std::size_t failingSize = 0;
thread_local int failuresLeft = 0;

void* allocate(std::size_t size) {
    if (failuresLeft > 0 && size == failingSize) {
        --failuresLeft;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace kiertola::map::testing {
namespace {

class NoMemoryFor {
public:
    NoMemoryFor(std::size_t bytes, int times) {
        failingSize = bytes;
        failuresLeft = times;
    }
    ~NoMemoryFor() { failuresLeft = 0; }
    NoMemoryFor(const NoMemoryFor&) = delete;
    NoMemoryFor& operator=(const NoMemoryFor&) = delete;
};

constexpr std::size_t kCleanMapBytes = 621 * 157;  // (0,48)-(620,204), a byte per pixel
// The first pass-line strip, a byte per pixel; the second is as large, and
// is taken after it.
constexpr std::size_t kPassLine1Bytes = [] {
    const SavedImageArea& strip = kSavedImages[1];
    return static_cast<std::size_t>((strip.x2 - strip.x1 + 1) * (strip.y2 - strip.y1 + 1));
}();
constexpr std::size_t kDiscSquareBytes = 13 * 13;

const std::vector<LandRun> kRuns = {{40, 200, 260}, {60, 100, 500}, {110, 300, 420}};

using ImageMemory = MapFixture;

// Without the clean map the map is drawn again from its runs each time it is
// restored, and looks the same.
TEST_F(ImageMemory, WithoutTheCleanMapRestoringDrawsTheMapAgain) {
    {
        NoMemoryFor cleanMap(kCleanMapBytes, 1);
        buildMapAt(60, 25, kRuns);
    }
    EXPECT_TRUE(tracker.map.mapShown);
    EXPECT_TRUE(tracker.map.cleanMap.pixels.empty());
    EXPECT_FALSE(tracker.map.spansForRedraw.empty());
    EXPECT_FALSE(tracker.map.speedLineImage.pixels.empty());

    frontends::headless::HeadlessHost otherHost(frontends::headless::HeadlessOptions{});
    platform::Pc otherPc(otherHost, directory.path());
    otherHost.attach(otherPc);
    otherPc.video.setDirectVideo(false);
    Tracker normal(otherPc, {});
    normal.config = tracker.config;
    normal.station = tracker.station;
    computeProjection(normal);
    buildMap(normal);
    restoreMap(normal);
    EXPECT_TRUE(normal.map.spansForRedraw.empty());

    // Overlays of every kind, then the restore.
    tracker.search.trackingEntered = true;
    tracker.overlays.marker.satelliteOnMap = true;
    tracker.overlays.points.pointCount = kGroundTrackStart;
    plotPoint(tracker, 300, 100);
    drawElevationMarker(tracker, ElevationMarker::Antenna, 20);
    tracker.overlays.points.lineAzimuth = 100;
    drawDirectionLine(tracker);
    drawStationMarker(tracker);
    restoreMap(tracker);
    EXPECT_EQ(pc.video.framebuffer(), otherPc.video.framebuffer());
}

TEST_F(ImageMemory, AStripWithoutMemoryIsSimplyNotPutBack) {
    {
        NoMemoryFor strip(kPassLine1Bytes, 1);
        buildMapAt(60, 25, kRuns);
    }
    EXPECT_TRUE(tracker.map.passLine1Image.pixels.empty());
    EXPECT_FALSE(tracker.map.passLine2Image.pixels.empty());
    EXPECT_FALSE(tracker.map.cleanMap.pixels.empty());
    pc.video.gotoXY(5, 9);   // the first satellite's pass line
    pc.video.write("x");
    pc.video.gotoXY(5, 10);  // the second's
    pc.video.write("x");
    const std::vector<std::uint8_t> before = screen();
    restorePassLine1Strip(tracker);
    EXPECT_EQ(screen(), before);
    restorePassLine2Strip(tracker);  // the other strips still work
    EXPECT_NE(screen(), before);
}

// Without memory for the square under it the disc is left undrawn; it comes
// at the next update that has the memory.
TEST_F(ImageMemory, WithoutMemoryForTheSquareUnderItTheDiscIsNotDrawn) {
    buildMapAt(60, 25, kRuns);
    restoreMap(tracker);
    const std::vector<std::uint8_t> clean = screen();
    tracker.search.trackingEntered = true;
    placeSatellite(30, 50);
    {
        NoMemoryFor square(kDiscSquareBytes, 1);
        drawSatelliteMarker(tracker, 1);
    }
    EXPECT_FALSE(tracker.overlays.marker.markerDrawn);
    EXPECT_TRUE(tracker.overlays.marker.satelliteOnMap);
    EXPECT_EQ(screen(), clean);

    drawSatelliteMarker(tracker, 1);
    EXPECT_TRUE(tracker.overlays.marker.markerDrawn);
    EXPECT_EQ(pixel(tracker.overlays.marker.markerX, tracker.overlays.marker.markerY), 15);

    // Drawn, then the next square fails: the old disc is taken away all the same.
    placeSatellite(-10, 100);
    {
        NoMemoryFor square(kDiscSquareBytes, 1);
        drawSatelliteMarker(tracker, 1);
    }
    EXPECT_FALSE(tracker.overlays.marker.markerDrawn);
    EXPECT_EQ(screen(), clean);
    removeSatelliteOverlays(tracker);
    EXPECT_EQ(screen(), clean);
}

}  // namespace
}  // namespace kiertola::map::testing
