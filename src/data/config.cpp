/*
 * Loads the station settings in two layers. Reading and checking only return a result or a fault,
 * while loadConfig turns a fault into the screen that ends the program. The tracker's settings are
 * assigned last, so they are replaced only by a record that was read whole and passed the range
 * check.
 */
#include "data/config.h"

#include "data/config_record.h"
#include "data/record_layouts.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/pc_ports.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::data {

namespace {

// Nothing has touched the disk or the ports yet when this screen is shown.
[[noreturn]] void stopWithoutConfig(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.clearScreen();
    video.gotoXY(1, 8);
    video.setTextColor(platform::kLightRed);
    video.write('\a');
    video.writeLine("Tiedosto ASETUS.DTA puuttuu."_cp);
    video.writeLine();
    video.setTextColor(platform::kYellow);
    video.writeLine("Käytä ohjelmaa ASTUS.EXE,jolla tallennataan joukko ohjelman tarvitsemia"_cp);
    video.writeLine("perustietoja kuten  käytetyn rinnakkaisportin numero, kartan värikoodi,"_cp);
    video.writeLine("vastaanottimen taajuusohjauksen muuttujia, antennin ohjauskynnys (kul-"_cp);
    video.writeLine("mapoikkeama, joka aiheuttaa antennien ohjauksen) jne."_cp);
    video.gotoXY(79, 24);
    platform::stopOnMessageScreen(std::string(kConfigLayout.fileName));
}

}  // namespace

std::uint16_t parallelPortBase(const Config& config) {
    return config.printerPort == 1 ? platform::kFirstParallelPort : platform::kSecondParallelPort;
}

// The offset is subtracted from the PC clock, so zones east of UTC are positive: with 2, a PC hour
// of 15 means 13 UTC. The limits are symmetric, so -14 passes too.
std::optional<ValueFault> configFault(const Config& config) {
    // The time zones of the Earth lie between UTC-12 and UTC+14.
    return outsideRange("clockOffsetHours", config.clockOffsetHours, -14, 14, 0);
}

FileResult<Config> readConfig(const platform::Files& files) {
    const std::string name(kConfigLayout.fileName);
    const auto bytes = files.read(name);
    if (!bytes) return FileError{FileFault::Missing, name};
    // Only the first record counts; a companion tool may have left more.
    if (bytes->size() < kConfigLayout.recordSize) return FileError{FileFault::TooShort, name};
    // The size check above keeps first() within the buffer: with 39-byte records, 38 bytes are
    // refused and 80 bytes give bytes 0 to 38.
    return configFromRecord(decodeConfigRecord(std::span(*bytes).first(kConfigLayout.recordSize)));
}

void loadConfig(Tracker& tracker) {
    const FileResult<Config> config = readConfig(tracker.pc.files);
    if (config.isError()) {
        // Neither branch may come back, because the code below dereferences config, which holds no
        // settings after an error.
        if (config.error().fault == FileFault::Missing) stopWithoutConfig(tracker);
        runtimeError(tracker, platform::kDiskReadError, config.error().fileName);
    }
    if (const auto fault = configFault(*config))
        screen::stopBadValue(tracker, kConfigLayout.fileName, faultText(0, *fault), "ASTUS.EXE"_cp);
    tracker.config = *config;
}

}  // namespace kiertola::data
