/*
 * Runs the passes command inside the test process on a temporary data directory and checks its
 * exit code, its two output streams and the files it leaves. A fixture writes the element and
 * station files; a test may change or add files, calls run or runAt, and reads the .LOC tables
 * back as lines or raw bytes. Expectations are literal texts, the table viewer's own scanner,
 * another run with other options, or SGP4 stepped directly for a satellite that decays. Runs share
 * state through the directory, so a table to be compared must be read before the next run
 * overwrites it. A refusal gives exit code 2; a note goes to the error stream and leaves the code
 * at 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <tuple>
#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/record_file.h"
#include "data/tle_reader.h"
#include "kiertola-data/command_line.h"
#include "kiertola-data/commands.h"
#include "kiertola-data/pass_command.h"
#include "kiertola-data/pass_table.h"
#include "orbit/sgp4.h"
#include "platform/files.h"
#include "support/amateur_satellites.h"
#include "support/config_fixture.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "tables/table_file.h"
#include "tables/table_list.h"

namespace kiertola::datatool {
namespace {

using namespace std::chrono_literals;
using testing::StoredElements;
using testing::TempDirectory;

// One run's exit code and its two streams, kept apart because several tests require an empty err
// as proof that no note was written, and an empty out as proof that a refused run printed no
// result.
struct Outcome {
    int code = 0;
    std::string out;
    std::string err;
};

// A station's data directory: the demo's satellites in RADAT.SAT (the ten
// real sets of November 2026 and HEO-DEMO) and SIJAINTI.DTA with Helsinki,
// Oulu, an empty record and Santiago de Chile.
class PassStationData {
public:
    // Neither RADAT.TLE nor ASETUS.DTA is written here: tests that need two-line elements or a
    // clock offset add them. The third station is empty on purpose, so that --station 3 can be
    // refused while station 4 behind it still works.
    PassStationData() {
        testing::writeElementFile(dir, testing::demoSatellites());
        testing::writeStationFile(dir, {{"Helsinki", 60.17, 24.94, 20},
                                        {"Oulu", 65.01, 25.47, 15},
                                        {"", 0, 0, 0},
                                        {"Santiago", -33.45, -70.67, 570}});
    }

    // Goes through the full command line, so the command word, the error prefix and the exit code
    // are exercised too. The machine's real clock applies here, which is why tests that expect
    // certain days pass --from. The arguments are taken by value because the common ones are put
    // in front of them.
    Outcome run(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"passes", "--dir", dir.path().string()});
        std::ostringstream out, err;
        const int code = runKiertolaData(arguments, out, err);
        return {code, out.str(), err.str()};
    }

    // The command with the machine's clock reading given.
    Outcome runAt(const PcClock& clock, std::vector<std::string> arguments) const {
        // The word "passes" is left out, because parsePassOptions takes what follows the command
        // word. With the clock as a parameter, results that depend on today's date or the current
        // time can be tested.
        arguments.insert(arguments.begin(), {"--dir", dir.path().string()});
        std::ostringstream out, err;
        const int code = makePasses(parsePassOptions(arguments), clock, out, err);
        return {code, out.str(), err.str()};
    }

    // Splits a table file at LF and takes the CR off, so tests compare bare text. Index 0 is the
    // title, 1 the column header and 2 the first date line, if the table has a day.
    std::vector<std::string> lines(std::string_view table) const {
        std::vector<std::string> lines;
        std::istringstream text(dir.readText(table));
        for (std::string line; std::getline(text, line);) {
            // EXPECT, not ASSERT: a fatal assertion returns without a value and so compiles only
            // in functions that return void. A line without its CR is therefore reported and still
            // kept in the result.
            EXPECT_TRUE(!line.empty() && line.back() == '\r') << "a line without CR LF: " << line;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // Names of files and directories directly in the data directory. Comparing the set before and
    // after a run shows whether it created or removed an entry; a change of contents has to be
    // checked by reading the file.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The file unchanged, CR LF included, in the form that scanTable and madeByKiertolaData take.
    std::vector<std::uint8_t> bytes(std::string_view name) const {
        const std::string text = dir.readText(name);
        return {text.begin(), text.end()};
    }

    // Public, so that a test can damage, replace or add files between making the station and
    // running the command.
    TempDirectory dir;
};

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// " 0044   239.3   3.2     2687    44.7    -2.5": a line of the satellite up.
bool isSampleLine(const std::string& line) { return line.size() == 44 && std::isdigit(line[1]); }

// ---- the command line ----

TEST(PassOptions, EveryOptionInBothForms) {
    // Values are given both as "--days 4" and as "--station=3", with satellite names after the
    // options. A lone -- ends the options, so --odd is read as the third satellite name and not
    // refused as an unknown option.
    const PassOptions options = parsePassOptions(std::vector<std::string>{
        "--dir", "data", "--station=3", "--days", "4", "--from=2026-12-05", "--step", "5", "--min-elevation=-2.5",
        "--orbit", "sgp4", "--page-lines", "20", "--force", "SO-50", "XY-10/11", "--", "--odd"});
    EXPECT_EQ(options.directory, "data");
    EXPECT_EQ(options.station, 3);
    EXPECT_EQ(options.daysOrDefault(), 4);
    EXPECT_EQ(options.from, std::chrono::sys_days(2026y / 12 / 5));
    EXPECT_EQ(options.stepMinutes, 5);
    EXPECT_EQ(options.minElevationDeg, -2.5);
    EXPECT_EQ(options.orbit, OrbitModel::Sgp4);
    EXPECT_EQ(options.pageLines, 20);
    EXPECT_TRUE(options.force);
    EXPECT_FALSE(options.list);
    // The names keep the order given and their slash; a slash is replaced only when the table's
    // file name is made.
    EXPECT_EQ(options.satellites, (std::vector<std::string>{"SO-50", "XY-10/11", "--odd"}));

    // The station stays unset when it is not given, unlike the other values, which have a default.
    // The number of days goes through daysOrDefault, because its default depends on whether tables
    // or a list is wanted.
    const PassOptions defaults = parsePassOptions(std::vector<std::string>{});
    EXPECT_EQ(defaults.directory, ".");
    EXPECT_FALSE(defaults.station);
    EXPECT_EQ(defaults.daysOrDefault(), kDefaultTableDays);
    EXPECT_EQ(defaults.stepMinutes, 1);
    EXPECT_EQ(defaults.minElevationDeg, 0);
    EXPECT_EQ(defaults.orbit, OrbitModel::Station);
    // --json alone switches the list on as well, and with it the shorter default window: the list
    // covers one day, as the JUGNU test shows, where the tables cover ten.
    const PassOptions json = parsePassOptions(std::vector<std::string>{"--json"});
    EXPECT_TRUE(json.list && json.json);
    EXPECT_EQ(json.daysOrDefault(), kDefaultListDays);
    EXPECT_EQ(parseCommandLine(std::vector<std::string>{"passes", "--list", "AO-7"}).command, Command::Passes);
    // Help wins over a mistake on the same command line: "--days x" would otherwise be refused.
    EXPECT_EQ(parseCommandLine(std::vector<std::string>{"passes", "--days", "x", "--help"}).command, Command::Help);
}

TEST(PassOptions, MistakesAreRefusedWithExitCode2) {
    // The ranges are tried one step outside their ends, such as 0 and 7 for stations 1 to 6. The
    // upper end of --min-elevation is itself excluded, so 90 is refused. 30 February has the right
    // form but is no date, and "nan" needs its own case because comparisons with a NaN are false,
    // so a plain test for too low or too high would let it through. Each text is the beginning of
    // a message, not necessarily the whole.
    const std::vector<std::pair<std::vector<std::string>, std::string>> mistakes = {
        {{"--station", "0"}, "--station needs a whole number from 1 to 6"},
        {{"--station", "7"}, "--station needs a whole number from 1 to 6"},
        {{"--station", "1.5"}, "--station needs a whole number from 1 to 6, not \"1.5\""},
        {{"--days", "0"}, "--days needs a whole number from 1 to 366"},
        {{"--days", "367"}, "--days needs a whole number from 1 to 366"},
        {{"--step", "0"}, "--step needs a whole number from 1 to 1440"},
        {{"--step", "1441"}, "--step needs a whole number from 1 to 1440"},
        {{"--from", "2026-02-30"}, "--from needs a date YYYY-MM-DD"},
        {{"--from", "12.11.2026"}, "--from needs a date YYYY-MM-DD"},
        {{"--from", "1988-12-31"}, "--from needs a date YYYY-MM-DD from 1989 to 2099"},
        {{"--from", "2026-1-12"}, "--from needs a date YYYY-MM-DD"},
        {{"--min-elevation", "90"}, "--min-elevation needs degrees from -10 up to 90"},
        {{"--min-elevation", "-11"}, "--min-elevation needs degrees from -10 up to 90"},
        {{"--min-elevation", "nan"}, "--min-elevation needs degrees"},
        {{"--orbit", "sgp8"}, "--orbit is kepler or sgp4"},
        {{"--page-lines", "3"}, "--page-lines needs a whole number from 4 to 23"},
        {{"--page-lines", "24"}, "--page-lines needs a whole number from 4 to 23"},
        {{"--days"}, "--days needs a value"},
        {{"--days", "2", "--days", "3"}, "--days is given twice"},
        {{"--force=yes"}, "--force takes no value"},
        {{"--output", "x"}, "unknown option --output"},
        {{"--list", "--page-lines", "20"}, "--list writes no file"},
        {{"--json", "--force"}, "--list writes no file"},
    };
    for (const auto& [arguments, message] : mistakes) {
        std::vector<std::string> line = {"passes"};
        line.insert(line.end(), arguments.begin(), arguments.end());
        std::ostringstream out, err;
        // No --dir is given, so the directory would be the current one. The mistake has to be
        // reported before data files are looked for, or the message would be about a missing file
        // instead.
        EXPECT_EQ(runKiertolaData(line, out, err), 2) << message;
        EXPECT_TRUE(contains(err.str(), "kiertola-data: passes: " + message)) << err.str();
        EXPECT_TRUE(contains(err.str(), "kiertola-data passes [--dir DIR]")) << "the usage follows";
    }
}

// ---- the tables ----

TEST(PassTables, TheViewerFindsEveryDayAndTheHeader) {
    PassStationData station;
    // Across a month and a year, with days of one digit.
    const Outcome run = station.run({"--from", "2026-12-28", "--days", "7", "SO-50"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(
        run.out.starts_with((station.dir.path() / "SO-50.LOC").string() + ": 28.12.2026 to 3.1.2027 from Helsinki, "))
        << run.out;
    const std::vector<std::uint8_t> bytes = station.bytes("SO-50.LOC");
    const std::vector<std::string> lines = station.lines("SO-50.LOC");
    // Title, header and seven date lines make nine, so a tenth line means that at least one
    // position was written.
    ASSERT_GT(lines.size(), 9u);
    // The epoch is written as in a two-line element set: two digits of the year, then the day of
    // the year with its fraction. 26315.81862307 is day 315 of 2026, 0.81862307 of a day after 0h,
    // or about 19:38:49 UTC.
    EXPECT_EQ(lines[0], " SO-50  Helsinki 60.17 N 24.94 E  epoch 26315.81862307 kepler  kiertola-data");
    EXPECT_EQ(lines[1], " UTC    Az    El   Range km   Lat     Lon");
    // The viewer must recognise the second line as the column header and must not take the title
    // for it.
    EXPECT_TRUE(tables::isHeaderLine(lines[1]));
    EXPECT_FALSE(tables::isHeaderLine(lines[0]));

    const std::vector<std::pair<std::chrono::year_month_day, std::string>> days = {
        {2026y / 12 / 28, "------------------------ *28.12.2026 ------------------------"},
        {2026y / 12 / 31, "------------------------ *31.12.2026 ------------------------"},
        {2027y / 1 / 1, "------------------------ * 1. 1.2027 ------------------------"},
        {2027y / 1 / 3, "------------------------ * 3. 1.2027 ------------------------"},
    };
    for (const auto& [day, text] : days) {
        // The scanner looks for a day and a month without a year, so a table across New Year has
        // to work by those two alone. The casts go through unsigned because chrono's day and month
        // convert to nothing else, and explicitly.
        const auto scan = tables::scanTable(bytes, static_cast<int>(static_cast<unsigned>(day.day())),
                                            static_cast<int>(static_cast<unsigned>(day.month())));
        ASSERT_TRUE(scan.todayLine) << text;
        // todayLine counts from 1, the vector from 0, hence the subtraction.
        EXPECT_EQ(lines[static_cast<std::size_t>(*scan.todayLine - 1)], text);
        EXPECT_EQ(scan.headerLine, lines[1]);
    }
    // The days just outside the window must not be found, so that the viewer can tell a day
    // without a page from a day without a pass.
    EXPECT_FALSE(tables::scanTable(bytes, 4, 1).todayLine) << "no day beyond the seven";
    EXPECT_FALSE(tables::scanTable(bytes, 27, 12).todayLine) << "no day before them";
    // One date line for each of the seven days, whether or not the satellite rises on it.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("---"); }), 7);
}

// Every line of a pass lies on the step grid of its day, in time order, in
// the columns of the header, no wider than the viewer reads.
TEST(PassTables, LinesFollowTheStepWithinEachDay) {
    PassStationData station;
    // Seven does not divide the 1440 minutes of a day, so this shows that the grid starts afresh
    // at each midnight. The last step of a day is minute 1435, 23:55; a grid running on would give
    // 00:02 next, minute 2, which fails the remainder test below.
    const Outcome run = station.run({"--from", "2026-11-12", "--days", "2", "--step", "7", "AO-7", "HEO-DEMO"});
    ASSERT_EQ(run.code, 0) << run.err;
    for (const char* table : {"AO-7.LOC", "HEO-DEMO.LOC"}) {
        // One below the first minute of a day, so that a line at 00:00 passes the strict
        // comparison. It is set back at each date line, because the time of day starts over there.
        int previous = -1;
        int dayLines = 0;
        for (const std::string& line : station.lines(table)) {
            EXPECT_LE(line.size(), 80u) << line;
            if (line.starts_with("---")) {
                previous = -1;
                ++dayLines;
                continue;
            }
            // The header and the title are left out by their text, since every other line from
            // here on must be a position.
            if (line.starts_with(" UTC") || line.find("kiertola-data") != std::string::npos) continue;
            ASSERT_TRUE(isSampleLine(line)) << line;
            // Columns 1 to 4 hold hhmm without a colon: "0044" gives 0 * 60 + 44 = 44 minutes
            // after midnight.
            const int minute = std::stoi(line.substr(1, 2)) * 60 + std::stoi(line.substr(3, 2));
            EXPECT_EQ(minute % 7, 0) << line;
            EXPECT_GT(minute, previous) << line;
            previous = minute;
            const double azimuth = std::stod(line.substr(7, 6));
            const double elevation = std::stod(line.substr(14, 5));
            // 360 is allowed as well as 0: with one decimal an azimuth such as 359.97 is shown as
            // 360.0. The lower limit of the elevation below is the default of --min-elevation, 0.
            EXPECT_TRUE(azimuth >= 0 && azimuth <= 360) << line;
            EXPECT_TRUE(elevation >= 0 && elevation <= 90) << line;
            // Columns 0 and 5 to 7 must be blank. A field that grew too wide would spill into them
            // and shift what the viewer shows under each heading.
            EXPECT_EQ(line.substr(0, 1) + line.substr(5, 3), "    ") << line;
        }
        EXPECT_EQ(dayLines, 2) << table;
    }
}

TEST(PassTables, TheStationIsTheOneOfSijaintiNumberN) {
    PassStationData station;
    // Without --station the first record is used. The table is replaced by each later run in this
    // test without --force, because its title marks it as the tool's own.
    ASSERT_EQ(station.run({"--from", "2026-11-12", "--days", "1", "ISS"}).code, 0);
    EXPECT_TRUE(station.lines("ISS.LOC")[0].starts_with(" ISS  Helsinki 60.17 N 24.94 E"));
    const std::string helsinki = station.dir.readText("ISS.LOC");
    const Outcome oulu = station.run({"--from", "2026-11-12", "--days", "1", "--station", "2", "ISS"});
    ASSERT_EQ(oulu.code, 0) << oulu.err;
    EXPECT_TRUE(contains(oulu.out, "from Oulu"));
    EXPECT_TRUE(station.lines("ISS.LOC")[0].starts_with(" ISS  Oulu 65.01 N 25.47 E"));
    EXPECT_NE(station.dir.readText("ISS.LOC"), helsinki);
    // Stations count from 1 over all records, the empty one included, so 4 is the fourth record.
    // South and west appear as letters behind a positive number: -33.45 becomes 33.45 S.
    ASSERT_EQ(station.run({"--from", "2026-11-12", "--days", "1", "--station", "4", "ISS"}).code, 0);
    EXPECT_TRUE(station.lines("ISS.LOC")[0].starts_with(" ISS  Santiago 33.45 S 70.67 W"));
}

TEST(PassTables, EverySatelliteWhenNoneIsNamedAndSlashBecomesUnderscore) {
    PassStationData station;
    std::vector<StoredElements> sets = testing::amateurSatellites2026();
    // A slash cannot stand in a file name, so the table's name gets an underscore while its title
    // and the command line keep the satellite's real name.
    sets[1].name = "XY-10/11";
    testing::writeElementFile(station.dir, sets);
    const Outcome run = station.run({"--from", "2026-11-12", "--days", "1"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::set<std::string> expected = {"RADAT.SAT", "SIJAINTI.DTA"};
    for (const StoredElements& set : sets) expected.insert(set.name == "XY-10/11" ? "XY-10_11.LOC" : set.name + ".LOC");
    // Equality of the whole set also shows that nothing else is left behind, such as a temporary
    // file or a LOCSATS.DTA, which is written when --page-lines asks for it.
    EXPECT_EQ(station.entries(), expected);
    EXPECT_TRUE(station.lines("XY-10_11.LOC")[0].starts_with(" XY-10/11  Helsinki"));
    // Named by the name the station lists.
    ASSERT_EQ(station.run({"--from", "2026-11-13", "--days", "1", "XY-10/11"}).code, 0);
    EXPECT_TRUE(contains(station.dir.readText("XY-10_11.LOC"), "*13.11.2026"));
}

TEST(PassTables, ASatelliteThatNeverRisesHasItsDateLinesOnly) {
    PassStationData station;  // JUGNU, at 20 degrees of inclination, never rises over Helsinki
    const Outcome run = station.run({"--from", "2026-11-12", "--days", "3", "JUGNU"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "JUGNU.LOC: 12.11.2026 to 14.11.2026 from Helsinki, no pass above 0.0 degrees"));
    const std::vector<std::string> lines = station.lines("JUGNU.LOC");
    // Title, header and three date lines: a day without a pass keeps its page, so the viewer finds
    // the day and shows it empty.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "------------------------ *12.11.2026 ------------------------");
    EXPECT_EQ(lines[4], "------------------------ *14.11.2026 ------------------------");

    // In the list a satellite without a pass has a line of its own rather than being left out. The
    // window is given as half open: three days from the 12th end at 00:00:00 on the 15th.
    const Outcome list = station.run({"--list", "--from", "2026-11-12", "--days", "3", "JUGNU", "SO-50"});
    ASSERT_EQ(list.code, 0) << list.err;
    EXPECT_TRUE(contains(list.out,
                         "\nJUGNU          no pass above 0.0 degrees from 12.11.2026 00:00:00 to "
                         "15.11.2026 00:00:00\n"))
        << list.out;
    // No --days here, so the list's default of one day sets the end of the window in the object.
    const Outcome json = station.run({"--json", "--from", "2026-11-12", "JUGNU"});
    EXPECT_EQ(json.out,
              "{\"kind\":\"noPass\",\"satellite\":\"JUGNU\",\"from\":\"2026-11-12T00:00:00Z\",\"to\":"
              "\"2026-11-13T00:00:00Z\",\"minElevation\":0.0}\n");
}

TEST(PassTables, TheLowestElevationLeavesOutTheLowerLines) {
    PassStationData station;
    ASSERT_EQ(station.run({"--from", "2026-11-12", "--days", "2", "SO-50"}).code, 0);
    // Read now, because the next run writes its table to the same file.
    const std::vector<std::string> all = station.lines("SO-50.LOC");
    ASSERT_EQ(station.run({"--from", "2026-11-12", "--days", "2", "--min-elevation", "10", "SO-50"}).code, 0);
    const std::vector<std::string> high = station.lines("SO-50.LOC");
    // The expected table is the first one with its low positions struck out. Title, header and
    // date lines stay, and the remaining positions must match character for character, so the
    // limit may filter the lines but not change them.
    std::vector<std::string> expected;
    for (const std::string& line : all)
        if (!isSampleLine(line) || std::stod(line.substr(14, 5)) >= 10) expected.push_back(line);
    EXPECT_EQ(high, expected);
    EXPECT_LT(high.size(), all.size());
}

// ---- the list ----

std::vector<std::string> textLines(const std::string& text) {
    // Splits output meant for the screen, which ends its lines with LF alone, so no CR is looked
    // for here. Empty text gives no lines.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The list and its JSON lines give the same passes, in time order; a pass
// up at the start of the window is marked, its AOS the start.
TEST(PassList, ThePassesInTimeOrderAsTextAndAsJson) {
    PassStationData station;
    testing::ConfigValues config;
    // The offset agrees with the clock below: its local reading of 02:50 less 2 hours is 00:50,
    // the same as its system UTC. The window therefore starts at 00:50 whichever of the two is
    // used.
    config.clockOffsetHours = 2;
    testing::writeConfig(station.dir, config);
    // 00:50 UTC on 12 November: SO-50 is up (00:43 to 00:57), as is HEO-DEMO.
    const PcClock clock{std::chrono::sys_days(2026y / 11 / 12) + 50min, {2026, 11, 12, 2, 50, 0, 0}};
    const Outcome text = station.runAt(clock, {"--list"});
    const Outcome json = station.runAt(clock, {"--json"});
    ASSERT_EQ(text.code, 0) << text.err;
    ASSERT_EQ(json.code, 0) << json.err;
    const std::vector<std::string> lines = textLines(text.out);
    const std::vector<std::string> objects = textLines(json.out);
    ASSERT_GT(lines.size(), 30u);
    EXPECT_EQ(lines[0],
              "Passes over Helsinki (station 1) from 12.11.2026 00:50:00 to 13.11.2026 00:50:00 UTC, up from "
              "0.0 degrees; < up at the start, > still up at the end");
    EXPECT_EQ(lines[1], "satellite      AOS UTC         maxEl at          LOS UTC       min AzAOS AzLOS");
    // The text has two heading lines, the JSON none; after them each object belongs to one line,
    // in the same order, so object i is compared with line i + 2.
    ASSERT_EQ(lines.size(), objects.size() + 2);
    std::string previous;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string& line = lines[i + 2];
        const std::string& object = objects[i];
        // A line about a satellite without a pass has no AOS, so it takes no part in the time
        // order and leaves `previous` alone.
        if (line.find("no pass above") != std::string::npos) {
            EXPECT_TRUE(line.starts_with("JUGNU ")) << line;
            EXPECT_TRUE(object.starts_with("{\"kind\":\"noPass\",\"satellite\":\"JUGNU\"")) << object;
            continue;
        }
        const std::string name = line.substr(0, line.find(' '));
        EXPECT_TRUE(object.starts_with("{\"kind\":\"pass\",\"satellite\":\"" + name + "\"")) << object;
        // "12.11. 00:50:00" and "2026-11-12T00:50:00Z".
        const std::string aos = line.substr(15, 15);
        // The text has no year, so 2026 is put in front. From "12.11. 00:50:00" the month comes
        // from column 3, the day from column 0 and the time from column 7 on, which gives
        // 2026-11-12T00:50:00Z.
        const std::string iso = "2026-" + aos.substr(3, 2) + "-" + aos.substr(0, 2) + "T" + aos.substr(7) + "Z";
        EXPECT_TRUE(contains(object, "\"aos\":\"" + iso + "\"")) << line << "\n" << object;
        // ISO texts of fixed width sort as their times do, so comparing strings is enough. Equal
        // times are allowed, because the passes already up at the start all have the start as
        // their AOS.
        EXPECT_LE(previous, iso) << "time order: " << line;
        previous = iso;
        // Column 14, between the name and the AOS, holds the mark. A marked pass began before the
        // window, so its AOS must be the window's first instant and not the real rise.
        const bool upAtStart = line[14] == '<';
        EXPECT_EQ(contains(object, "\"upAtStart\":true"), upAtStart) << line;
        if (upAtStart) {
            EXPECT_EQ(aos, "12.11. 00:50:00") << line;
        }
    }
    const auto firstOfSo50 =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("SO-50 "); });
    ASSERT_NE(firstOfSo50, lines.end());
    EXPECT_TRUE(firstOfSo50->starts_with("SO-50         <12.11. 00:50:00")) << *firstOfSo50;
}

// ---- what stays and what is replaced ----

TEST(PassTables, OnlyTablesMadeByKiertolaDataAreReplacedWithoutForce) {
    PassStationData station;
    const std::string handMade = " SO-50 from the club's program\r\n UTC    Az\r\n";
    station.dir.writeText("SO-50.LOC", handMade);
    // ISS is named before the table that cannot be replaced. That ISS.LOC is still missing
    // afterwards shows that all targets are checked before the first one is written.
    const Outcome refused = station.run({"--from", "2026-11-12", "--days", "1", "ISS", "SO-50"});
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(contains(refused.err, "SO-50.LOC: a table that kiertola-data did not make")) << refused.err;
    EXPECT_TRUE(contains(refused.err, "--force replaces it"));
    EXPECT_EQ(station.dir.readText("SO-50.LOC"), handMade);
    EXPECT_FALSE(station.dir.exists("ISS.LOC")) << "nothing is written";

    // With --force the foreign file is replaced, and the new title makes it one of the tool's own,
    // so the run after this needs no --force.
    ASSERT_EQ(station.run({"--from", "2026-11-12", "--days", "1", "--force", "SO-50"}).code, 0);
    EXPECT_TRUE(madeByKiertolaData(station.bytes("SO-50.LOC")));
    // Its own table it replaces: a later day, no --force.
    ASSERT_EQ(station.run({"--from", "2026-11-14", "--days", "1", "SO-50"}).code, 0);
    EXPECT_TRUE(contains(station.dir.readText("SO-50.LOC"), "*14.11.2026"));
    EXPECT_FALSE(contains(station.dir.readText("SO-50.LOC"), "*12.11.2026"));
}

TEST(PassTables, ATableFoundInAnotherCaseIsReplacedInPlace) {
    PassStationData station;
    ASSERT_EQ(station.run({"--from", "2026-11-12", "--days", "1", "ISS"}).code, 0);
    // The table is looked up without regard to case and written under the name it already has.
    // Otherwise a second file, ISS.LOC, would appear beside iss.loc and the viewer could go on
    // showing the old one.
    std::filesystem::rename(station.dir / "ISS.LOC", station.dir / "iss.loc");
    ASSERT_EQ(station.run({"--from", "2026-11-13", "--days", "1", "ISS"}).code, 0);
    EXPECT_FALSE(station.dir.exists("ISS.LOC"));
    EXPECT_TRUE(contains(station.dir.readText("iss.loc"), "*13.11.2026"));
}

TEST(PassTables, TheTitleLineTellsWhoMadeTheTable) {
    // The tool's name must end the first line, blanks behind it aside, and stand apart from what
    // precedes it. A longer word, a word run together with it, the name as the whole line or the
    // name on the second line do not count. An empty file does not count either, so it is
    // protected like a foreign table.
    const std::vector<std::pair<std::string, bool>> cases = {
        {" SO-50  Helsinki 60.17 N 24.94 E  epoch 26315.81862307 kepler  kiertola-data\r\n UTC", true},
        {" SO-50  kiertola-data  \n", true},
        {" SO-50  made by kiertola-data-2\r\n", false},
        {" SO-50xkiertola-data\r\n", false},
        {"kiertola-data\r\n", false},
        {" SO-50        Helsinki 60.17 N 24.94 E   elements 26315.81862307\r\n kiertola-data\r\n", false},
        {"", false},
    };
    for (const auto& [text, made] : cases)
        EXPECT_EQ(madeByKiertolaData(std::vector<std::uint8_t>(text.begin(), text.end())), made) << text;
}

// ---- bad input ----

TEST(PassTables, BadInputNamesTheFileAndFieldAndWritesNothing) {
    StoredElements eccentric = testing::amateurSatellites2026()[2];
    eccentric.eccentricity = 1.25;
    StoredElements underground = testing::amateurSatellites2026()[2];
    // At 18 revolutions a day the semi-major axis is about 6150 km, less than the Earth's radius
    // of some 6378 km, so the orbit would run under the ground.
    underground.meanMotion = 18;
    StoredElements sizeless = testing::amateurSatellites2026()[2];
    // A mean motion above zero, yet too small to be taken as one. The message names the semi-major
    // axis too, because either value could give the orbit's size.
    sizeless.meanMotion = 0.05;
    struct Case {
        std::string what;
        // Applied to a station directory that is complete and valid, so each case has one thing
        // wrong with it and the message can be put down to that.
        std::function<void(const TempDirectory&)> damage;
        std::vector<std::string> arguments;
        std::string message;
        bool forADay = true;   // --from 2026-11-12 --days 1; otherwise today's date is needed
        bool alsoList = true;  // the list refuses it too
    };
    // The messages count records from 0 and stations from 1, so --station 3 is reported as record
    // 2. Each text is part of the expected message, not all of it.
    const std::vector<Case> cases = {
        {"no element file",
         [](const TempDirectory& d) { std::filesystem::remove(d / "RADAT.SAT"); },
         {},
         "RADAT.SAT: no element file in"},
        {"a short element file",
         [](const TempDirectory& d) { testing::writeElementFile(d, testing::amateurSatellites2026(), 48); },
         {},
         "RADAT.SAT: 48 whole records of 78 bytes; the station reads 49"},
        {"empty slots only",
         [](const TempDirectory& d) { testing::writeElementFile(d, {}); },
         {},
         "RADAT.SAT: every one of its 49 slots is empty"},
        {"an eccentricity beyond 1",
         [&](const TempDirectory& d) {
             // Slot 0 is left empty, which shows that the message gives the slot's own number and
             // does not count only the slots in use.
             testing::writeElementFile(d, {{}, eccentric});
         },
         {},
         "RADAT.SAT: record 1 (SO-50), eccentricity = 1.250000: the model takes 0 <= e < 1"},
        {"a perigee below the ground",
         [&](const TempDirectory& d) { testing::writeElementFile(d, {underground}); },
         {},
         "RADAT.SAT: record 0 (SO-50), meanMotion and eccentricity: the perigee lies"},
        {"no orbit size",
         [&](const TempDirectory& d) { testing::writeElementFile(d, {sizeless}); },
         {},
         "RADAT.SAT: record 0 (SO-50), meanMotion and semiMajorAxis: neither gives the orbit's size"},
        {"an unknown satellite",
         [](const TempDirectory&) {},
         {"ISS", "AO-99"},
         "RADAT.SAT, satName: no satellite \"AO-99\"; it holds ISS, AO-7, SO-50"},
        {"no station file",
         [](const TempDirectory& d) { std::filesystem::remove(d / "SIJAINTI.DTA"); },
         {},
         "SIJAINTI.DTA: no station file in"},
        {"an empty station record",
         [](const TempDirectory&) {},
         {"--station", "3"},
         "SIJAINTI.DTA: record 2 (station 3), name: an empty record"},
        {"a short station file",
         [](const TempDirectory& d) {
             // The last argument makes the file one record long, so station 2 lies beyond its end.
             // That is a different mistake from a record that exists and is empty.
             testing::writeStationFile(d, {{"Helsinki", 60.17, 24.94, 20}}, 1);
         },
         {"--station", "2"},
         "SIJAINTI.DTA: record 1 (station 2): the file is too short to hold it"},
        {"a latitude beyond the pole",
         [](const TempDirectory& d) {
             testing::writeStationFile(d, {{"Nowhere", 95, 24.94, 20}});
         },
         {},
         "SIJAINTI.DTA: record 0 (station 1), latitude = 95.0000, allowed -90 .. 90"},
        {"a longitude beyond 180",
         [](const TempDirectory& d) {
             testing::writeStationFile(d, {{"Nowhere", 60, 190, 20}});
         },
         {},
         "SIJAINTI.DTA: record 0 (station 1), longitude = 190.0000, allowed -180 .. 180"},
        {"a clock offset of days for today's date",
         [](const TempDirectory& d) {
             // The offset serves to find today's date, so this case runs without --from; with a
             // date given the configuration would not be needed.
             testing::ConfigValues config;
             config.clockOffsetHours = 30;
             testing::writeConfig(d, config);
         },
         {"--days", "1"},
         "ASETUS.DTA: record 0, clockOffsetHours = 30, allowed -14 .. 14",
         false},
        {"a directory where a table goes",
         [](const TempDirectory& d) { std::filesystem::create_directory(d / "ISS.LOC"); },
         {"ISS"},
         "ISS.LOC: a directory, where ISS's table goes",
         true,
         false},
        {"under SGP4, an element set the station's model refuses (as the tracker refuses it)",
         [&](const TempDirectory& d) {
             // RADAT.TLE is there too, so this tells a refusal from a fallback: a bad element set
             // stops the run under --orbit sgp4 as well, instead of leading to a note and another
             // model.
             testing::writeElementFile(d, {{}, eccentric});
             testing::writeElementLines(d, testing::amateurLines2026());
         },
         {"--orbit", "sgp4"},
         "RADAT.SAT: record 1 (SO-50), eccentricity = 1.250000: the model takes 0 <= e < 1"},
    };
    for (const Case& bad : cases) {
        PassStationData station;
        bad.damage(station.dir);
        // Taken after the damage, since that adds or removes entries itself.
        const std::set<std::string> before = station.entries();
        std::vector<std::string> arguments = bad.arguments;
        if (bad.forADay) arguments.insert(arguments.begin(), {"--from", "2026-11-12", "--days", "1"});
        // Tables and list are tried in turn on one directory. This works because the first run
        // must leave it unchanged, which the last check of the loop verifies.
        for (const bool list : {false, true}) {
            if (list && !bad.alsoList) continue;
            std::vector<std::string> line = arguments;
            if (list) line.insert(line.begin(), "--list");
            const Outcome run = station.run(line);
            EXPECT_EQ(run.code, 2) << bad.what << run.err;
            EXPECT_TRUE(contains(run.err, "kiertola-data: passes: ")) << bad.what;
            EXPECT_TRUE(contains(run.err, bad.message)) << bad.what << ": " << run.err;
            // A refused run prints no partial result: everything is checked before the first line
            // goes out.
            EXPECT_EQ(run.out, "") << bad.what;
            EXPECT_EQ(station.entries(), before) << bad.what;
        }
    }
}

TEST(PassTables, NamesThatCannotBeFilesAreRefused) {
    // Backslash and slash both become an underscore, so different names can meet in one table
    // file. Names that differ only in case clash too, since tables are found without regard to
    // case. The run is refused, or one satellite's table would overwrite the other's.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"A\\B", "A_B"}, "RADAT.SAT: records 0 and 1 (A\\B, A_B) would have one table, A_B.LOC"},
        {{"XY/1", "XY_1"}, "RADAT.SAT: records 0 and 1 (XY/1, XY_1) would have one table, XY_1.LOC"},
        {{"AB", "ab"}, "RADAT.SAT: records 0 and 1 (AB, ab) would have one table, ab.LOC"},
    };
    for (const auto& [names, message] : cases) {
        PassStationData station;
        std::vector<StoredElements> sets;
        for (const std::string& name : names) {
            // The same elements for both names, so the name is the one thing that can cause the
            // refusal.
            sets.push_back(testing::amateurSatellites2026()[2]);
            sets.back().name = name;
        }
        // A third satellite with a name of its own: the last run of the loop asks for it alone and
        // succeeds, so a clash matters only among the tables that are to be made.
        sets.push_back(testing::amateurSatellites2026()[0]);
        testing::writeElementFile(station.dir, sets);
        const std::set<std::string> before = station.entries();
        const Outcome run = station.run({"--from", "2026-11-12", "--days", "1"});
        EXPECT_EQ(run.code, 2) << message;
        EXPECT_TRUE(contains(run.err, message)) << run.err;
        EXPECT_EQ(station.entries(), before);
        // The others can still be made by name.
        EXPECT_EQ(station.run({"--from", "2026-11-12", "--days", "1", "ISS"}).code, 0);
    }
}

// A name of a damaged file with a byte the console acts on shows it as a
// blank, as the tracker shows it: the title line stays one line (so the next
// run knows the table for its own), the list keeps one line a pass, and the
// JSON lines hold no raw control character.
TEST(PassTables, ControlBytesInNamesShowAsBlanks) {
    struct Case {
        std::string satellite;
        std::string station;
        std::string table;
        std::string shownSatellite;
        std::string shownStation;
        std::string jsonSatellite;
    };
    const std::vector<Case> cases = {
        {"AO\n7", "Helsinki", "AO_7.LOC", "AO 7", "Helsinki", "AO 7"},
        {"SO\r50", "Hel\nsinki", "SO_50.LOC", "SO 50", "Hel sinki", "SO 50"},
        {"A\aB\bC", "Oulu\r", "A_B_C.LOC", "A B C", "Oulu ", "A B C"},
        {"TAB\tX", "Helsinki", "TAB_X.LOC", "TAB\tX", "Helsinki", "TAB\\u0009X"},
    };
    for (const Case& named : cases) {
        PassStationData station;
        std::vector<StoredElements> sets = {testing::amateurSatellites2026()[2]};
        sets[0].name = named.satellite;
        testing::writeElementFile(station.dir, sets);
        testing::writeStationFile(station.dir, {{named.station, 60.17, 24.94, 20}});

        const Outcome made = station.run({"--from", "2026-11-12", "--days", "1"});
        ASSERT_EQ(made.code, 0) << named.table << made.err;
        const std::vector<std::string> lines = station.lines(named.table);
        ASSERT_GE(lines.size(), 3u) << named.table;
        EXPECT_TRUE(lines[0].starts_with(" " + named.shownSatellite + "  " + named.shownStation + " 60.17 N"))
            << lines[0];
        // A raw line feed in a name would break the title in two and push the header down to the
        // third line.
        EXPECT_EQ(lines[1], " UTC    Az    El   Range km   Lat     Lon");
        EXPECT_TRUE(madeByKiertolaData(station.bytes(named.table))) << named.table;
        // No --force: this works only if the title of the first table still ends as the tool
        // writes it.
        const Outcome again = station.run({"--from", "2026-11-13", "--days", "1"});
        EXPECT_EQ(again.code, 0) << named.table << ": its own table is replaced: " << again.err;

        const Outcome text = station.run({"--list", "--from", "2026-11-12"});
        const Outcome json = station.run({"--json", "--from", "2026-11-12"});
        ASSERT_EQ(text.code, 0) << text.err;
        ASSERT_EQ(json.code, 0) << json.err;
        const std::vector<std::string> listed = textLines(text.out);
        const std::vector<std::string> objects = textLines(json.out);
        ASSERT_GE(objects.size(), 5u) << json.out;
        EXPECT_EQ(listed.size(), objects.size() + 2) << text.out;
        EXPECT_TRUE(listed[0].starts_with("Passes over " + named.shownStation + " (station 1)")) << listed[0];
        for (std::size_t i = 2; i < listed.size(); ++i)
            EXPECT_TRUE(listed[i].starts_with(named.shownSatellite + " ")) << listed[i];
        for (const std::string& object : objects) {
            EXPECT_TRUE(object.starts_with("{\"kind\":\"pass\",\"satellite\":\"" + named.jsonSatellite + "\","))
                << object;
            // Through unsigned char, because plain char may be signed: a byte of 0x80 or more
            // would then be negative and count as a control character.
            EXPECT_TRUE(std::none_of(object.begin(), object.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
                << object;
        }
    }
}

TEST(PassTables, OfSlotsWithOneNameTheLastIsTaken) {
    PassStationData station;
    // Two different element sets, the second renamed, so that the epoch in the title tells which
    // slot was used. Unlike two names that meet in one file, a repeated name is not refused; the
    // later slot wins and a note says so.
    std::vector<StoredElements> sets = {testing::amateurSatellites2026()[2], testing::amateurSatellites2026()[1]};
    sets[1].name = "SO-50";
    testing::writeElementFile(station.dir, sets);
    const Outcome run = station.run({"--from", "2026-11-12", "--days", "1"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(contains(run.err,
                         "note: RADAT.SAT: records 0 and 1 are both named SO-50; the station follows "
                         "record 1 only"));
    EXPECT_TRUE(contains(station.lines("SO-50.LOC")[0], "epoch 26315.94032506")) << "AO-7's set, in slot 1";
}

// ---- under SGP4 ----

const std::string kFallbackNote = "kiertola-data: passes: note: SO-50 (RADAT.SAT record 2): computed with the "
                                  "station's own model (kepler), not SGP4: ";

TEST(PassTablesUnderSgp4, ASatelliteWithItsLinesIsComputedBySgp4AndItsTitleSaysSo) {
    PassStationData station;
    // RADAT.TLE is there for both runs, so the first also shows that its mere presence does not
    // change the model; --orbit does.
    testing::writeElementLines(station.dir, testing::demoLines());
    const Outcome kepler = station.run({"--from", "2026-11-12", "--days", "1", "SO-50", "HEO-DEMO"});
    ASSERT_EQ(kepler.code, 0) << kepler.err;
    // Kept before the second run replaces the file. The two tables are compared from their second
    // line on, since the titles differ by the model's name in any case.
    const std::vector<std::string> keplerTable = station.lines("SO-50.LOC");
    const Outcome sgp4 = station.run({"--orbit", "sgp4", "--from", "2026-11-12", "--days", "1", "SO-50", "HEO-DEMO"});
    ASSERT_EQ(sgp4.code, 0) << sgp4.err;
    EXPECT_EQ(sgp4.err, "") << "no note: both have their lines";
    const std::vector<std::string> table = station.lines("SO-50.LOC");
    EXPECT_EQ(table[0], " SO-50  Helsinki 60.17 N 24.94 E  epoch 26315.81862307 sgp4  kiertola-data");
    EXPECT_TRUE(station.lines("HEO-DEMO.LOC")[0].ends_with(" epoch 26315.50000000 sgp4  kiertola-data"));
    EXPECT_EQ(keplerTable[0], " SO-50  Helsinki 60.17 N 24.94 E  epoch 26315.81862307 kepler  kiertola-data");
    // The positions SGP4's (tests/datatool/pass_agreement_test.cpp compares
    // them with the tracker's).
    EXPECT_NE(std::vector(table.begin() + 1, table.end()), std::vector(keplerTable.begin() + 1, keplerTable.end()));
}

// A satellite whose lines cannot be used is computed as the tracker computes
// it then, by the station's model: its table is the one --orbit kepler
// makes, and a note names it and says why. The others keep SGP4.
TEST(PassTablesUnderSgp4, ASatelliteWithoutUsableLinesFallsBackToTheStationsModelWithANote) {
    const std::vector<testing::StoredLines>& lines = testing::demoLines();
    // Puts other lines in slot 2, SO-50's, and leaves the rest as they are, so that ISS goes on
    // under SGP4 in the same run.
    auto withSo50 = [&](testing::StoredLines so50) {
        std::vector<testing::StoredLines> changed = lines;
        changed[2] = std::move(so50);
        return changed;
    };
    const testing::StoredLines& so50 = lines[2];
    std::string badChecksum = so50.line2;
    // The checksum is the last of a line's 69 characters, at index 68. A 0 becomes 1 and any other
    // digit 0, so the result is wrong whatever the digit was.
    badChecksum[68] = badChecksum[68] == '0' ? '1' : '0';
    const struct {
        std::string what;
        std::optional<std::vector<testing::StoredLines>> file;  // none: no RADAT.TLE
        std::string reason;
        // False where the whole file is missing: ISS then falls back as well, and its table must
        // equal the one made by kepler.
        bool issHasLines;
    } cases[] = {
        {"no RADAT.TLE", std::nullopt, "RADAT.TLE cannot be read (kiertola-data tle writes it beside RADAT.SAT)",
         false},
        {"a damaged entry", withSo50({"SO-50", so50.line1, badChecksum}), "RADAT.TLE line 9 is damaged", true},
        {"a field that is no number", withSo50({"SO-50", testing::withTleField(so50.line1, 19, "2631x.81862307"),
                                               so50.line2}),
         "RADAT.TLE line 8 is damaged", true},
        {"fewer entries than slots", std::vector(lines.begin(), lines.begin() + 2),
         "RADAT.TLE has no entry for record 2", true},
        {"another satellite's lines in the slot", withSo50(lines[4]),
         "RADAT.TLE's entry for record 2 holds the lines of AO-85", true},
        {"the slot edited since the import",
         withSo50({"SO-50", testing::withTleField(so50.line1, 19, "26315.81872307"), so50.line2}),
         "RADAT.TLE's lines for record 2 have another epoch than RADAT.SAT's set", true},
        {"values SGP4 refuses", withSo50({"SO-50", so50.line1, testing::withTleField(so50.line2, 53, " 0.00000000")}),
         "SGP4 refuses the values of RADAT.TLE's lines (eccentricity 0.0068174, mean motion 0.00000000 rev/day): "
         "a mean motion that is not positive (SGP4 error 2)",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PassStationData station;
        const std::vector<std::string> window = {"--from", "2026-11-12", "--days", "1"};
        auto run = [&](std::vector<std::string> arguments) {
            arguments.insert(arguments.begin(), window.begin(), window.end());
            return station.run(arguments);
        };
        // Made before RADAT.TLE is written, so these tables are the plain results of the station's
        // model and the fallback is measured against them.
        const Outcome kepler = run({"ISS", "SO-50"});
        ASSERT_EQ(kepler.code, 0) << kepler.err;
        const std::string keplerSo50 = station.dir.readText("SO-50.LOC");
        const std::string keplerIss = station.dir.readText("ISS.LOC");
        const Outcome keplerList = run({"--json", "SO-50"});
        if (c.file) testing::writeElementLines(station.dir, *c.file);

        const Outcome sgp4 = run({"--orbit", "sgp4", "ISS", "SO-50"});
        ASSERT_EQ(sgp4.code, 0) << sgp4.err;
        // Part of the error text, not all of it: without RADAT.TLE, ISS has a note of its own
        // here. The list further down asks for SO-50 alone, so there the text must be this one
        // note.
        EXPECT_TRUE(contains(sgp4.err, kFallbackNote + c.reason + "\n")) << sgp4.err;
        EXPECT_EQ(station.dir.readText("SO-50.LOC"), keplerSo50) << "the station's model's table, title and all";
        EXPECT_EQ(station.lines("ISS.LOC")[0].ends_with(" sgp4  kiertola-data"), c.issHasLines);
        // Both sides are truth values: ISS has the kepler table exactly when it has no lines.
        EXPECT_EQ(station.dir.readText("ISS.LOC") == keplerIss, !c.issHasLines);

        const Outcome list = run({"--json", "--orbit", "sgp4", "SO-50"});
        ASSERT_EQ(list.code, 0) << list.err;
        EXPECT_EQ(list.err, kFallbackNote + c.reason + "\n");
        EXPECT_EQ(list.out, keplerList.out);
    }
}

// The first minute from `from` at which SGP4 has no position for the lines.
std::optional<Instant> firstMinuteWithoutPosition(const testing::StoredLines& lines, Instant from, int days) {
    // Works out the moment of loss from the same element lines but without the passes command, so
    // that the command's answer is checked against SGP4 itself and not against a number written
    // down here.
    const auto reading = data::readTle(lines.line1 + "\n" + lines.line2 + "\n", data::kFieldTleRules);
    EXPECT_EQ(reading.sets.size(), 1u);
    const auto model = orbit::sgp4::initialise(orbit::sgp4::meanElementsOf(reading.sets.at(0)));
    EXPECT_FALSE(model.isError());
    // epochDay counts 1.0 as 0h on 1 January, hence the base on the last day of the year before.
    // For an epoch of 315.85209533 the fraction is 73621 seconds after rounding, 20:27:01. The
    // base holds for element sets of 2026.
    const Instant epoch = std::chrono::sys_days(2025y / 12 / 31) +
                          std::chrono::seconds(static_cast<long>(std::round(reading.sets[0].epochDay * 86400)));
    // The step of one minute is also the tables' default, so the first failure here falls on the
    // same instant as in the command. SGP4 takes minutes from the epoch, and an Instant counts
    // seconds, hence the division by 60. The end of the window is not tried.
    for (Instant t = from; t < from + std::chrono::days(days); t += 1min)
        if (orbit::sgp4::propagate(*model, static_cast<double>((t - epoch).count()) / 60).isError()) return t;
    return std::nullopt;
}

std::string minuteIso(Instant t) {
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{t - day};
    char text[40];
    // Twenty characters, as the JSON lines have them: "2026-11-16T03:12:00Z". The counts are cast
    // to long because the type chrono uses for them depends on the library, and the format needs a
    // certain one.
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

// "16.11.2026", or with two digits each "06.11.2026".
std::string dayText(std::chrono::sys_days day, bool twoDigits = false) {
    const std::chrono::year_month_day date{day};
    char text[40];
    // What is printed about tables has days and months without leading zeros, while the list pads
    // them to keep its columns.
    std::snprintf(text, sizeof text, twoDigits ? "%02u.%02u.%d" : "%u.%u.%d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

// "16.11.2026 03:12".
std::string minuteText(Instant t) {
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::hh_mm_ss time{t - day};
    char text[40];
    std::snprintf(text, sizeof text, " %02ld:%02ld", static_cast<long>(time.hours().count()),
                  static_cast<long>(time.minutes().count()));
    return dayText(day) + text;
}

// SGP4 brings DECAYING down within the ten days: as the tracker loses it
// there, its table stops at the first step without a position (the days
// after have no page, so F9 says there is no table for them), the list has
// its passes before then and says it was lost, and a note tells it.
TEST(PassTablesUnderSgp4, ASatelliteSgp4LosesHasItsTableAndListUpToTheLoss) {
    PassStationData station;
    testing::writeElementFile(station.dir, {testing::amateurSatellites2026()[0], testing::decayingElements()});
    testing::writeElementLines(station.dir, {testing::amateurLines2026()[0], testing::decayingLines()});
    const Instant first = std::chrono::sys_days(2026y / 11 / 12);
    // Searched for rather than written down; the checks after it then make sure that the test has
    // something to show: whole days before the loss, at least one day after it, and a last page
    // that begins with positions still available.
    const auto lost = firstMinuteWithoutPosition(testing::decayingLines(), first, 10);
    ASSERT_TRUE(lost);
    const auto lostDay = std::chrono::floor<std::chrono::days>(*lost);
    ASSERT_GT(lostDay, first + std::chrono::days(1));
    ASSERT_LT(lostDay, first + std::chrono::days(9));
    ASSERT_GT(*lost, lostDay) << "a loss within the day, not at its 0h";

    // No --days, so the default of ten days applies, the same span the search above covered.
    const Outcome run = station.run({"--orbit", "sgp4", "--from", "2026-11-12", "DECAYING", "ISS"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string note = "kiertola-data: passes: note: DECAYING (RADAT.SAT record 1): SGP4 has no position from " +
                             minuteText(*lost) + " UTC on, decayed: below the Earth's surface (SGP4 error 6); ";
    EXPECT_EQ(run.err, note + "its table ends there\n");
    EXPECT_TRUE(contains(run.out, "DECAYING.LOC: 12.11.2026 to " + dayText(lostDay) + " from Helsinki, "))
        << run.out;
    EXPECT_TRUE(contains(run.out, " lines; SGP4 has no position from " + minuteText(*lost) + " UTC on\n")) << run.out;
    const std::vector<std::string> lines = station.lines("DECAYING.LOC");
    EXPECT_TRUE(lines[0].ends_with(" sgp4  kiertola-data"));
    int pages = 0;
    // Emptied at each date line, so that after the loop it holds the times of the last page alone.
    std::vector<int> lastPage;  // the hhmm of the lines of the last page
    for (const std::string& line : lines) {
        if (line.starts_with("---")) {
            ++pages;
            lastPage.clear();
        }
        if (isSampleLine(line)) lastPage.push_back(std::stoi(line.substr(1, 4)));
    }
    // The day of the loss has its page too, hence the + 1: lost on the 16th with the window
    // starting on the 12th gives 4 + 1 = 5 pages.
    EXPECT_EQ(pages, (lostDay - std::chrono::floor<std::chrono::days>(first)).count() + 1);
    const std::chrono::hh_mm_ss lostAt{*lost - lostDay};
    // Both sides are hhmm read as a number: for a loss at 03:12 the limit is 312, and a line
    // "0311" is the last that may stand.
    for (const int hhmm : lastPage) EXPECT_LT(hhmm, lostAt.hours().count() * 100 + lostAt.minutes().count());
    const std::vector<std::uint8_t> bytes = station.bytes("DECAYING.LOC");
    const std::chrono::year_month_day dayOfLoss{lostDay}, dayAfter{lostDay + std::chrono::days(1)};
    // The month can be a constant: the checks above keep the loss between the 14th and the 20th,
    // so the day after it is still in November.
    EXPECT_TRUE(tables::scanTable(bytes, static_cast<int>(static_cast<unsigned>(dayOfLoss.day())), 11).todayLine);
    EXPECT_FALSE(tables::scanTable(bytes, static_cast<int>(static_cast<unsigned>(dayAfter.day())), 11).todayLine);
    const auto pagesOf = [&](std::string_view table) {
        const std::vector<std::string> all = station.lines(table);
        return std::count_if(all.begin(), all.end(), [](const std::string& l) { return l.starts_with("---"); });
    };
    EXPECT_EQ(pagesOf("ISS.LOC"), 10) << "the ISS has all its pages";
    // The station's model does not bring it down.
    ASSERT_EQ(station.run({"--from", "2026-11-12", "DECAYING"}).code, 0);
    // The kepler run replaced the SGP4 table, and the full ten pages show that the early end came
    // from the model and not from the element set.
    EXPECT_EQ(pagesOf("DECAYING.LOC"), 10);

    // The list needs --days 10 to reach the loss, since its own default is one day.
    const Outcome list = station.run({"--list", "--orbit", "sgp4", "--from", "2026-11-12", "--days", "10"});
    ASSERT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(list.err, note + "the list has its passes before then\n");
    EXPECT_TRUE(contains(list.out, "\nDECAYING       no position from SGP4 from " + dayText(lostDay, true)))
        << list.out;
    // The line about the loss takes the place of the one about no pass, which would read as if the
    // whole window had been computed.
    EXPECT_FALSE(contains(list.out, "DECAYING       no pass")) << list.out;
    const Outcome json = station.run({"--json", "--orbit", "sgp4", "--from", "2026-11-12", "--days", "10"});
    ASSERT_EQ(json.code, 0) << json.err;
    int decayingPasses = 0;
    std::string lostObject;
    for (const std::string& object : textLines(json.out)) {
        if (!contains(object, "\"satellite\":\"DECAYING\"")) continue;
        if (object.starts_with("{\"kind\":\"lost\"")) {
            lostObject = object;
            continue;
        }
        ASSERT_TRUE(object.starts_with("{\"kind\":\"pass\"")) << object;
        ++decayingPasses;
        const auto los = object.find("\"los\":\"");
        // The key with its quotes and colon takes 7 characters, and the time after it 20.
        // Fixed-width ISO texts compare as times, so even a pass cut short by the loss must end
        // before the first instant without a position.
        EXPECT_LT(object.substr(los + 7, 20), minuteIso(*lost)) << object;
    }
    EXPECT_GT(decayingPasses, 0);
    EXPECT_EQ(lostObject, "{\"kind\":\"lost\",\"satellite\":\"DECAYING\",\"slot\":1,\"from\":\"" + minuteIso(*lost) +
                              "\",\"sgp4Error\":6,\"reason\":\"decayed: below the Earth's surface (SGP4 error 6)\"}");
}

// Lost before the window begins: a table of no day, and nothing listed but
// the loss.
TEST(PassTablesUnderSgp4, ASatelliteLostBeforeTheWindowHasATableOfNoDay) {
    PassStationData station;
    testing::writeElementFile(station.dir, {testing::decayingElements()});
    testing::writeElementLines(station.dir, {testing::decayingLines()});
    // The loss already lies behind the window's start, so it is reported from the first instant of
    // the window, 00:00 on the 17th, and not from when it really happened.
    const Outcome run = station.run({"--orbit", "sgp4", "--from", "2026-11-17", "--days", "2"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "DECAYING.LOC: no page from Helsinki; SGP4 has no position from 17.11.2026 00:00 UTC on"))
        << run.out;
    // Title and header without a date line. The file is still written, so an older table with
    // positions for these days does not stay in its place.
    EXPECT_EQ(station.lines("DECAYING.LOC"),
              (std::vector<std::string>{" DECAYING  Helsinki 60.17 N 24.94 E  epoch 26315.85209533 sgp4  kiertola-data",
                                        " UTC    Az    El   Range km   Lat     Lon"}));
    const Outcome json = station.run({"--json", "--orbit", "sgp4", "--from", "2026-11-17"});
    EXPECT_EQ(json.out,
              "{\"kind\":\"lost\",\"satellite\":\"DECAYING\",\"slot\":0,\"from\":\"2026-11-17T00:00:00Z\","
              "\"sgp4Error\":6,\"reason\":\"decayed: below the Earth's surface (SGP4 error 6)\"}\n");
}

// ---- the page length ----

TEST(PassTables, PageLinesGoToRecordOneOfLocsats) {
    PassStationData station;
    const Outcome run = station.run({"--from", "2026-11-12", "--days", "1", "--page-lines", "20", "ISS"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "LOCSATS.DTA: 20 lines a page in the table viewer"));
    // The page length is read back through the viewer's own reader, so the test holds for what the
    // viewer will use and not just for the bytes.
    const platform::Files files(station.dir.path());
    EXPECT_EQ(tables::readTablePageLength(files)->lines, 20);
    // Two records of 22 bytes: a new file has to be long enough to hold record 1, which starts at
    // byte 22.
    EXPECT_EQ(station.bytes("LOCSATS.DTA").size(), 44u);

    // What else a file there holds stays.
    std::vector<std::uint8_t> old(66, 0x5a);
    station.dir.write("LOCSATS.DTA", old);
    ASSERT_EQ(station.run({"--from", "2026-11-12", "--days", "1", "--page-lines", "23", "ISS"}).code, 0);
    std::vector<std::uint8_t> expected = old;
    // The two bytes at offset 18 of record 1 hold the value, low byte first. A page of 23 lines is
    // stored as 20, and the reader turns that back into 23. All other bytes of the three records
    // must keep their old value.
    expected[22 + 18] = 20;
    expected[22 + 19] = 0;
    EXPECT_EQ(station.bytes("LOCSATS.DTA"), expected);
    EXPECT_EQ(tables::readTablePageLength(files)->lines, 23);
}

// ---- the station's UTC ----

TEST(PassTables, TodayIsTheDateOfTheStationsUtc) {
    // The PC shows 01:30 on 13 November; UTC is 23:30 on the 12th.
    const PcClock clock{std::chrono::sys_days(2026y / 11 / 12) + 23h + 30min, {2026, 11, 13, 1, 30, 0, 0}};
    // The first two cases start from the PC's reading of 01:30 on the 13th: less 2 hours it is
    // 23:30 on the 12th, less 0 it stays on the 13th. The third shows that a missing configuration
    // is not taken as an offset of 0, since it gives the 12th from the system's UTC.
    const std::vector<std::tuple<std::string, std::optional<int>, std::string>> cases = {
        {"the configuration's offset of 2 hours", 2, "*12.11.2026"},
        {"an offset of 0: the PC's clock is UTC", 0, "*13.11.2026"},
        {"without ASETUS.DTA, the system's UTC", std::nullopt, "*12.11.2026"},
    };
    for (const auto& [what, offset, first] : cases) {
        PassStationData station;
        // With no offset the file is not written at all, which is the case meant, and differs from
        // a file that holds 0.
        if (offset) {
            testing::ConfigValues config;
            config.clockOffsetHours = *offset;
            testing::writeConfig(station.dir, config);
        }
        const Outcome run = station.runAt(clock, {"--days", "2", "ISS"});
        ASSERT_EQ(run.code, 0) << run.err;
        // Index 2 is the first date line, behind title and header. No --from was given, so it
        // shows the day the command took for today.
        EXPECT_EQ(station.lines("ISS.LOC")[2], "------------------------ " + first + " ------------------------")
            << what;
    }
}

}  // namespace
}  // namespace kiertola::datatool
