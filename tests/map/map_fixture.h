#pragma once
// A tracker on a headless PC with a small map file of its own, for drawing
// the world map and its overlays and looking at the pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "frontends/headless/headless_host.h"
#include "map/overlays.h"
#include "map/world_map.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "support/fixtures.h"
#include "tracker/tracker.h"

namespace kiertola::map::testing {

inline constexpr int kLand = 2;  // the land colour of these tests
inline constexpr int kSea = 1;
inline constexpr double kDegree = 57.295779;  // degrees per radian

// One land run as the map file stores it (map centred on Greenwich).
struct LandRun {
    int row;
    int xStart;
    int xEnd;
};

inline std::vector<std::uint8_t> mapFileOf(const std::vector<LandRun>& runs) {
    std::vector<kiertola::testing::RecordBuilder> records;
    for (const LandRun& run : runs) {
        kiertola::testing::RecordBuilder record(8);
        record.int16(0, 0x5A5A).int16(2, run.row).int16(4, run.xStart).int16(6, run.xEnd);
        records.push_back(record);
    }
    return kiertola::testing::concatenate(records);
}

class MapFixture : public ::testing::Test {
protected:
    MapFixture() : host(frontends::headless::HeadlessOptions{}), pc(host, directory.path()), tracker(pc, {}) {
        host.attach(pc);
        tracker.config.mapColour = kLand;
        pc.video.setDirectVideo(false);
        tracker.titleLine.versionText = "08.03.94";
    }

    void writeMap(const std::vector<LandRun>& runs) const { directory.write("KARPISTE.DTA", mapFileOf(runs)); }

    void placeStation(double latitudeDeg, double longitudeDeg) {
        data::Station& station = tracker.station;
        station.latitudeRad = latitudeDeg / kDegree;
        station.longitudeRad = longitudeDeg / kDegree;
        station.longitudeDeg = longitudeDeg;
        station.sinLat = std::sin(station.latitudeRad);
        station.cosLat = std::cos(station.latitudeRad);
        station.sinLon = std::sin(station.longitudeRad);
        station.cosLon = std::cos(station.longitudeRad);
        computeProjection(tracker);
    }

    // The map of `runs` built for a station at the given place.
    void buildMapAt(double latitudeDeg, double longitudeDeg, const std::vector<LandRun>& runs = {}) {
        writeMap(runs);
        placeStation(latitudeDeg, longitudeDeg);
        buildMap(tracker);
    }

    // The satellite's Earth-fixed position above the given point; the
    // sub-satellite point is computed from it when the marker is drawn.
    void placeSatellite(double latitudeDeg, double longitudeDeg, double radiusKm = 7000) {
        tracker.elements.semiMajorAxis = radiusKm;
        tracker.orbit.radiusRatio = 1;
        const double latitude = latitudeDeg / kDegree;
        const double longitude = longitudeDeg / kDegree;
        tracker.orbit.earthFixed = {radiusKm * std::cos(latitude) * std::cos(longitude),
                                    radiusKm * std::cos(latitude) * std::sin(longitude),
                                    radiusKm * std::sin(latitude)};
    }

    int pixel(int x, int y) const { return pc.video.getPixel(x, y); }  // viewport coordinates
    std::vector<std::uint8_t> screen() const { return pc.video.framebuffer(); }

    // Viewport pixels where two screens differ.
    struct Difference {
        int x, y, before, after;
    };
    std::vector<Difference> differences(const std::vector<std::uint8_t>& before,
                                        const std::vector<std::uint8_t>& after) const {
        std::vector<Difference> found;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i] == after[i]) continue;
            const int x = static_cast<int>(i % platform::kGraphicsWidth) - pc.video.viewportLeft();
            const int y = static_cast<int>(i / platform::kGraphicsWidth) - pc.video.viewportTop();
            found.push_back({x, y, before[i], after[i]});
        }
        return found;
    }

    kiertola::testing::TempDirectory directory;
    frontends::headless::HeadlessHost host;
    platform::Pc pc;
    Tracker tracker;
};

}  // namespace kiertola::map::testing
