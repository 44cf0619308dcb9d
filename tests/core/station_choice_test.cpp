/*
 * Drives the choice of the observing station from the program's start to the values the orbit
 * computation uses. Each case writes a mode file and a station file into `data`, unless a missing
 * one is the point, and choose() runs chooseStation on a new tracker. The flag in the mode file
 * decides whether record 0 is taken unasked or a list is shown, and the start mode decides whether
 * a summary and a closing question follow. No value from choose() means the program goes on, 0
 * that it ended at the question or on an error screen, and 100 that a file was too short.
 */
#include "core/station_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "data/mode_schedule.h"
#include "data/station.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "support/tracker_harness.h"

namespace kiertola::core {
namespace {

using data::Station;

using testing::StoredStation;
using testing::TempDirectory;
using testing::TrackerHarness;

// A file that cannot be opened gives an empty vector and no error, so a size check before indexing
// also catches a dump that was never written.
std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The directories live as long as the test, while choose() replaces the harness. A second choose()
// therefore sees the files as last written, but a new screen and a new tracker.
class StationChoiceTest : public ::testing::Test {
protected:
    // chooseStation on a fresh tracker with this start mode and key script.
    std::optional<int> choose(const std::string& startMode, const std::string& script) {
        testing::HarnessSettings settings;
        settings.script = script;
        harness = std::make_unique<TrackerHarness>(data.path(), settings);
        Tracker& t = harness->tracker();
        t.startup.startMode = startModeOf(startMode);
        // chooseStation only displays this date, as 7.3.1994 in the summary, so it has to be set
        // before the run.
        t.satellites.fileDay = 7;
        t.satellites.fileMonth = 3;
        t.satellites.fileYear = 1994;
        return harness->run(chooseStation);
    }
    std::string dumpPath(const char* name) const { return (out / name).string(); }
    std::vector<std::string> dumped(const char* name) const { return readLines(out / name); }

    TempDirectory data;
    TempDirectory out;
    std::unique_ptr<TrackerHarness> harness;
};

TEST_F(StationChoiceTest, ListsTheNamedStationsAsksUntilAListedNumberAndShowsTheSummary) {
    testing::writeModeFile(data, false);
    testing::writeStationFile(data, {{"HELSINKI", 60.2, 24.9, 30}, {"OULU", 65.01, 25.47, 15}});
    // The list offers 1 and 2, so 12345, 3, x and 0 are refused in turn and 2 is taken. Numbers
    // start at 1 and records at 0, so 2 means the second record, OULU.
    const auto end = choose("", "wait \"Valinta ? \"\ndump " + dumpPath("list.txt") + "\ntype 12345\nsleep 0.01\ndump " +
                                    dumpPath("again.txt") +
                                    "\ntype 3\ntype x\ntype 0\ntype 2\nwait \"Jatkan k/e ?\"\nkey k\n");
    ASSERT_EQ(end, std::nullopt) << harness->dump();
    EXPECT_EQ(harness->tracker().station.name, "OULU");

    // Dumped lines are indexed from 0 and screen rows from 1: list[7] is row 8, and the names in
    // list[10] stand on row 11.
    const auto list = dumped("list.txt");
    ASSERT_EQ(list.size(), 25u);
    EXPECT_EQ(list[7], "Asemapaikkatiedosto  \"SIJAINTI.DTA\"  sisältää seuraavien vaihtoehtoisten");
    EXPECT_EQ(list[8], "asemapaikkojen tiedot:");
    EXPECT_EQ(list[10], "1 HELSINKI   2 OULU");
    EXPECT_EQ(list[12], "Valitse asemapaikan numero");
    // The script waits for a blank after the question mark, but dumped rows lose their trailing
    // blanks, so none is expected here.
    EXPECT_EQ(list[14], "Valinta ?");
    // Asked again with the row blanked: the refused answer does not show through.
    EXPECT_EQ(dumped("again.txt")[14], "Valinta ?");

    TrackerHarness& h = *harness;
    EXPECT_EQ(h.text(20, 6), "Asemapaikka: OULU");
    EXPECT_EQ(h.cell(20, 6).foreground, 14);
    // The label with its colon and blank takes 13 columns from column 20, so column 33 holds the
    // first letter of the name, in a colour of its own.
    EXPECT_EQ(h.cell(33, 6).foreground, 11);
    EXPECT_EQ(h.text(1, 7), "");
    // Text read from column 1 keeps the 19 blanks of the left margin, so these rows check the
    // indentation as well.
    EXPECT_EQ(h.text(1, 8), "                   Leveysaste       65.0100");
    EXPECT_EQ(h.text(1, 9), "                   Pituusaste       25.4700");
    EXPECT_EQ(h.text(1, 10), "                   Korkeus merestä  15 m");
    EXPECT_EQ(h.text(1, 12), "                   RADAT.SAT päivitetty 7.3.1994");
    EXPECT_EQ(h.text(1, 14), "                   Satelliittien transpondereiden modet");
    EXPECT_EQ(h.text(1, 15), "                   tallennetaan ohjelmalla  JAKSOT.COM");
    // Column 45 is the J of JAKSOT.COM: 25 characters of the row come before it, counted from
    // column 20.
    EXPECT_EQ(h.cell(45, 15).foreground, 11);
    EXPECT_EQ(h.text(1, 16), "                   Satelliittien  ennakkovalintaohjelma");
    EXPECT_EQ(h.text(1, 17), "                   PARIVAL.EXE, jossa 1..25 satelliitti-");
    EXPECT_EQ(h.cell(20, 17).foreground, 11);
    // PARIVAL.EXE with its comma and blank fills columns 20 to 32, so the colour has changed back
    // by the word that starts at column 33.
    EXPECT_EQ(h.cell(33, 17).foreground, 14);
    EXPECT_EQ(h.text(1, 18), "                   paria");
    EXPECT_EQ(h.text(1, 20), "                   Voit käynnistää myös kirjoittamalla");
    EXPECT_EQ(h.cell(20, 20).foreground, 15);
    EXPECT_EQ(h.text(1, 21), "                   ohjelman nimen jälkeen välin ja ?");
    EXPECT_EQ(h.text(1, 23), "                   Jatkan k/e ?");
    EXPECT_EQ(h.cell(20, 23).foreground, 14);
}

// A station's name holding bytes the console acts on shows them as blanks,
// in the list and in the summary: every station stays on row 11, nothing
// rings.
TEST_F(StationChoiceTest, NamesWithConsoleBytesStayOnTheirRows) {
    testing::writeModeFile(data, false);
    testing::writeStationFile(data, {{"HEL\nSINKI", 60.2, 24.9, 30}, {"OU\rLU\a", 65.01, 25.47, 15}});
    const auto end = choose("", "wait \"Valinta ? \"\ndump " + dumpPath("list.txt") +
                                    "\ntype 1\nwait \"Jatkan k/e ?\"\nkey k\n");
    ASSERT_EQ(end, std::nullopt) << harness->dump();
    // Each console byte becomes one blank. The one at the end of the second name turns into a
    // trailing blank, which the dump drops.
    EXPECT_EQ(dumped("list.txt")[10], "1 HEL SINKI   2 OU LU");
    EXPECT_EQ(harness->text(20, 6), "Asemapaikka: HEL SINKI");
    EXPECT_EQ(harness->text(1, 7), "");
    EXPECT_EQ(harness->log().find("bell"), std::string::npos);
}

TEST_F(StationChoiceTest, ListedNamesAreLightCyanAndTheNumbersYellow) {
    testing::writeModeFile(data, false);
    testing::writeStationFile(data, {{"HELSINKI", 60.2, 24.9, 30}, {"OULU", 65.01, 25.47, 15}});
    testing::HarnessSettings settings;
    // The colours of the list, seen while the prompt waits.
    ASSERT_EQ(choose("k", "wait \"Valinta ? \"\ncolors " + dumpPath("colours.txt") + "\ntype 1\n"), std::nullopt);
    const auto colours = dumped("colours.txt");
    ASSERT_EQ(colours.size(), 25u);
    const std::string& row = colours[10];
    // The colour dump has two hex digits for each column, foreground first, so column 14 starts at
    // offset 26. E is 14, yellow, and B is 11, light cyan.
    const auto colourAt = [&](int column) { return row.substr(static_cast<std::size_t>((column - 1) * 2), 2); };
    EXPECT_EQ(colourAt(1), "E0");   // "1"
    EXPECT_EQ(colourAt(3), "B0");   // "HELSINKI"
    // The first entry fills 10 columns and three blanks follow it, which puts the second number in
    // column 14.
    EXPECT_EQ(colourAt(14), "E0");  // "2"
    EXPECT_EQ(colourAt(16), "B0");  // "OULU"
}

TEST_F(StationChoiceTest, AnEmptyRecordInTheMiddleSeparatesTheShownNumbersFromTheAcceptedOnes) {
    testing::writeModeFile(data, false);
    testing::writeStationFile(data, {{"KUOPIO", 62.9, 27.7, 100}, {"", 11, 22, 33}, {"TURKU", 60.45, 22.27, 10}});
    // The number shown is the record's place plus one, but the highest answer taken is the count
    // of named stations, here two. TURKU is therefore listed as 3 and that answer is refused.
    const auto end = choose("k", "wait \"Valinta ? \"\ndump " + dumpPath("list.txt") + "\ntype 3\ntype 2\n");
    ASSERT_EQ(end, std::nullopt) << harness->dump();
    EXPECT_EQ(dumped("list.txt")[10], "1 KUOPIO   3 TURKU");
    // 3 is refused (two entries), 2 takes record 1, the empty one.
    const Station& station = harness->tracker().station;
    EXPECT_EQ(station.name, "");
    // Degrees become radians by dividing by 57.295779, so latitude 11 is stored as about 0.192;
    // the height of 33 m is stored as 0.033 km.
    EXPECT_NEAR(station.latitudeRad, 11 / 57.295779, 1e-12);
    EXPECT_NEAR(station.heightKm, 0.033, 1e-12);
}

TEST_F(StationChoiceTest, ALongNameIsListedWholeAndKeptAsItsFirst13Characters) {
    testing::writeModeFile(data, false);
    testing::writeStationFile(data, {{"KAUSTINEN-KYLÄ1", 63.5, 23.7, 120}});
    ASSERT_EQ(choose("", "wait \"1 KAUSTINEN-KYLÄ1   \"\ntype 1\nwait \"Jatkan k/e ?\"\nkey K\n"), std::nullopt);
    // The cut falls just before the Ä, which is the 14th character. The list shows the name whole;
    // only the stored name and the summary are shortened.
    EXPECT_EQ(harness->tracker().station.name, "KAUSTINEN-KYL");
    EXPECT_EQ(harness->text(20, 6), "Asemapaikka: KAUSTINEN-KYL");
}

TEST_F(StationChoiceTest, TheStationValuesAreInTheUnitsOfTheOrbitComputation) {
    testing::writeModeFile(data, true);
    testing::writeStationFile(data, {{"ESPOO", 60.2, -24.9, 30}});
    ASSERT_EQ(choose("k", ""), std::nullopt);
    const Station& s = harness->tracker().station;
    // The tolerance ties the program to this very factor: dividing by 57.2957795 instead would
    // move the latitude by about 9e-9 and fail.
    EXPECT_NEAR(s.latitudeRad, 60.2 / 57.295779, 1e-12);
    EXPECT_NEAR(s.longitudeRad, -24.9 / 57.295779, 1e-12);
    EXPECT_NEAR(s.longitudeDeg, -24.9, 1e-9);
    EXPECT_NEAR(s.heightKm, 0.03, 1e-12);
    EXPECT_NEAR(s.heightM, 30, 1e-9);
    // Sines and cosines are compared with those of the stored radians, so they must be refreshed
    // whenever the angles change.
    EXPECT_DOUBLE_EQ(s.sinLat, std::sin(s.latitudeRad));
    EXPECT_DOUBLE_EQ(s.cosLat, std::cos(s.latitudeRad));
    EXPECT_DOUBLE_EQ(s.sinLon, std::sin(s.longitudeRad));
    EXPECT_DOUBLE_EQ(s.cosLon, std::cos(s.longitudeRad));
}

// Every place on the Earth, the Dead Sea's shore and a mountain top among
// them, is taken; a place no station can have stops on the file's screen
// with the record and the field named.
TEST_F(StationChoiceTest, APlaceNoStationCanHaveStopsWithItsFieldNamed) {
    // The fault text is compared as a prefix, so a case may leave out the end of a long message.
    struct Case {
        StoredStation station;
        const char* fault;  // empty: taken
    };
    // The limits themselves are allowed: latitude 90 and longitude -180 pass, while 90.5 does not.
    // Heights of -430 and 8849 m lie well inside the range of -10000 to 10000.
    for (const Case& c : {Case{{"POLE", 90, -180, -430}, ""}, Case{{"PEAK", -90, 180, 8849}, ""},
                          Case{{"NORTH", 90.5, 0, 0}, "tietue 0, latitude = 90.5000, sallittu -90 .. 90"},
                          Case{{"EAST", 60, 1e35, 0}, "tietue 0, longitude = "},
                          Case{{"HIGH", 60, 25, 12000}, "tietue 0, height = 12000, sallittu -10000 .. 10000"}}) {
        testing::writeModeFile(data, true);
        testing::writeStationFile(data, {c.station});
        // Start mode "s" asks nothing, so an accepted place runs to its end with an empty script.
        const auto ended = choose("s", "");
        if (std::string(c.fault).empty()) {
            EXPECT_EQ(ended, std::nullopt) << c.station.name << harness->dump();
            EXPECT_NEAR(harness->tracker().station.heightM, c.station.height, 1e-6);
            continue;
        }
        // The file could be read and only its content is refused, so the program ends with 0 after
        // its message, not with read error 100.
        EXPECT_EQ(ended, 0) << c.station.name;
        EXPECT_EQ(harness->text(10, 12), "Tiedosto SIJAINTI.DTA on virheellinen");
        EXPECT_EQ(harness->text(10, 13).substr(0, std::string(c.fault).size()), c.fault) << harness->dump();
        EXPECT_EQ(harness->text(10, 14), "Käytä ohjelmaa SIJAINTI.COM");
    }
}

TEST_F(StationChoiceTest, TheModeFileCanTakeRecordZeroWithoutAskingEvenWhenItIsEmpty) {
    testing::writeModeFile(data, true);
    // A single record is enough on this path, whereas the list needs six. The missing name does
    // not matter either, since nobody has to pick it.
    testing::writeStationFile(data, {{"", 61.5, 23.8, 110}}, 1);  // only record 0 is read
    ASSERT_EQ(choose("s", ""), std::nullopt) << harness->dump();
    TrackerHarness& h = *harness;
    EXPECT_NEAR(h.tracker().station.latitudeRad, 61.5 / 57.295779, 1e-12);
    // "s": no summary and no question, but the date and the notes.
    for (int row = 1; row <= 10; ++row) EXPECT_EQ(h.text(1, row), "") << row;
    EXPECT_EQ(h.text(20, 12), "RADAT.SAT päivitetty 7.3.1994");
    EXPECT_EQ(h.text(20, 18), "paria");
    EXPECT_FALSE(h.screenContains("Jatkan k/e ?"));
    EXPECT_FALSE(h.screenContains("Valinta ?"));
}

TEST_F(StationChoiceTest, AfterTheHelpPagesThereIsNoSummaryButTheQuestionAndEEnds) {
    testing::writeModeFile(data, true);
    testing::writeStationFile(data, {{"HELSINKI", 60.2, 24.9, 30}});
    // The question is still asked in this mode, and answering e ends the program with code 0.
    EXPECT_EQ(choose("?", "wait \"Jatkan k/e ?\"\nkey e\n"), 0);
    EXPECT_FALSE(harness->screenContains("Asemapaikka:"));
    EXPECT_TRUE(harness->screenContains("Voit käynnistää myös kirjoittamalla"));
}

TEST_F(StationChoiceTest, OnlyKOrEAnswerAndACursorKeyIsNeither) {
    testing::writeModeFile(data, true);
    testing::writeStationFile(data, {{"HELSINKI", 60.2, 24.9, 30}});
    // Left arrow comes as 0 and scan code 75, which is "K".
    EXPECT_EQ(choose("", "wait \"Jatkan k/e ?\"\nkey Left\nkey x\nkey F1\nkey E\n"), 0);
    ASSERT_EQ(choose("", "wait \"Jatkan k/e ?\"\nkey Left\nkey k\n"), std::nullopt);
    // A finished script proves that the arrow did not answer the question: otherwise the run would
    // have returned with "key k" still unread.
    EXPECT_TRUE(harness->host().scriptFinished());
}

TEST_F(StationChoiceTest, AMissingModeFileShowsItsNoticeAndTheChoiceGoesOn) {
    testing::writeStationFile(data, {{"HELSINKI", 60.2, 24.9, 30}});
    // A function key at the notice is one key: its scan code never reaches "Valinta ? ".
    const auto end = choose("k", "wait \"Jatka painamlla välitankoa\"\ndump " + dumpPath("notice.txt") +
                                     "\ncolors " + dumpPath("notice.colours") +
                                     "\nkey F1\nwait \"Valinta ? \"\ntype 1\n");
    ASSERT_EQ(end, std::nullopt) << harness->dump();
    // Without a mode file the automatic choice stays off, so the list and its question follow the
    // notice.
    EXPECT_FALSE(harness->tracker().modeSchedule.automaticStation);
    EXPECT_EQ(harness->tracker().station.name, "HELSINKI");

    const auto notice = dumped("notice.txt");
    ASSERT_EQ(notice.size(), 25u);
    // The notice is compared letter for letter, spelling and double blanks included, so any change
    // to the program's wording has to be made here too.
    const std::vector<std::string> expected = {
        "Tiedosto JAKSOTT.DTA puuttuu.",
        "",
        "Käytä ohjelmaa JASKOT.EXE, jolla voi tallentaa satelliittien trans-",
        "ponderin  toimintatietoja. Tallennetut tiedot  tulostavat monitoriin",
        "tosiaikaisen tiedon transponderin toiminnasta.",
        "",
        "Tiedostoon  JAKSOT.DTA  voidaan tallentaa komento, jolla ohjelma lu-",
        "automaattisesti tiedoston SIJAINTI.DTA asemapaikkatiedot positiosta no 1",
        "",
        "Jatka painamlla välitankoa",
    };
    // The notice starts on screen row 8, which is index 7 of the dump.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(notice[7 + i], expected[i]) << "row " << 8 + i;
    const auto colours = dumped("notice.colours");
    // The first line, which names the missing file, has foreground 12, light red; the advice two
    // rows below it is yellow.
    EXPECT_EQ(colours[7].substr(0, 2), "C0");
    EXPECT_EQ(colours[9].substr(0, 2), "E0");
}

TEST_F(StationChoiceTest, AMissingOrUnusableStationFileStopsWithItsScreen) {
    testing::writeModeFile(data, false);
    // The missing file leads to a screen of its own and code 0, and no key is needed to leave it.
    EXPECT_EQ(choose("", ""), 0);
    EXPECT_EQ(harness->text(10, 12), "Tiedosto SIJAINTI.DTA puuttuu tai on virheellinen");
    EXPECT_EQ(harness->text(1, 14), "         Käytä ohjelmaa SIJAINTI.COM");

    // Six records, none of them named: no number could ever be accepted.
    testing::writeStationFile(data, {{"", 60, 25, 0}, {"X", 60, 25, 0}});
    EXPECT_EQ(choose("", ""), 0);
    EXPECT_EQ(harness->text(10, 12), "Tiedosto SIJAINTI.DTA puuttuu tai on virheellinen");
}

TEST_F(StationChoiceTest, AShortStationFileEndsWithTheReadError) {
    testing::writeModeFile(data, false);
    testing::writeStationFile(data, {{"HELSINKI", 60.2, 24.9, 30}}, 3);  // the list reads six
    // The one station in the file is named and could be chosen, but the list goes on to the
    // records after the third, so the run ends before the question appears.
    EXPECT_EQ(choose("", ""), 100);
    testing::writeModeFile(data, true);
    testing::writeStationFile(data, {}, 0);
    // The automatic choice reads just record 0, and with no records at all even that read fails.
    EXPECT_EQ(choose("", ""), 100);
    // A mode file without its first record.
    testing::writeModeFile(data, true, 0);
    EXPECT_EQ(choose("", ""), 100);
}

}  // namespace
}  // namespace kiertola::core
