#pragma once
// A pass table (*.LOC) as the station's table viewer reads it: a title line
// (satellite, station, element epoch, model, and that kiertola-data made
// it), the column header with " UTC" in characters 2 to 4, and for each day
// a date line ("--" and "*" with the day and month right-aligned in two
// characters each, "* 7.12.2026") followed by a line for every sample at
// which the satellite is up: UTC hhmm, azimuth, elevation, range and the
// point below it. Code page 437, lines ended by CR LF, as DOS wrote them.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/station.h"
#include "kiertola-data/pass_options.h"
#include "kiertola-data/pass_positions.h"
#include "kiertola-data/pass_scan.h"

namespace kiertola::datatool {

struct TableTitle {
    std::string satellite;  // CP437, as the tracker lists it
    data::StoredStation station;
    ElementEpoch epoch;
    OrbitModel model = OrbitModel::Station;
};

std::string titleLine(const TableTitle& title);
// The whole table; `up` are the samples at which the satellite is up, in
// time order, all within the days.
std::string passTableText(const TableTitle& title, std::chrono::sys_days firstDay, int days,
                          std::span<const Sample> up);

// Whether a table's first line says that kiertola-data made it, so that it
// may be replaced.
bool madeByKiertolaData(std::span<const std::uint8_t> table);

// The table of a satellite (CP437): its name made a plain file name as the
// next-satellite file's is (data::fileNameFor) and ".LOC": "XY-10/11" gives
// "XY-10_11.LOC".
std::string tableFileName(std::string_view satellite);

}  // namespace kiertola::datatool
