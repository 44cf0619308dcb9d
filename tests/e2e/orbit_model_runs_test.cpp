// Whole runs with --orbit sgp4: the settings screen names the model; a
// satellite whose RADAT.TLE lines agree with its slot is shown as SGP4 puts
// it; one without usable lines is told on the set-up rows and tracked with
// the station's model; one that SGP4 finds decayed is told on row B and the
// choice of one satellite follows.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/element_lines.h"
#include "data/station.h"
#include "e2e/startup_screens.h"
#include "e2e/tracking_runs.h"
#include "orbit/look_angles.h"
#include "orbit/orbit_model.h"
#include "support/amateur_satellites.h"

namespace kiertola::testing {
namespace {

// The colours file of the headless script's "colors FILE": per row, two hex
// digits per cell, foreground then background.
struct Colours {
    explicit Colours(const std::filesystem::path& file) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) rows.push_back(line);
    }
    std::string at(int column, int row) const {
        return rows.at(static_cast<std::size_t>(row - 1)).substr(static_cast<std::size_t>(2 * (column - 1)), 2);
    }
    std::vector<std::string> rows;
};

RunSettings sgp4Run(const std::string& script, const std::string& clock = "2026-11-20T12:00:00") {
    RunSettings settings;
    settings.clock = clock;
    settings.parameters = {"s"};
    settings.script = script;
    settings.orbit = orbit::OrbitModel::Sgp4;
    return settings;
}

TEST(OrbitModelRuns, TheSettingsScreenNamesSgp4WhenItIsChosenAndOnlyThen) {
    for (const orbit::OrbitModel model : {orbit::OrbitModel::Sgp4, orbit::OrbitModel::Station}) {
        TempDirectory data;
        writeConfig(data, {});
        writeStationBasics(data);
        RunSettings settings;
        settings.script = std::string(kAnswerStation) + "wait \"Ohjelman testaus k/e ?\"\n";
        settings.orbit = model;
        const RunResult run = runHeadless(data, settings);
        ASSERT_EQ(run.exitCode, 124) << run.errors;
        if (model == orbit::OrbitModel::Sgp4)
            expectText(run.screen, 15, 4, "Ratamalli SGP4/SDP4, ratatiedot tiedostosta RADAT.TLE", 11);
        else
            EXPECT_EQ(run.screen.row(4), "") << run.screen.dump();
        expectText(run.screen, 23, 6, "Antennien ohjauskynnys", 14);
    }
}

// The November sets in January: two months old, where the station's model
// has drifted by minutes. The tracking screen shows where SGP4 puts the ISS.
TEST(OrbitModelRuns, TheTrackingScreenShowsWhereSgp4PutsTheSatellite) {
    TrackingData data;
    writeElementLines(data.directory, amateurLines2026());
    TempDirectory out;
    const RunResult run =
        runHeadless(data.directory, sgp4Run(std::string(kToChoice) + chooseOne(1) + "wait \"Kierros\"\nsleep 20\n" +
                                                dumpLine(out, "tracking.txt"),
                                            "2027-01-15T18:00:00"));
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    const DumpedScreen screen = readDump(out, "tracking.txt");
    // The values are those of the step before the clock text: within a
    // second of it.
    const std::string clock = screen.text(37, 12, 8);
    const double dayNumber = 365 + 15 + (std::stoi(clock.substr(0, 2)) + std::stoi(clock.substr(3, 2)) / 60.0 +
                                         std::stoi(clock.substr(6, 2)) / 3600.0) / 24;

    const StoredLines& iss = amateurLines2026()[0];
    const data::ElementLines lines = data::elementLinesOf(data::elementLinesEntry("ISS", iss.line1, iss.line2));
    orbit::ElementSet slot;
    slot.satName = "ISS";
    slot.epochYear = 26;
    slot.epochDay = lines.slots[0].set->epochDay;
    const auto sgp4 = orbit::sgp4OrbitFor(slot, 0, lines);
    ASSERT_FALSE(sgp4.isError());
    const data::Station station = data::stationValues({"Helsinki", 60.17, 24.94, 20});
    const orbit::StationVector origin = orbit::stationVector(station);
    double lowestElevation = 90, highestElevation = -90, nearest = 1e9, farthest = 0;
    std::vector<double> orbitNumbers;
    for (const double second : {-1.0, 0.0}) {
        const auto position = orbit::sgp4PositionAt(*sgp4, dayNumber + second / 86400);
        ASSERT_FALSE(position.isError());
        const orbit::LookAngles look = orbit::lookAngles(position->earthFixedKm, origin, station);
        lowestElevation = std::min(lowestElevation, look.elevationDeg);
        highestElevation = std::max(highestElevation, look.elevationDeg);
        nearest = std::min(nearest, look.rangeKm);
        farthest = std::max(farthest, look.rangeKm);
        orbitNumbers.push_back(std::trunc(position->revolutions));
    }
    const double elevation = std::stod(screen.text(6, 3, 3));
    EXPECT_GE(elevation, std::round(lowestElevation) - 1) << screen.all();
    EXPECT_LE(elevation, std::round(highestElevation) + 1) << screen.all();
    const std::string distance = screen.text(1, 2, 50);
    const double range = std::stod(distance.substr(distance.find("asemasta") + 8));
    EXPECT_GE(range, nearest - 1) << distance;
    EXPECT_LE(range, farthest + 1) << distance;
    const double orbitNumber = std::stod(screen.text(67, 3, 6));
    EXPECT_TRUE(orbitNumber == orbitNumbers[0] || orbitNumber == orbitNumbers[1]) << screen.all();
}

// What the set-up rows say for a satellite that the station's model
// computes although SGP4 was chosen: AO-7, the second slot.
TEST(OrbitModelRuns, ASatelliteWithoutUsableLinesIsToldAndTrackedWithTheStationsModel) {
    const StoredLines ao7 = amateurLines2026()[1];
    std::string badChecksum = ao7.line1;
    badChecksum[68] = badChecksum[68] == '0' ? '1' : '0';
    const struct {
        std::string what;
        std::vector<StoredLines> lines;  // empty: no RADAT.TLE
        std::string reason;
    } cases[] = {
        {"no RADAT.TLE", {}, "Tiedosto RADAT.TLE puuttuu tai ei aukea.  Käytä ohjelmaa kiertola-data tle"},
        {"damaged lines", {amateurLines2026()[0], {"AO-7", badChecksum, ao7.line2}},
         "RADAT.TLE:n rivi 5 on virheellinen.  Käytä ohjelmaa kiertola-data tle"},
        {"the lines of another set of AO-7",
         {amateurLines2026()[0], {"AO-7", withTleField(ao7.line1, 21, "315.84032506"), ao7.line2}},
         "RADAT.TLE:n rivien epoch ei ole RADAT.SAT:n.  Käytä ohjelmaa kiertola-data tle"},
        {"another satellite's lines in its slot", {amateurLines2026()[0], amateurLines2026()[2]},
         "RADAT.TLE:n rivit ovat satelliitin SO-50.  Käytä ohjelmaa kiertola-data tle"},
        {"a mean motion SGP4 refuses",
         {amateurLines2026()[0], {"AO-7", ao7.line1, withTleField(ao7.line2, 53, " 0.00000000")}},
         "SGP4 ei hyväksy rivejä: keskiliike 0.00000000.  Käytä ohjelmaa kiertola-data tle"},
    };
    // What the station's own model shows when the set-up reads the clock
    // as late as after the notice's 2 s.
    std::string stationsRowOne;
    {
        TrackingData data;
        RunSettings settings =
            sgp4Run(std::string(kToChoice) + chooseOne(2) + "wait \"Kierros\"\n", "2026-11-20T12:00:02");
        settings.orbit = orbit::OrbitModel::Station;
        const RunResult run = runHeadless(data.directory, settings);
        ASSERT_EQ(run.exitCode, 124) << run.errors;
        stationsRowOne = run.screen.row(1);
        ASSERT_NE(stationsRowOne.find("AOS: UTC"), std::string::npos) << run.screen.dump();
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrackingData data;
        if (!c.lines.empty()) writeElementLines(data.directory, c.lines);
        TempDirectory out;
        const RunResult run = runHeadless(
            data.directory, sgp4Run(std::string(kToChoice) + chooseOne(2) + "wait \"lasketaan aseman omalla\"\n" +
                                    dumpLine(out, "notice.txt") + "colors " + (out / "notice.colours").string() +
                                    "\nwait \"Kierros\"\n"));
        ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
        const DumpedScreen notice = readDump(out, "notice.txt");
        EXPECT_EQ(notice.rows[1], "AO-7  ei SGP4-ratatietoja, lasketaan aseman omalla ratamallilla") << notice.all();
        EXPECT_EQ(notice.rows[2], c.reason) << notice.all();
        const Colours colours(out / "notice.colours");
        EXPECT_EQ(colours.at(1, 2), "B0");  // light cyan
        EXPECT_EQ(colours.at(1, 3), "E0");  // yellow
        // Tracked by the station's model: row 1 as that model gives it; the
        // notice gone.
        EXPECT_EQ(run.screen.row(1), stationsRowOne);
        EXPECT_EQ(run.screen.row(2).find("ratamallilla"), std::string::npos);
        EXPECT_EQ(run.screen.text(5, 13, 9), " 1. AO-7 ");
    }
}

// A satellite with drag enough to come down four days after its epoch,
// chosen five days after it (00:00 UTC on 17 November): SGP4 finds it below
// the ground.
TEST(OrbitModelRuns, ASatelliteSgp4FindsDecayedIsToldOnRowBAndAnotherIsChosen) {
    TrackingData data({amateurSatellites2026()[0], decayingElements()});
    writeElementLines(data.directory, {amateurLines2026()[0], decayingLines()});
    TempDirectory out;
    const RunResult run = runHeadless(
        data.directory,
        sgp4Run(std::string(kToChoice) + chooseOne(2) + "wait \"pudonnut\"\n" + dumpLine(out, "decayed.txt") +
                "colors " + (out / "decayed.colours").string() + "\nwait \"Valitaan satelliitti\"\n" +
                dumpLine(out, "choice.txt") + "type 1\nwait \"Kierros\"\nsleep 5\n",
                "2026-11-17T02:00:00"));
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    const DumpedScreen decayed = readDump(out, "decayed.txt");
    EXPECT_EQ(decayed.rows[1], "DECAYING  on SGP4:n mukaan pudonnut, satelliittia ei voi seurata !") << decayed.all();
    EXPECT_EQ(Colours(out / "decayed.colours").at(1, 2), "C0");  // light red
    EXPECT_GE(logLines(run.log, "bell").size(), 1u);
    // As after F5: one satellite from the list on the map screen.
    const DumpedScreen choice = readDump(out, "choice.txt");
    EXPECT_NE(choice.all().find("Valitaan satelliitti * no (tai kierratys 0) ?"), std::string::npos) << choice.all();
    EXPECT_EQ(choice.rows[1].find("pudonnut"), std::string::npos);
    // Then the ISS, with SGP4, and nothing that is no number.
    EXPECT_EQ(run.screen.text(5, 13, 8), " 1. ISS ");
    EXPECT_GT(std::stod(run.screen.text(67, 3, 6)), 59464) << run.screen.dump();
    EXPECT_EQ(run.screen.dump().find("nan"), std::string::npos) << run.screen.dump();
}

}  // namespace
}  // namespace kiertola::testing
