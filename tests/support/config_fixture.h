#pragma once
// The configuration file ASETUS.DTA as the companion tool writes it, for any
// test that runs the program: every run starts by reading it.

#include "support/fixtures.h"

namespace kiertola::testing {

// The stored values, in the file's units.
struct ConfigValues {
    int mapColour = 2;
    int reserved = 0;
    int printerPort = 1;
    int pulseLength = 30;       // ms
    int pulsePause = 40;        // ms
    int clockOffsetHours = 2;   // h
    double controlThreshold = 3;      // degrees
    double tuningStepKHz = 1;
    bool pulseBeep = false;
    double azSupervisionSeconds = 72;  // a full turn; 0 = off
    double elSupervisionSeconds = 36;  // 90 degrees; 0 = off
    bool azLock = false;
    bool elLock = false;
};

RecordBuilder configRecord(const ConfigValues& values);

// ASETUS.DTA with one record.
void writeConfig(const TempDirectory& directory, const ConfigValues& values = {});

}  // namespace kiertola::testing
