/*
 * Checks the way of the configuration from the bytes of a record to the tracker. Bytes are first
 * decoded into a ConfigRecord, and configFromRecord then converts the units into the Config that
 * the program uses. The first tests run these two steps directly on records built from
 * ConfigValues; the later ones write a file and run loadConfig on a harness, which also shows the
 * choice of record and the stop screen for a value out of range.
 */
#include "data/config.h"

#include <gtest/gtest.h>

#include "data/config_record.h"
#include "data/record_layouts.h"
#include "support/config_fixture.h"
#include "support/tracker_harness.h"

namespace kiertola::data {
namespace {

using testing::ConfigValues;
using testing::configRecord;

// Neighbouring fields get different values, and azLock and elLock opposite ones, so that a field
// read from its neighbour's offset shows up.
TEST(ConfigRecord, TakesEveryFieldFromItsOffsetAndConvertsTheUnits) {
    ConfigValues stored;
    stored.mapColour = 14;
    stored.reserved = -300;
    stored.printerPort = 2;
    stored.pulseLength = 25;
    stored.pulsePause = 120;
    stored.clockOffsetHours = -3;
    stored.controlThreshold = 2.5;
    stored.tuningStepKHz = 1.0;
    stored.pulseBeep = true;
    stored.azSupervisionSeconds = 72;
    stored.elSupervisionSeconds = 45;
    stored.azLock = false;
    stored.elLock = true;
    const Config config = configFromRecord(decodeConfigRecord(configRecord(stored).bytes()));

    EXPECT_EQ(config.mapColour, 14);
    EXPECT_EQ(config.reserved, -300);
    EXPECT_EQ(config.printerPort, 2);
    EXPECT_EQ(config.pulseLength, 25);
    EXPECT_EQ(config.pulsePause, 120);
    EXPECT_EQ(config.clockOffsetHours, -3);
    EXPECT_EQ(config.controlThreshold, 2.5);
    EXPECT_TRUE(config.pulseBeep);
    EXPECT_FALSE(config.azLock);
    EXPECT_TRUE(config.elLock);
    // 1 kHz per pulse is 0.001 MHz; 72 s for a full turn is 0.02 h; 45 s is 0.0125 h.
    EXPECT_NEAR(config.tuningStepMHz, 0.001, 1e-15);
    // Seconds are divided by 3600: 72 / 3600 = 0.02 and 45 / 3600 = 0.0125.
    EXPECT_NEAR(config.azSupervisionHours, 0.02, 1e-15);
    EXPECT_NEAR(config.elSupervisionHours, 0.0125, 1e-15);
}

TEST(ConfigRecord, AnyNonzeroByteIsTrueAndSupervisionIsOnOnlyAboveZero) {
    std::vector<std::uint8_t> bytes = configRecord({}).bytes();
    // The offsets are looked up by field name, so the test follows the layout table. A test of the
    // lowest bit alone would take 0x80 for false.
    bytes[fieldOf(kConfigLayout, "pulseBeep").offset] = 0x80;
    bytes[fieldOf(kConfigLayout, "azLock").offset] = 0x01;
    bytes[fieldOf(kConfigLayout, "elLock").offset] = 0xFF;
    const ConfigRecord record = decodeConfigRecord(bytes);
    EXPECT_TRUE(record.pulseBeep);
    EXPECT_TRUE(record.azLock);
    EXPECT_TRUE(record.elLock);

    struct Case {
        double azSeconds, elSeconds;
        bool azOn, elOn;
    };
    // The sign decides and not the size: 0.5 s is about 0.00014 h and still on, while -10 is off.
    // The last case has the axes differ, so that mixing them up would fail.
    for (const Case c : {Case{72, 36, true, true}, Case{0, 0, false, false}, Case{-10, 0.5, false, true}}) {
        ConfigValues stored;
        stored.azSupervisionSeconds = c.azSeconds;
        stored.elSupervisionSeconds = c.elSeconds;
        const Config config = configFromRecord(decodeConfigRecord(configRecord(stored).bytes()));
        EXPECT_EQ(azSupervisionOn(config), c.azOn) << c.azSeconds;
        EXPECT_EQ(elSupervisionOn(config), c.elOn) << c.elSeconds;
    }
}

TEST(LoadConfig, OnlyTheFirstOfSeveralRecordsCounts) {
    testing::TempDirectory data;
    ConfigValues first;
    first.mapColour = 5;
    first.printerPort = 0;
    ConfigValues second;
    second.mapColour = 9;
    second.printerPort = 1;
    // Written in small letters here and in capitals in the next test; loadConfig has to find the
    // file either way.
    data.write("asetus.dta", testing::concatenate({configRecord(first), configRecord(second)}));

    testing::TrackerHarness run(data);
    EXPECT_EQ(run.run(loadConfig), std::nullopt);
    EXPECT_EQ(run.tracker().config.mapColour, 5);
    EXPECT_EQ(run.tracker().config.printerPort, 0);
}

// Clock offsets of the Earth's time zones are taken; one of days is shown on
// the file's stop screen, naming the record and the field.
TEST(LoadConfig, AClockOffsetNoStationCanHaveStopsWithItsFieldNamed) {
    // The limits -14 and 14 are themselves taken, and 15 is the first value above them. With
    // -16640 the message must show the sign and all the digits.
    for (const int offset : {-14, -12, 0, 2, 14, 15, -16640}) {
        testing::TempDirectory data;
        ConfigValues stored;
        stored.clockOffsetHours = offset;
        data.write("ASETUS.DTA", configRecord(stored).bytes());
        testing::TrackerHarness run(data);
        const auto ended = run.run(loadConfig);
        if (offset >= -14 && offset <= 14) {
            EXPECT_EQ(ended, std::nullopt) << offset;
            EXPECT_EQ(run.tracker().config.clockOffsetHours, offset);
            continue;
        }
        // The refusal ends the program with 0, after the stop screen has named the file, the
        // record counted from 0, the field and its limits.
        EXPECT_EQ(ended, 0) << offset;
        const auto screen = run.screen();
        EXPECT_EQ(screen.row(12), "         Tiedosto ASETUS.DTA on virheellinen") << offset;
        EXPECT_EQ(screen.row(13), "         tietue 0, clockOffsetHours = " + std::to_string(offset) +
                                      ", sallittu -14 .. 14");
        EXPECT_EQ(screen.row(14), "         Käytä ohjelmaa ASTUS.EXE");
    }
}

}  // namespace
}  // namespace kiertola::data
