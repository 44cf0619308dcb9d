// A satellite's CAT file: its lines as the station reads them, each line's
// part (values, the serial set-up, the command lines), the frequency set-up
// that sends it to the transceiver and the Doppler steps that follow; and
// kiertola-data's dump of it, which builds back to the same bytes.

#include "kiertola-data/cat_file.h"
#include "kiertola-data/source_build.h"
#include "radio/cat_file.h"
#include "support/frequency_setting.h"
#include "support/fuzz_station.h"

using namespace kiertola;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzzing::bytesOf(data, size);
    const std::vector<std::string> lines = radio::catFileLinesAsRead(bytes);
    for (const bool sending : {false, true}) {
        const std::vector<radio::CatLine> read = radio::readCatFile(lines, sending);
        FUZZ_EXPECT(read.size() == lines.size());
        int programsPort = 0;
        for (const radio::CatLine& line : read) {
            FUZZ_EXPECT(line.text.size() <= radio::kLongestCatLine);
            if (line.programsPort) ++programsPort;
            if (line.setUp && line.setUp->valid()) (void)line.setUp->describe();
        }
        FUZZ_EXPECT(programsPort <= (sending ? 1 : 0));
    }

    const std::string dump = datatool::dumpCatFile("SO-50com.dta", bytes);
    const datatool::BuiltFile built = datatool::buildFromSource(dump, "dump.toml");
    FUZZ_EXPECT(built.fileName == "SO-50com.dta");
    FUZZ_EXPECT(std::equal(built.bytes.begin(), built.bytes.end(), bytes.begin(), bytes.end()));

    fuzzing::putFile("SO-50com.dta", bytes);
    fuzzing::FuzzStation station;
    const auto ended = station.run([](Tracker& t) { fuzzing::setUpAndFollow(t, "SO-50"); });
    FUZZ_EXPECT(!ended);
    return 0;
}
