#pragma once
// The map point file KARPISTE.DTA from a land mask. The world map is 577
// pixel columns by 153 rows: column x shows east longitude (x - 320) / 1.6
// degrees (x = 32 and x = 608 are both the date line, 320 is Greenwich), row r
// shows latitude 100 - r degrees (row 24 is 76 N, row 176 is 76 S), which is
// where the station's projection draws a point: x = 320 + 1.6 x longitude and
// row = 100 - latitude, each rounded to the nearest pixel. A pixel is land
// when the centre of the area drawn on it is land, so the mask is sampled at
// the pixel centres themselves (a grid whose nodes are the pixels). Each
// horizontal run of land pixels becomes one record.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiertola::datatool {

inline constexpr int kMapFirstColumn = 32;
inline constexpr int kMapLastColumn = 608;
inline constexpr int kMapFirstRow = 24;
inline constexpr int kMapLastRow = 176;
inline constexpr int kMapColumns = kMapLastColumn - kMapFirstColumn + 1;
inline constexpr int kMapRows = kMapLastRow - kMapFirstRow + 1;
inline constexpr double kGreenwichColumn = 320.0;
inline constexpr double kPixelsPerDegreeOfLongitude = 1.6;
inline constexpr double kEquatorRow = 100.0;

// Degrees east of the pixel column's centre, degrees north of the row's.
constexpr double longitudeOfColumn(int x) { return (x - kGreenwichColumn) / kPixelsPerDegreeOfLongitude; }
constexpr double latitudeOfRow(int row) { return kEquatorRow - row; }

// Land or sea for every pixel, the top row first, each row from x = 32.
class LandMask {
public:
    LandMask() : land_(static_cast<std::size_t>(kMapColumns * kMapRows), false) {}
    bool isLand(int row, int x) const { return land_[indexOf(row, x)]; }
    void setLand(int row, int x, bool land) { land_[indexOf(row, x)] = land; }

private:
    static std::size_t indexOf(int row, int x) {
        return static_cast<std::size_t>((row - kMapFirstRow) * kMapColumns + (x - kMapFirstColumn));
    }
    std::vector<bool> land_;
};

struct MapSpan {
    int row = 0;
    int xStart = 0;  // first land pixel
    int xEnd = 0;    // last land pixel
};

// The station holds at most 1599 runs while it draws the map; shifting the
// map to the station's longitude splits at most one run a row in two.
inline constexpr std::size_t kMostMapSpans = 1599;
inline constexpr std::size_t kMostMapRecords = kMostMapSpans - kMapRows;

// The runs of land, row by row from the top, each from west to east.
std::vector<MapSpan> landRuns(const LandMask& mask);

// The map point file: one 8-byte record per run, its unused first word 0.
std::vector<std::uint8_t> mapPointFile(const std::vector<MapSpan>& runs);

}  // namespace kiertola::datatool
