#include "data/config.h"

#include "data/config_record.h"
#include "data/record_file.h"
#include "data/record_layouts.h"
#include "platform/cp437.h"
#include "tracker/tracker.h"

namespace kiertola::data {

namespace {

// Nothing has touched the disk or the ports yet when this screen is shown.
[[noreturn]] void stopWithoutConfig(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.clearScreen();
    video.gotoXY(1, 8);
    video.setTextColor(12);
    video.write('\a');
    video.writeLine("Tiedosto ASETUS.DTA puuttuu."_cp);
    video.writeLine();
    video.setTextColor(14);
    video.writeLine("Käytä ohjelmaa ASTUS.EXE,jolla tallennataan joukko ohjelman tarvitsemia"_cp);
    video.writeLine("perustietoja kuten  käytetyn rinnakkaisportin numero, kartan värikoodi,"_cp);
    video.writeLine("vastaanottimen taajuusohjauksen muuttujia, antennin ohjauskynnys (kul-"_cp);
    video.writeLine("mapoikkeama, joka aiheuttaa antennien ohjauksen) jne."_cp);
    video.gotoXY(79, 24);
    platform::stopOnMessageScreen(std::string(kConfigLayout.fileName));
}

}  // namespace

void loadConfig(Tracker& tracker) {
    const auto file = RecordFile::open(tracker.pc, kConfigLayout.fileName, kConfigLayout.recordSize);
    if (!file) stopWithoutConfig(tracker);
    // Only the first record counts; a companion tool may have left more.
    tracker.config = configFromRecord(decodeConfigRecord(file->read(0)));
}

}  // namespace kiertola::data
