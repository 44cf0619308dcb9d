// The configuration file ASETUS.DTA: its first record, the values no
// station can have, and the settings summary of start-up, whose texts stay
// on their rows whatever the values.

#include <string>

#include "core/settings_summary.h"
#include "data/config.h"
#include "support/fuzz_station.h"

using namespace kiertola;

namespace {

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::putFile("ASETUS.DTA", fuzzing::bytesOf(data, size));
    fuzzing::FuzzStation station;
    station.run([](Tracker& t) {
        const auto config = data::readConfig(t.pc.files);
        if (config.isError()) return;
        const auto base = data::parallelPortBase(*config);
        FUZZ_EXPECT(base == 0x378 || base == 0x278);
        if (data::configFault(*config)) return;
        t.config = *config;
        core::showSettings(t);
        // The rows between the summary's lines stay empty: no text ran on
        // past the end of its row.
        const auto rows = t.pc.video.visibleText();
        for (const int row : {8, 11}) FUZZ_EXPECT(blank(rows[static_cast<std::size_t>(row - 1)]));
        FUZZ_EXPECT(blank(rows[6].substr(0, 13)));
    });
    return 0;
}
