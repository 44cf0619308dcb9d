#include "radio/frequency_setup.h"

#include "data/frequency_list.h"
#include "data/numbers.h"
#include "platform/cp437.h"
#include "radio/cat_control.h"
#include "radio/cat_file.h"
#include "radio/pulse_tuning.h"
#include "radio/radio_notice.h"
#include "radio/tuning_hardware.h"
#include "radio/tunable_range.h"
#include "screen/screen.h"
#include "screen/tracking_layout.h"
#include "tracker/tracker.h"

namespace kiertola::radio {

namespace {

constexpr double kKilohertzPerMegahertz = 1000;
// The frequency lines begin here, on message rows B and C.
constexpr int kSetUpColumn = 3;

void clearSatelliteValues(FrequencyState& frequency) {
    frequency.controlStartFrequency = 0;
    frequency.upLinkFrequency = 0;
    frequency.downLinkFrequency = 0;
    frequency.rxCorrection = 0;
    frequency.rxTarget = 0;
    frequency.txTarget = 0;
    frequency.txFrequency = 0;
    frequency.walkingToTarget = false;
    frequency.fsk = false;
    frequency.frequencyControlActive = false;
}

// Only a plain file of the data directory counts (the name comes from the
// element file, so "/" or ".." in it never leads elsewhere).
bool hasCatFile(const Tracker& tracker, std::string_view satellite) {
    // The file is read only to learn whether it can be; its content is dropped here.
    return tracker.pc.files.read(catFileName(satellite)).has_value();
}

void takeCatFile(Tracker& tracker, const FollowedSatellite& followed) {
    FrequencyState& frequency = tracker.frequency;
    frequency.noCatFile = false;
    // The result tells whether the file gave a start frequency. Control depends on it, while the
    // command lines are marked pending either way.
    const bool startGiven = sendCatSettings(tracker, followed);
    frequency.catStartPending = true;
    frequency.frequencyControlActive = startGiven;
    // The start frequency shown is the receiver's own, as the CAT set-up has just left it.
    if (startGiven) frequency.controlStartFrequency = frequency.rxFrequency;
}

// A frequency of the list's record as it stands, or 0 (none) when no
// receiver can be tuned to it, which the message rows then say.
double listFrequency(Tracker& tracker, double mhz, std::size_t record, std::string_view what) {
    if (mhz == 0 || isTunable(mhz)) return mhz;
    const data::FrequencyEntry& entry = tracker.frequencyList.entries.at(record);
    showRefusedFrequency(tracker, "Tiedostossa KANAVAT.DTA tietueessa " + std::to_string(record),
                         entry.name + " " + std::string(what) + " " + data::formatReal(mhz, 0, 3) + " MHz");
    return 0;
}

// The control start as it stands when it switches no control on (10 MHz or
// less, as the list says "none"), otherwise as a frequency.
double listControlStart(Tracker& tracker, double mhz, std::size_t record) {
    return mhz > kLowestControlStart ? listFrequency(tracker, mhz, record, "alkutaajuus") : mhz;
}

std::size_t recordOf(const Tracker& tracker, const data::FrequencyEntry& entry) {
    return static_cast<std::size_t>(&entry - tracker.frequencyList.entries.data());
}

void takeListEntry(Tracker& tracker, std::string_view satellite) {
    tracker.frequency.noCatFile = true;
    if (!tracker.frequencyList.loaded) data::loadFrequencyList(tracker, satellite);
    const data::FrequencyEntry* entry = data::frequencyEntry(tracker.frequencyList, satellite);
    if (!entry) return;
    const std::size_t record = recordOf(tracker, *entry);
    FrequencyState& frequency = tracker.frequency;
    frequency.upLinkFrequency = listFrequency(tracker, entry->upLink, record, "up-link");
    frequency.downLinkFrequency = listFrequency(tracker, entry->downLink, record, "down-link");
    frequency.controlStartFrequency = listControlStart(tracker, entry->controlStart, record);
    frequency.frequencyControlActive = frequency.controlStartFrequency > kLowestControlStart;
    frequency.rxCorrection = entry->rxCorrection;
    frequency.fsk = entry->fsk;
}

std::string valuesFrom(const Tracker& tracker, std::string_view satellite) {
    return tracker.frequency.noCatFile ? "KANAVAT.DTA" : catFileName(satellite);
}

void noticeNoPulses(Tracker& tracker, std::string_view satellite) {
    if (!tracker.frequency.frequencyControlActive || pulseTuningPossible(tracker)) return;
    // The step is tested first, so when step and down-link are both missing the notice names the
    // step. The negated comparison also catches a step that is not a number.
    if (!(tracker.config.tuningStepMHz > 0))
        showRadioNotice(tracker,
                        "Taajuusaskel " + data::formatReal(tracker.config.tuningStepMHz * kKilohertzPerMegahertz, 0, 3) +
                            std::string(" kHz: Doppler-korjauksen ohjauspulsseja ei anneta."_cp),
                        "  Korjaa asetukset ohjelmalla ASTUS.EXE");
    else
        showRadioNotice(tracker, "Down-link-taajuus puuttuu: Doppler-korjauksen ohjauspulsseja ei anneta."_cp,
                        "  Satelliitti " + std::string(satellite) + ", " + valuesFrom(tracker, satellite));
}

void showFrequencyLines(Tracker& tracker) {
    const FrequencyState& frequency = tracker.frequency;
    auto& video = tracker.pc.video;
    const screen::MessageRows& rows = tracker.messageRows;
    // Each cut at its row's end: a frequency of a damaged file can have 39
    // digits, and row C + 1 is not the set-up's.
    if (frequency.upLinkFrequency > 0) {
        video.gotoXY(kSetUpColumn, rows.rowB);
        video.write(screen::withinRow(kSetUpColumn, upLinkLine(frequency.upLinkFrequency)));
    }
    // Row C belongs to the down-link: without one, neither the control line nor the note that
    // there is no control appears.
    if (frequency.downLinkFrequency <= 0) return;
    video.gotoXY(kSetUpColumn, rows.rowC);
    const std::string downLink = downLinkLine(frequency.downLinkFrequency, frequency.fsk);
    video.write(screen::withinRow(kSetUpColumn, downLink));
    if (frequency.controlStartFrequency > 0) {
        // Same column as the down-link line, which is thereby written over: at normal widths that
        // has at most 35 characters, the control line at least 51.
        video.gotoXY(kSetUpColumn, rows.rowC);
        const std::string start = controlStartLine(frequency.controlStartFrequency, frequency.noCatFile);
        video.write(screen::withinRow(kSetUpColumn, start));
    } else {
        // After the down-link line, on the same row (never at the start of
        // the next one, where the cursor stands when the line filled its row).
        const int after = kSetUpColumn + static_cast<int>(downLink.size());
        video.gotoXY(after, rows.rowC);
        video.write(screen::withinRow(after, "Ei taajuusohjausta"));
    }
}

}  // namespace

std::string upLinkLine(double upLinkMHz) { return "Up-link   " + data::formatReal(upLinkMHz, 9, 3) + " MHz"; }

std::string downLinkLine(double downLinkMHz, bool fsk) {
    return "Down-link " + data::formatReal(downLinkMHz, 9, 3) + " MHz   " + (fsk ? "FSK   " : "Ei FSK   ");
}

std::string controlStartLine(double controlStartMHz, bool noCatFile) {
    return "Taajuusohjaus, alkutaajuus " + data::formatReal(controlStartMHz, 9, 4) + " MHz" +
           (noCatFile ? "  Up/Down-ohjaus" : "  PC-ohjaus");
}

void setUpFrequencies(Tracker& tracker, const FollowedSatellite& followed) {
    FrequencyState& frequency = tracker.frequency;
    clearSatelliteValues(frequency);
    if (hasCatFile(tracker, followed.name))
        takeCatFile(tracker, followed);
    else
        takeListEntry(tracker, followed.name);
    noticeNoPulses(tracker, followed.name);
    tuneTransmitterToUpLink(tracker);
    showFrequencyLines(tracker);
    if (!frequency.noCatFile) frequency.controlStartFrequency = 0;
}

void takeStartFrequencies(Tracker& tracker, std::string_view firstSatellite, std::string_view secondSatellite) {
    if (!tracker.frequencyList.loaded) return;
    FrequencyState& frequency = tracker.frequency;
    // Every entry is looked at: of a name listed twice the later entry counts.
    // A start no receiver can be tuned to is none (0).
    for (const data::FrequencyEntry& entry : tracker.frequencyList.entries) {
        if (entry.name != firstSatellite && entry.name != secondSatellite) continue;
        const double start = listFrequency(tracker, entry.controlStart, recordOf(tracker, entry), "alkutaajuus");
        if (entry.name == firstSatellite) frequency.firstStartFrequency = start;
        if (entry.name == secondSatellite) frequency.secondStartFrequency = start;
    }
}

}  // namespace kiertola::radio
