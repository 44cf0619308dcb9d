#include "radio/cat_control.h"

#include <array>
#include <string>

#include "data/numbers.h"
#include "orbit/search_state.h"
#include "platform/cp437.h"
#include "platform/program_end.h"
#include "radio/cat_file.h"
#include "radio/pulse_tuning.h"
#include "radio/radio_notice.h"
#include "radio/tuning_hardware.h"
#include "radio/tunable_range.h"
#include "screen/tracking_layout.h"
#include "screen/tones.h"
#include "tracker/tracker.h"

namespace kiertola::radio {

namespace {

// Low, high, low, the speaker off after each: the command lines are on their way.
constexpr std::array<screen::Tone, 6> kSendingTones = {{{300, 300}, {0, 0}, {500, 300}, {0, 0}, {300, 300}, {0, 0}}};

std::uint16_t registerOf(std::uint16_t base, int offset) { return static_cast<std::uint16_t>(base + offset); }

// Every register write is a 16-bit write with a high byte of 0, which lands
// in the register above: the modem control stays 0 (DTR and RTS are never
// raised) and the interrupts stay off.
void writeRegister(Tracker& tracker, int offset, std::uint8_t value) {
    tracker.pc.ports.out16(registerOf(tracker.frequency.serialBase, offset), value);
}

// The low byte goes first because its 16-bit write also puts 0 in the divisor's high register; in
// the other order the high byte would be lost. For 300 baud the divisor is 384 = 0x180, so 0x80 is
// written and then 0x01.
void programDivisor(Tracker& tracker, std::uint16_t divisor) {
    writeRegister(tracker, kLineControlRegister, kDivisorLatchAccess);
    writeRegister(tracker, kTransmitRegister, static_cast<std::uint8_t>(divisor & 0xFF));
    writeRegister(tracker, kDivisorHighRegister, static_cast<std::uint8_t>(divisor >> 8));
    // Closes the divisor latch, so that offset 0 takes data again. The 0 also means 5 data bits, 1
    // stop bit and no parity until a valid set-up line's own control byte is written.
    writeRegister(tracker, kLineControlRegister, 0);
}

// Returns without a report after the last read, so a port that never shows an empty transmitter
// slows the sending but cannot hang it.
void waitForTransmitter(Tracker& tracker) {
    const std::uint16_t status = registerOf(tracker.frequency.serialBase, kLineStatusRegister);
    for (int read = 0; read < kMostStatusReads; ++read)
        if ((tracker.pc.ports.in8(status) & kTransmitterEmpty) != 0) return;
}

// Sends just the characters given: the line ends were taken off when the file was split, and none
// is added here. A line of 10 characters takes at least 10 x 5 + 500 = 550 ms.
void sendLine(Tracker& tracker, std::string_view line) {
    for (const char character : line) {
        waitForTransmitter(tracker);
        tracker.pc.clock.delay(kByteMilliseconds);
        writeRegister(tracker, kTransmitRegister, static_cast<std::uint8_t>(character));
    }
    tracker.pc.clock.delay(kLineMilliseconds);
}

// The list's start frequency of the pair member being read, when it has one:
// a satellite the list does not know leaves the receiver's frequency alone.
bool takeListStartFrequency(Tracker& tracker, const FollowedSatellite& followed) {
    FrequencyState& frequency = tracker.frequency;
    bool taken = false;
    if (followed.name == followed.first && frequency.firstStartFrequency > 0) {
        frequency.rxFrequency = frequency.firstStartFrequency;
        taken = true;
    }
    // Not an else: if both members of the pair have the same name, the second frequency wins when
    // it is above 0.
    if (followed.name == followed.second && frequency.secondStartFrequency > 0) {
        frequency.rxFrequency = frequency.secondStartFrequency;
        taken = true;
    }
    return taken;
}

void showTestModeNotes(Tracker& tracker, std::string_view satellite) {
    const FrequencyState& frequency = tracker.frequency;
    screen::writeTrackingText(tracker, screen::TrackingText::PulseNote, std::string(13, ' '));
    screen::writeTrackingText(tracker, screen::TrackingText::CatControlNote, "<---  PC-ohjaus   ");
    screen::writeTrackingText(tracker, screen::TrackingText::CatControlName,
                              "RIGI        " + std::string(satellite) + "      ");
    if (frequency.catStartPending) screen::playTones(tracker, kSendingTones);
    screen::writeTrackingText(tracker, screen::TrackingText::PulseSum, pulseSumText(frequency.pulseSum, satellite));
}

// The result refers into the state, so the caller assigns through it. UpLink leaves the switch for
// the last return, which gives every path a result.
double& valueOf(FrequencyState& frequency, CatValue value) {
    switch (value) {
    case CatValue::StartFrequency: return frequency.rxFrequency;
    case CatValue::ReceiveCorrection: return frequency.rxCorrection;
    case CatValue::DownLink: return frequency.downLinkFrequency;
    case CatValue::UpLink: break;
    }
    return frequency.upLinkFrequency;
}

// A start frequency, down-link or up-link no receiver can be tuned to (a
// down-link or up-link of 0 says there is none); the correction is none.
bool refusedFrequency(CatValue value, double mhz) {
    if (value == CatValue::ReceiveCorrection) return false;
    if (value != CatValue::StartFrequency && mhz == 0) return false;
    return !isTunable(mhz);
}

// Needs line.value to be set: readCatFile took the mark off the text, and it is put back here so
// the user sees the line as written.
void showBadNumber(Tracker& tracker, std::string_view satellite, const CatLine& line) {
    const std::string file = catFileName(satellite);
    showRadioNotice(tracker, "Tiedostossa " + file + std::string(" rivillä ei ole lukua, arvo ennallaan:"_cp),
                    "  " + std::string(1, static_cast<char>(line.value->mark)) + line.text);
}

// While the satellite is below the horizon the transceiver is set up early
// unless the first satellite of the pair, which has a start frequency of its
// own, may still come before it.
bool setUpBeforeTheRise(const Tracker& tracker, const FollowedSatellite& followed) {
    const double firstAos = acquisitionTime(tracker, 1);
    const double secondAos = acquisitionTime(tracker, 2);
    return (secondAos > orbit::kAosNotComputed && secondAos < firstAos) || followed.name == followed.first ||
           tracker.frequency.firstStartFrequency == 0;
}

// Also without frequency control (a CAT file that gives no start frequency):
// the transceiver is set up all the same, only no pulses follow.
bool catStartDue(const Tracker& tracker) {
    const FrequencyState& frequency = tracker.frequency;
    return !frequency.noCatFile && frequency.catStartPending;
}

void sendPending(Tracker& tracker, const FollowedSatellite& followed) {
    // The flag is cleared only afterwards, because sendCatSettings reads it to choose between
    // sending the lines and taking the values alone.
    sendCatSettings(tracker, followed);
    tracker.frequency.catStartPending = false;
}

}  // namespace

void sendPendingCatSettings(Tracker& tracker, const FollowedSatellite& followed) {
    const double elevation = tracker.look.elevationWhole;
    if (catStartDue(tracker) && elevation >= tracker.rotators.controlStartEl) sendPending(tracker, followed);
    // Asking catStartDue again keeps a start just sent above from going twice. From elevation 0 up
    // to controlStartEl neither condition holds, and the start stays pending.
    if (catStartDue(tracker) && elevation < 0 && setUpBeforeTheRise(tracker, followed)) sendPending(tracker, followed);
}

bool sendCatSettings(Tracker& tracker, const FollowedSatellite& followed) {
    const std::string_view satellite = followed.name;
    const auto bytes = tracker.pc.files.read(catFileName(satellite));
    if (!bytes) runtimeError(tracker, platform::kFileNotFound);
    FrequencyState& frequency = tracker.frequency;
    frequency.pulseSum = 0;
    bool startGiven = takeListStartFrequency(tracker, followed);
    if (orbit::inTestMode(tracker.testMode)) showTestModeNotes(tracker, satellite);

    int lineNumber = 0;
    for (const CatLine& line : readCatFile(catFileLinesAsRead(*bytes), frequency.catStartPending)) {
        ++lineNumber;
        if (line.value && line.number && refusedFrequency(line.value->value, *line.number)) {
            showRefusedFrequency(tracker, "Tiedostossa " + catFileName(satellite) + std::string(" rivillä "_cp) +
                                              std::to_string(lineNumber),
                                 std::string(1, static_cast<char>(line.value->mark)) + line.text);
        } else if (line.value && line.number) {
            valueOf(frequency, line.value->value) = *line.number;
            if (line.value->value == CatValue::StartFrequency) startGiven = true;
        } else if (line.value) {
            showBadNumber(tracker, satellite, line);
        }
        if (line.setUp && line.setUp->setsDivisor()) {
            frequency.serialBase = *line.setUp->portBase;
            programDivisor(tracker, *line.setUp->divisor);
        }
        if (line.programsPort) writeRegister(tracker, kLineControlRegister, line.setUp->lineControl());
        if (line.sent) sendLine(tracker, line.text);
    }
    const bool started = startGiven && frequency.rxFrequency > 0;
    if (started) tellReceiverFrequency(tracker);
    return started;
}

}  // namespace kiertola::radio
