#pragma once
// The command line of `kiertola-data passes`: the pass tables (*.LOC) of the
// station's satellites, or with --list the coming passes as one line each.

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "orbit/orbit_model_state.h"

namespace kiertola::datatool {

// Which orbit model gives the positions: the tracker's choice (--orbit),
// the station's own model or SGP4/SDP4 where RADAT.TLE has the lines.
using orbit::OrbitModel;

inline constexpr int kDefaultTableDays = 10;
inline constexpr int kDefaultListDays = 1;
inline constexpr int kMostDays = 366;
inline constexpr int kMinutesPerDay = 1440;
// The viewer shows a page from row 2 to row 25 at most, and a page of one
// line would not move with PgDn.
inline constexpr int kFewestPageLines = 4;  // a page of one table line: the viewer takes no fewer
inline constexpr int kMostPageLines = 23;
inline constexpr double kLowestMinElevationDeg = -10;
inline constexpr double kHighestMinElevationDeg = 90;  // not included

struct PassOptions {
    std::filesystem::path directory = ".";  // --dir: the data directory, read and written
    std::optional<int> station;             // --station N, 1 to 6; none: the station the tracker takes without asking
    std::optional<int> days;                // --days; none: kDefaultTableDays, or kDefaultListDays with --list
    std::optional<std::chrono::sys_days> from;  // --from YYYY-MM-DD (UTC); none: today, or now with --list
    int stepMinutes = 1;                        // --step: minutes from one table line to the next
    double minElevationDeg = 0;                 // --min-elevation: the satellite counts as up from here
    OrbitModel orbit = OrbitModel::Station;     // --orbit kepler|sgp4
    std::optional<int> pageLines;               // --page-lines: LOCSATS.DTA is written too
    bool force = false;                         // --force: tables not made by kiertola-data are replaced too
    bool list = false;                          // --list: the coming passes instead of tables
    bool json = false;                          // --json: the list as JSON lines
    std::vector<std::string> satellites;        // NAME...: UTF-8; none: every satellite of RADAT.SAT

    int daysOrDefault() const { return days.value_or(list ? kDefaultListDays : kDefaultTableDays); }
};

// The arguments after "passes". Throws CommandLineError (command_line.h).
PassOptions parsePassOptions(std::span<const std::string> arguments);

}  // namespace kiertola::datatool
